#!/bin/sh
# Runs a fuzz target: `run.sh BUILD_DIR MINUTES [TARGET]`, TARGET sheetroundtrip (the default),
# phasorline, comtrade or spectrumtable. The corpus grows in BUILD_DIR/fuzz-corpus-TARGET from
# the target's seeds and regression inputs; every input that fails is written to the target's
# regression folder (tests/fuzz/regressions, lineregressions, comtraderegressions,
# tableregressions), which `make test` replays.
set -eu
build=$1
minutes=$2
target=${3:-sheetroundtrip}
here=$(cd "$(dirname "$0")" && pwd)
corpus="$build/fuzz-corpus-$target"
mkdir -p "$corpus"
case $target in
sheetroundtrip)
    regressions="$here/regressions"
    cp "$here"/../golden/*.mc "$corpus"/
    ;;
phasorline)
    regressions="$here/lineregressions"
    # Every line of the line's cases file, one seed each.
    awk -F'«|»' -v dir="$corpus" '/«/ { f = sprintf("%s/case-%d", dir, NR); printf "%s", $2 > f; close(f) }' \
        "$here"/../data/phasorline.cases
    ;;
comtrade)
    regressions="$here/comtraderegressions"
    ;;
spectrumtable)
    regressions="$here/tableregressions"
    ;;
*)
    echo "run.sh: no fuzz target $target" >&2
    exit 64
    ;;
esac
for f in "$regressions"/*; do
    [ "$(basename "$f")" = README ] || cp "$f" "$corpus"/
done
# One process (libFuzzer's default); the sanitizers stop at the first report, which is then
# kept as a regression.
exec nice "$build/tests/fuzz_$target" -max_total_time=$((minutes * 60)) \
    -print_final_stats=1 -max_len=8192 -artifact_prefix="$regressions/" "$corpus"
