#!/bin/sh
# Importing a record: `quenvar --import` of a 10 s record of 8 channels at 10 kHz (800,000
# values), as ASCII and as BINARY, against a python script that reads the same record with
# numpy (np.loadtxt, np.fromfile) and takes np.fft of a 10-cycle window. Ours is counted as the
# whole process from start to exit, numpy's without the interpreter's start. Prints the median
# of RUNS rounds of each and the ratios.
#
#     bench/import.sh [BUILD_DIR]      (or: make bench-import)
set -eu

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$here")
build=${1:-$source_dir/build}
runs=${RUNS:-7}

if [ ! -f "$build/CMakeCache.txt" ]; then
    echo "No configured build in $build; run 'make build' first." >&2
    exit 2
fi
cmake --build "$build" -j2 --target quenvar >/dev/null
quenvar=$build/app/quenvar

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 "$here/import_record.py" write "$work"

now_ns() {
    date +%s%N
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

for kind in ascii binary; do
    cfg=$work/$kind.cfg
    size=$(stat -c %s "$work/$kind.dat")
    ours=""
    theirs=""
    i=0
    while [ "$i" -lt "$runs" ]; do
        start=$(now_ns)
        "$quenvar" --import "$cfg" --orders 50 --json >/dev/null
        end=$(now_ns)
        ours="$ours $(( (end - start) / 100000 ))"
        theirs="$theirs $(/usr/bin/python3 "$here/import_record.py" numpy "$cfg")"
        i=$((i + 1))
    done
    ours_ms=$(for v in $ours; do echo "$v"; done | median | awk '{ printf "%.1f", $1 / 10 }')
    theirs_ms=$(for v in $theirs; do echo "$v"; done | median)
    echo "$kind ($size bytes): quenvar --import ${ours_ms} ms (whole process), numpy ${theirs_ms} ms" \
        "(reading and FFT), ratio numpy/quenvar $(echo "$theirs_ms $ours_ms" | awk '{ printf "%.2f", $1 / $2 }')"
done
