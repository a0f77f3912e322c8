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
    # Rows written "=" through RUN at N from 4 to 50: each of the line's cases typed into row
    # B's relationship beside a value row A, then RUN (the input form of sheetroundtrip.h).
    python3 - "$here"/../data/phasorline.cases "$corpus" <<'SEEDS'
import struct, sys
def edit(pick, text):
    text = text[:31]
    return bytes([pick, len(text)]) + b"".join(struct.pack("<H", ord(c)) for c in text)
cases, corpus = sys.argv[1], sys.argv[2]
for number, line in enumerate(open(cases, encoding="utf-8")):
    if "\u00ab" not in line or "\u00bb" not in line:
        continue
    text = "=" + line.split("\u00ab", 1)[1].split("\u00bb", 1)[0]
    edits = [edit(4, "n*230"), edit(7, text), edit(255, "")]
    with open("%s/line-row-%d" % (corpus, number), "wb") as seed:
        seed.write(bytes([8 + len(edits), number % 47]) + b"".join(edits))
SEEDS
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
