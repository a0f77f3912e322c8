#!/bin/sh
# Many sheets: `quenvar --run` over 200 sheets in one run against 200 starts of one sheet each.
# The sheets are the golden sheets, copied round to 200 files; the results go to /dev/null as
# JSON Lines. Prints the median of RUNS rounds of each way, the time per sheet and the ratio.
#
#     bench/manysheets.sh [BUILD_DIR]      (or: make bench-runner)
#
# RUNS (default 5) sets the rounds; SHEETS (default 200) the number of sheets.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$here")
build=${1:-$source_dir/build}
runs=${RUNS:-5}
sheets=${SHEETS:-200}

if [ ! -f "$build/CMakeCache.txt" ]; then
    echo "No configured build in $build; run 'make build' first." >&2
    exit 2
fi
cmake --build "$build" -j2 --target quenvar >/dev/null
quenvar=$build/app/quenvar

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
set -- "$source_dir"/tests/golden/*.mc
golden_count=$#
i=0
while [ "$i" -lt "$sheets" ]; do
    n=$((i % golden_count + 1))
    eval "cp \"\${$n}\" \"$work/sheet$i.mc\""
    i=$((i + 1))
done
files=$(ls "$work"/*.mc)

now_ms() {
    echo $(($(date +%s%N) / 1000000))
}

median() {
    sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'
}

one_run=""
many_starts=""
round=0
while [ "$round" -lt "$runs" ]; do
    start=$(now_ms)
    # shellcheck disable=SC2086
    "$quenvar" --run $files --json >/dev/null
    one_run="$one_run $(($(now_ms) - start))"

    start=$(now_ms)
    for f in $files; do
        "$quenvar" --run "$f" --json >/dev/null
    done
    many_starts="$many_starts $(($(now_ms) - start))"
    round=$((round + 1))
done

one=$(echo "$one_run" | tr ' ' '\n' | grep . | median)
many=$(echo "$many_starts" | tr ' ' '\n' | grep . | median)
echo "$sheets sheets, median of $runs rounds:"
awk -v one="$one" -v many="$many" -v n="$sheets" 'BEGIN {
    printf "  one run of %d sheets: %6d ms  (%.2f ms a sheet)\n", n, one, one / n
    printf "  %d starts, one each:  %6d ms  (%.2f ms a sheet)\n", n, many, many / n
    printf "  one run is %.1f times as fast\n", many / (one > 0 ? one : 1)
}'
