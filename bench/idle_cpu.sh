#!/usr/bin/env bash
# CPU, frame rate and memory of the game in a window against a bare SDL2 window that only clears
# and presents (bench/BareWindow.cpp), both under the same X server without a GPU (Xvfb, Mesa's
# software OpenGL), interleaved over several rounds. Prints each case with the ratio to the
# reference measured in the same run.
#
#   bench/idle_cpu.sh [BUILD_DIR] [--rounds N] [--seconds S] [--play S] [--first-rounds N]
#
# BUILD_DIR holds a Release build with the bench targets (default build/release); --seconds is
# the length of each CPU sample (default 10), --play the length of the memory run (default 120;
# 1800 for the half hour of play), --first-rounds the number of interleaved launches of each for
# the start to the first frame (default 9; the figure is the noisiest on a shared machine).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/release
rounds=3 seconds=10 play=120 first_rounds=9
while [ $# -gt 0 ]; do
    case $1 in
        --rounds) rounds=$2; shift 2 ;;
        --seconds) seconds=$2; shift 2 ;;
        --play) play=$2; shift 2 ;;
        --first-rounds) first_rounds=$2; shift 2 ;;
        *) build=$1; shift ;;
    esac
done
game=$build/brontavo bare=$build/bench/brontavo_bare_window late_save=$build/bench/brontavo_late_save
for f in "$game" "$bare" "$late_save"; do
    [ -x "$f" ] || { echo "idle_cpu.sh: $f is missing (build the Release targets brontavo and the bench)" >&2; exit 1; }
done
source "$root/tools/deps.sh"
brontavo_install_deps "${BRONTAVO_MEASURE_PACKAGES[@]}"

work=$(mktemp -d /tmp/brontavo-idle.XXXXXX)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"; }
trap cleanup EXIT
display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 & pids+=($!)
sleep 1
export DISPLAY=$display SDL_AUDIODRIVER=dummy BRONTAVO_FRAME_STATS=1
openbox >/dev/null 2>&1 & pids+=($!)
sleep 1
"$late_save" "$work/late"
ticks=$(getconf CLK_TCK)

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss_mb() { awk '/VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }
last_fps() { grep -o '[0-9.]* drawn/s' "$1" | tail -1 | cut -d' ' -f1; }

# start NAME COMMAND...: runs a program in the background, its log in $work/NAME.log.
start() {
    local name=$1; shift
    "$@" >"$work/$name.log" 2>&1 & echo $!
}
# sample PID LOG: "cpu% fps rss" over $seconds after a short settling time.
sample() {
    local pid=$1 log=$2
    sleep 3
    local t0; t0=$(cpu_ticks "$pid")
    sleep "$seconds"
    local t1; t1=$(cpu_ticks "$pid")
    sleep 2  # let the frame statistics of the sample come out
    echo "$(awk -v d=$((t1 - t0)) -v s="$seconds" -v hz="$ticks" 'BEGIN {printf "%.2f", 100 * d / hz / s}') $(last_fps "$log") $(rss_mb "$pid")"
}
stop() { kill "$1" 2>/dev/null; wait "$1" 2>/dev/null || true; }
fresh_dir() { rm -rf "$work/$1"; mkdir -p "$work/$1"; echo "$work/$1"; }
# cover: a second window on top, focused, so the measured one (the late game) is unfocused.
cover() {
    local pid; pid=$(start cover "$bare" --title cover)
    sleep 1
    xdotool search --sync --name '^cover$' windowactivate >/dev/null 2>&1 || true
    echo "$pid"
}

declare -A results
record() { results[$1]+="$2;"; }

run_case() {  # case: reference or game
    local case=$1 who=$2 pid c=""
    case $who in
        bare) pid=$(start "$case-$who" "$bare") ;;
        game)
            local dir
            if [ "$case" != idle ]; then dir=$(fresh_dir "late-run"); cp -r "$work/late/." "$dir"; else dir=$(fresh_dir "new-run"); fi
            pid=$(start "$case-$who" "$game" --save-dir "$dir") ;;
    esac
    sleep 1
    [ "$case" = unfocused ] && c=$(cover)
    record "$case-$who" "$(sample "$pid" "$work/$case-$who.log")"
    [ -n "$c" ] && stop "$c"
    stop "$pid"
}

for round in $(seq "$rounds"); do
    echo "round $round/$rounds" >&2
    for case in idle late unfocused; do
        run_case "$case" bare
        run_case "$case" game
    done
done

median() { tr ';' '\n' | grep -v '^$' | awk -v f="$1" '{print $f}' | sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
printf '\n%-34s %12s %12s %8s\n' "case (medians of $rounds rounds)" game reference ratio
for case in idle late unfocused; do
    for f in 1:"CPU %" 2:"frames drawn/s" 3:"memory MB"; do
        g=$(echo "${results[$case-game]}" | median "${f%%:*}")
        b=$(echo "${results[$case-bare]}" | median "${f%%:*}")
        printf '%-34s %12s %12s %8s\n' "$case: ${f#*:}" "$g" "$b" "$(awk -v g="$g" -v b="$b" 'BEGIN {if (b > 0) printf "%.2f", g / b; else print "-"}')"
    done
done

# Memory over a period of play: taps over the map and the buttons, the resident size sampled.
dir=$(fresh_dir play); cp -r "$work/late/." "$dir"
pid=$(start play "$game" --save-dir "$dir")
ref=$(start play-bare "$bare")
sleep 3
wid=$(xdotool search --sync --pid "$pid" 2>/dev/null | head -1 || true)
first=$(rss_mb "$pid") peak=$first
end=$((SECONDS + play))
while [ $SECONDS -lt $end ]; do
    [ -n "$wid" ] && xdotool mousemove --window "$wid" $((40 + RANDOM % 460)) $((80 + RANDOM % 800)) click 1 >/dev/null 2>&1 || true
    sleep 1
    now=$(rss_mb "$pid")
    peak=$(awk -v a="$now" -v b="$peak" 'BEGIN {print (a > b) ? a : b}')
done
last=$(rss_mb "$pid") bare_rss=$(rss_mb "$ref")
stop "$pid"; stop "$ref"
printf '\nmemory over %d s of play (a tap a second): %s MB after 3 s, %s MB at the end, peak %s MB; reference %s MB (game - reference: %s MB)\n' \
    "$play" "$first" "$last" "$peak" "$bare_rss" "$(awk -v a="$last" -v b="$bare_rss" 'BEGIN {printf "%.1f", a - b}')"

# Start to the first frame: the late save opened, one frame drawn, quit.
firsts_game=() firsts_bare=()
for round in $(seq "$first_rounds"); do
    dir=$(fresh_dir first); cp -r "$work/late/." "$dir"
    t0=$(date +%s.%N); "$game" --frames 1 --save-dir "$dir" >/dev/null 2>&1; t1=$(date +%s.%N)
    firsts_game+=("$(awk -v a="$t0" -v b="$t1" 'BEGIN {printf "%.3f", b - a}')")
    t0=$(date +%s.%N); "$bare" --frames 1 >/dev/null 2>&1; t1=$(date +%s.%N)
    firsts_bare+=("$(awk -v a="$t0" -v b="$t1" 'BEGIN {printf "%.3f", b - a}')")
done
g=$(printf '%s;' "${firsts_game[@]}" | median 1) b=$(printf '%s;' "${firsts_bare[@]}" | median 1)
printf 'start to first frame (--frames 1, late save, median of %d): game %s s, reference %s s, ratio %s\n' \
    "$first_rounds" "$g" "$b" "$(awk -v g="$g" -v b="$b" 'BEGIN {printf "%.2f", g / b}')"
