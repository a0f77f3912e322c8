#!/bin/sh
# Start-up benchmark: Quenvar against the least Qt Widgets program that shows a main window.
# Beside them, a program that shows the widgets of Quenvar's first window and does nothing else:
# what it costs over the minimal window is what Qt asks for that content. Starts the three in
# turns, each time measuring the time from launch until the window is mapped
# and the resident memory once it is shown, and prints the medians and the ratios. The
# processor time used until the mapping is shown beside them: on a busy machine it is the
# steadier figure of the two. Quenvar is held to at most 1.1 times the processor time and
# the memory of the same widgets alone.
#
#     bench/startup.sh [BUILD_DIR]      (or: make bench-startup)
#
# RUNS (default 9, at least 7) sets the starts of each program; SETTLE_MS (default 300) how
# long after mapping the memory is read; QUENVAR another quenvar program to time instead of
# the build's (an older build, say). Without a DISPLAY it starts a virtual one (Xvfb).
set -eu

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$here")
build=${1:-$source_dir/build}
runs=${RUNS:-9}
settle=${SETTLE_MS:-300}
time_target=1.25
memory_target=1.3
# Quenvar's processor time and memory over those of the same widgets alone.
floor_target=1.1

if [ "$runs" -lt 7 ]; then
    echo "RUNS must be at least 7." >&2
    exit 2
fi
if [ ! -f "$build/CMakeCache.txt" ]; then
    echo "No configured build in $build; run 'make build' first." >&2
    exit 2
fi

cmake --build "$build" -j2 --target quenvar bench_minimal_window bench_widget_floor startup_probe >/dev/null || {
    echo "Building the benchmark failed (the stopwatch needs libx11-dev)." >&2
    exit 1
}
probe=$build/bench/startup_probe
minimal=$build/bench/bench_minimal_window
floor=$build/bench/bench_widget_floor
quenvar=${QUENVAR:-$build/app/quenvar}

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

if [ -z "${DISPLAY:-}" ]; then
    if ! command -v Xvfb >/dev/null 2>&1; then
        echo "No DISPLAY and no Xvfb: install it with 'apt-get install xvfb'." >&2
        exit 2
    fi
    # Xvfb picks a free display number and writes it to the pipe once it is ready.
    mkfifo "$work/displayfd"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/displayfd" \
        >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    read -r number <"$work/displayfd"
    DISPLAY=:$number
    export DISPLAY
fi

# One start in a home of its own, so no settings, caches or recovery files of an earlier one
# play a part. Prints "MILLISECONDS RSS_KB CPU_MILLISECONDS".
measure() {
    home=$(mktemp -d "$work/home.XXXXXX")
    env -i PATH="$PATH" DISPLAY="$DISPLAY" LANG="${LANG:-C.UTF-8}" HOME="$home" \
        XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
        XDG_CACHE_HOME="$home/.cache" XDG_STATE_HOME="$home/.local/state" \
        XDG_RUNTIME_DIR="$home" QT_QPA_PLATFORM=xcb \
        "$probe" --settle "$settle" -- "$@"
    rm -rf "$home"
}

median() {
    sort -n | awk '{ v[NR] = $1 } END {
        if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# One start of each first, not counted: the files are in the page cache afterwards.
measure "$minimal" >/dev/null
measure "$floor" >/dev/null
measure "$quenvar" >/dev/null

: >"$work/minimal"
: >"$work/floor"
: >"$work/quenvar"
printf '%-4s %22s %22s %22s\n' run "minimal ms/MB/cpu ms" "widgets ms/MB/cpu ms" "Quenvar ms/MB/cpu ms"
i=1
while [ "$i" -le "$runs" ]; do
    m=$(measure "$minimal")
    f=$(measure "$floor")
    q=$(measure "$quenvar")
    echo "$m" >>"$work/minimal"
    echo "$f" >>"$work/floor"
    echo "$q" >>"$work/quenvar"
    echo "$i $m $f $q" | awk '{ printf "%-4s %8.1f %6.1f %6.1f %8.1f %6.1f %6.1f %8.1f %6.1f %6.1f\n",
        $1, $2, $3 / 1024, $4, $5, $6 / 1024, $7, $8, $9 / 1024, $10 }'
    i=$((i + 1))
done

# "NAME ELAPSED_MS RSS_KB CPU_MS" medians of one program.
medians() {
    echo "$1 $(cut -d' ' -f1 "$work/$1" | median) $(cut -d' ' -f2 "$work/$1" | median)" \
        "$(cut -d' ' -f3 "$work/$1" | median)"
}

{ medians minimal; medians floor; medians quenvar; } | awk -v tt="$time_target" \
    -v mt="$memory_target" -v ft="$floor_target" -v n="$runs" '{ ms[$1] = $2; kb[$1] = $3; cpu[$1] = $4 }
    function row(title, name) {
        printf "  %-15s %7.1f ms  %6.1f MB  (%6.1f ms)", title, ms[name], kb[name] / 1024, cpu[name]
        if (name != "minimal") {
            printf "    ratio %4.2f, %4.2f  (%4.2f)", ms[name] / ms["minimal"],
                kb[name] / kb["minimal"], cpu[name] / cpu["minimal"]
        }
        printf "\n"
    }
    END {
        printf "\nMedians of %d starts each, launch until the window is mapped:\n", n
        printf "                  elapsed   resident   (processor)     ratios to the minimal window\n"
        row("minimal window", "minimal")
        row("same widgets", "floor")
        row("Quenvar", "quenvar")
        tr = ms["quenvar"] / ms["minimal"]; mr = kb["quenvar"] / kb["minimal"]
        printf "  targets %s and %s: %s\n", tt, mt,
            (tr <= tt && mr <= mt) ? "both reached" : "not reached"
        cr = cpu["quenvar"] / cpu["floor"]; fr = kb["quenvar"] / kb["floor"]
        printf "Quenvar over the same widgets: processor %4.2f, memory %4.2f; at most %s: %s\n",
            cr, fr, ft, (cr <= ft && fr <= ft) ? "both held" : "not held"
    }'
