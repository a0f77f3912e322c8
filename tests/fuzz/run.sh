#!/bin/sh
# Runs the round-trip fuzz target: `run.sh BUILD_DIR MINUTES`. The corpus grows in
# BUILD_DIR/fuzz-corpus from the golden sheets and the regression inputs; every input that
# fails is written to tests/fuzz/regressions/, which `make test` replays.
set -eu
build=$1
minutes=$2
here=$(cd "$(dirname "$0")" && pwd)
corpus="$build/fuzz-corpus"
mkdir -p "$corpus"
cp "$here"/../golden/*.mc "$corpus"/
for f in "$here"/regressions/*; do
    [ "$(basename "$f")" = README ] || cp "$f" "$corpus"/
done
# One process (libFuzzer's default); the sanitizers stop at the first report, which is then
# kept as a regression.
exec nice "$build/tests/fuzz_sheetroundtrip" -max_total_time=$((minutes * 60)) \
    -print_final_stats=1 -max_len=8192 -artifact_prefix="$here/regressions/" "$corpus"
