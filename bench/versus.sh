#!/bin/sh
# The phasor line, the sheet's scan, its reading (diagnosis) and RUN against an earlier commit:
# both trees taken from git, built alike (RelWithDebInfo, without the window), and run in turns
# on this machine, round after round, so that a busy moment weighs on both.
#
#     bench/versus.sh [BASE [HEAD]]      (default: e6b67df, the last build before orders to 50,
#                                         "=" rows and per-model letters, against HEAD)
#
# ROUNDS (default 5) sets the rounds, JOBS (default 6) the build's jobs, MIN_TIME (default 0.3)
# each benchmark's least time in seconds. Prints each benchmark's median processor time on both
# sides and their ratio, then the ratios HEAD is held to:
#   the 41-character line at N = 4          at most 1.0 times BASE's
#   the same line at N = 50                 at most 3 times the line at N = 4 (HEAD only)
#   RUN of 15 "=" rows                      at most 2 times RUN of the full specified sheet
#   the sheet's relationship of letters     about BASE's (1.0)
set -eu

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$here")
base=${1:-e6b67df}
head=${2:-HEAD}
rounds=${ROUNDS:-5}
jobs=${JOBS:-6}
min_time=${MIN_TIME:-0.3}
benches="bench_phasorline bench_evaluator bench_diagnostics bench_window bench_orders"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

build() { # side revision
    mkdir -p "$work/$1/src"
    git -C "$source_dir" archive "$2" | tar -x -C "$work/$1/src"
    cmake -S "$work/$1/src" -B "$work/$1/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DQUENVAR_BUILD_GUI=OFF -DQUENVAR_BENCHMARKS=ON >/dev/null
    for bench in $benches; do
        # A benchmark the revision does not have is left out on its side.
        cmake --build "$work/$1/build" -j"$jobs" --target "$bench" >/dev/null 2>&1 || true
    done
}

echo "Building $base and $head alike in $work ..." >&2
build base "$base"
build head "$head"

results=$work/results.csv
: >"$results"
round=1
while [ "$round" -le "$rounds" ]; do
    for bench in $benches; do
        for side in base head; do
            program=$work/$side/build/bench/$bench
            [ -x "$program" ] || continue
            "$program" --benchmark_format=csv --benchmark_min_time="$min_time" 2>/dev/null |
                sed -n "/^name,/,\$p" | tail -n +2 | sed "s/^/$side,$bench,/" >>"$results"
        done
    done
    echo "round $round of $rounds done" >&2
    round=$((round + 1))
done

python3 - "$results" "$base" "$head" <<'PY'
import csv, statistics, sys
path, base, head = sys.argv[1:4]
scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
times = {}
with open(path) as f:
    for row in csv.reader(f):
        side, bench, name, _iterations, _real, cpu, unit = row[:7]
        key = (bench, name.strip('"'))
        times.setdefault(key, {}).setdefault(side, []).append(float(cpu) * scale[unit])
median = {k: {s: statistics.median(v) for s, v in sides.items()} for k, sides in times.items()}
print(f"{'benchmark':58} {base:>12} {head:>12} {'ratio':>7}")
for (bench, name), sides in sorted(median.items()):
    b, h = sides.get("base"), sides.get("head")
    ratio = f"{h / b:7.2f}" if b and h else ""
    cell = lambda t: f"{t:10.0f}ns" if t else " " * 12
    print(f"{bench + ' ' + name:58} {cell(b)} {cell(h)} {ratio}")
def at(bench, name, side="head"):
    return median.get((bench, name), {}).get(side)
print()
held = [
    ("the 41-character line at N = 4, HEAD / BASE", at("bench_phasorline", "Line/forty_characters"),
     at("bench_phasorline", "Line/forty_characters", "base"), 1.0),
    ("the line at N = 50 / at N = 4", at("bench_orders", "Line/N:50"), at("bench_orders", "Line/N:4"), 3.0),
    ("RUN of 15 \"=\" rows / RUN of the full sheet", at("bench_window", "BM_RunSheetOfLineRows"),
     at("bench_window", "BM_RunSheet"), 2.0),
    ("the relationship of letters, HEAD / BASE", at("bench_evaluator", "Relationship/letters"),
     at("bench_evaluator", "Relationship/letters", "base"), 1.0),
]
for what, numerator, denominator, limit in held:
    if numerator and denominator:
        ratio = numerator / denominator
        print(f"{what:50} {ratio:6.2f}  (held to {limit}: {'within' if ratio <= limit else 'OVER'})")
    else:
        print(f"{what:50} not measured")
PY
