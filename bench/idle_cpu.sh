#!/usr/bin/env bash
# CPU, frame rate and memory of the game in a window against two bare SDL2 windows that only
# clear and present (bench/BareWindow.cpp): the software floor (`--software`, SDL's software
# renderer into X's own image, as the game draws on a machine without a GPU) and the OpenGL one
# (Mesa's software OpenGL), all under the same X server without a GPU (Xvfb), interleaved over
# several rounds. Prints each case with the ratio to each floor measured in the same run.
#
#   bench/idle_cpu.sh [BUILD_DIR] [--rounds N] [--seconds S] [--play S] [--first-rounds N]
#
# BUILD_DIR holds a Release build with the bench targets (default build/release); --seconds is
# the length of each CPU sample (default 10), --play the length of the memory run (default 120;
# 1800 for the half hour of play), --first-rounds the number of interleaved launches of each for
# the start to the first frame (default 9; the figure is the noisiest on a shared machine).
#
# The cases: a new game (idle), the late game (12 ships sailing), a fight of five ships against
# five on screen (fight) and the dock screen open on its shop (dock), both opened over the late
# game (its Fight and Dock buildings bought) by taps of the pointer where bench/TapPoints.cpp
# finds the buttons, and the late game unfocused under another window. Memory of the fight and dock cases is also given as the rise
# over the late game's own before the taps.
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
taps=$build/bench/brontavo_tap_points
for f in "$game" "$bare" "$late_save" "$taps"; do
    [ -x "$f" ] || { echo "idle_cpu.sh: $f is missing (build the Release targets brontavo and the bench)" >&2; exit 1; }
done
source "$root/tools/deps.sh"
brontavo_install_deps "${BRONTAVO_MEASURE_PACKAGES[@]}"

work=$(mktemp -d /tmp/brontavo-idle.XXXXXX)
fresh_dir() { rm -rf "$work/$1"; mkdir -p "$work/$1"; echo "$work/$1"; }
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
"$late_save" --fight "$work/fight"
ticks=$(getconf CLK_TCK)
# The game opens at the largest portrait window the screen has room for (576x1024 here): it is
# given the floor's own size, which the taps below are worked out for.
size=540x960

# The taps that open each screen, as window pixels (x y per line), worked out on a copy of its save.
printf 'wait 1\ntap Menu/Dock\n' >"$work/dock.script"
{
    printf 'wait 1\ntap Menu/Fight\nwait 1.5\ntap FightMap/Scroll/Points/Point%s\nwait 1\n' "$("$late_save" --fight-number)"
    printf 'tap FightPreview/Panel/BtnStart\nwait 1\n'
    for card in 1 2 3 4 5; do printf 'tap FightStart/Panel/Wrapper/Cards/Card%s\nwait 0.3\n' "$card"; done
    printf 'wait 0.5\ntap FightStart/Panel/Wrapper/BtnStart\n'
} >"$work/fight.script"
# fresh_save NAME SAVE: a copy of a save, marked as saved now (no welcome back over the map).
fresh_save() { local d; d=$(fresh_dir "$1"); cp -r "$work/$2/." "$d"; "$late_save" --stamp "$d"; echo "$d"; }
"$taps" "$(fresh_save dock-taps fight)" "$work/dock.script" "${size%x*}" "${size#*x}" >"$work/dock.taps"
"$taps" "$(fresh_save fight-taps fight)" "$work/fight.script" "${size%x*}" "${size#*x}" >"$work/fight.taps"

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
# cover: a second window on top, focused, so the measured one (the late game) is unfocused.
cover() {
    local pid; pid=$(start cover "$bare" --title cover)
    sleep 1
    xdotool search --sync --name '^cover$' windowactivate >/dev/null 2>&1 || true
    echo "$pid"
}
# tap_through PID TAPS: clicks the window of PID at each point of TAPS, a second apart.
tap_through() {
    local wid; wid=$(xdotool search --sync --pid "$1" 2>/dev/null | head -1 || true)
    [ -n "$wid" ] || { echo "idle_cpu.sh: no window of the game to tap" >&2; return; }
    while read -r x y; do
        xdotool mousemove --window "$wid" "$x" "$y" click 1 >/dev/null 2>&1 || true
        sleep 1
    done <"$2"
}

declare -A results
record() { results[$1]+="$2;"; }

run_case() {  # case, and who: game, soft (the software floor) or gl (the OpenGL floor)
    local case=$1 who=$2 pid c="" before=""
    case $who in
        gl) pid=$(start "$case-$who" "$bare") ;;
        soft) pid=$(start "$case-$who" "$bare" --software) ;;
        game)
            local dir save=late
            [ "$case" = fight ] || [ "$case" = dock ] && save=fight
            if [ "$case" != idle ]; then dir=$(fresh_save "$case-run" "$save"); else dir=$(fresh_dir "new-run"); fi
            pid=$(start "$case-$who" "$game" --save-dir "$dir" --size "$size") ;;
    esac
    sleep 1
    [ "$case" = unfocused ] && c=$(cover)
    if [ "$who" = game ] && { [ "$case" = fight ] || [ "$case" = dock ]; }; then
        sleep 2
        before=$(rss_mb "$pid")
        tap_through "$pid" "$work/$case.taps"
    fi
    local s; s=$(sample "$pid" "$work/$case-$who.log")
    record "$case-$who" "$s"
    [ -n "$before" ] && record "$case-rise" "$(awk -v a="${s##* }" -v b="$before" 'BEGIN {printf "%.1f", a - b}') $before ${s##* }"
    [ -n "$c" ] && stop "$c"
    stop "$pid"
}

cases="idle late fight dock unfocused"
for round in $(seq "$rounds"); do
    echo "round $round/$rounds" >&2
    for case in $cases; do
        run_case "$case" soft
        run_case "$case" game
        run_case "$case" gl
    done
done

median() { tr ';' '\n' | grep -v '^$' | awk -v f="$1" '{print $f}' | sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
ratio() { awk -v g="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.2f", g / b; else print "-"}'; }
printf '\n%-30s %9s %9s %9s %8s %8s\n' "case (medians of $rounds rounds)" game soft gl "x soft" "x gl"
for case in $cases; do
    for f in 1:"CPU %" 2:"frames drawn/s" 3:"memory MB"; do
        g=$(echo "${results[$case-game]}" | median "${f%%:*}")
        s=$(echo "${results[$case-soft]}" | median "${f%%:*}")
        b=$(echo "${results[$case-gl]}" | median "${f%%:*}")
        printf '%-30s %9s %9s %9s %8s %8s\n' "$case: ${f#*:}" "$g" "$s" "$b" "$(ratio "$g" "$s")" "$(ratio "$g" "$b")"
    done
done
for case in fight dock; do
    printf '%s: memory %s MB before the taps (the late game), %s MB after, a rise of %s MB (medians)\n' "$case" \
        "$(echo "${results[$case-rise]}" | median 2)" "$(echo "${results[$case-rise]}" | median 3)" \
        "$(echo "${results[$case-rise]}" | median 1)"
done

# Memory over a period of play: taps over the map and the buttons, the resident size sampled.
dir=$(fresh_save play late)
pid=$(start play "$game" --save-dir "$dir" --size "$size")
ref=$(start play-bare "$bare" --software)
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
printf '\nmemory over %d s of play (a tap a second): %s MB after 3 s, %s MB at the end, peak %s MB; software floor %s MB (game - floor: %s MB)\n' \
    "$play" "$first" "$last" "$peak" "$bare_rss" "$(awk -v a="$last" -v b="$bare_rss" 'BEGIN {printf "%.1f", a - b}')"

# Start to the first frame and the quit after it: the late save opened, one frame drawn, quit; with
# and without a sound device. Each program marks the wall clock at its first presented frame.
# timed NAME COMMAND...: "seconds to the first frame, seconds from it to the end".
timed() {
    local t0 t1 mark
    t0=$(date +%s.%N)
    "$@" 2>"$work/timed.log" >/dev/null || true
    t1=$(date +%s.%N)
    mark=$(grep -o 'first frame presented.*@[0-9.]*' "$work/timed.log" | head -1 | sed 's/.*@//')
    [ -n "$mark" ] || mark=$t1
    awk -v a="$t0" -v m="$mark" -v b="$t1" 'BEGIN {printf "%.4f %.4f", m - a, b - m}'
}
declare -A starts
for round in $(seq "$first_rounds"); do
    for sound in dummy none; do
        if [ "$sound" = dummy ]; then audio=dummy; else audio=; fi
        dir=$(fresh_save first late)
        starts[game-$sound]+="$(SDL_AUDIODRIVER=$audio BRONTAVO_STARTUP_TIMES=1 timed "$game" --frames 1 --save-dir "$dir" --size "$size");"
        starts[soft-$sound]+="$(SDL_AUDIODRIVER=$audio BRONTAVO_STARTUP_TIMES=1 timed "$bare" --software --frames 1);"
        starts[gl-$sound]+="$(SDL_AUDIODRIVER=$audio BRONTAVO_STARTUP_TIMES=1 timed "$bare" --frames 1);"
    done
done
for sound in dummy none; do
    for f in 1:"start to first frame" 2:"first frame to exit (quit)"; do
        g=$(echo "${starts[game-$sound]}" | median "${f%%:*}")
        s=$(echo "${starts[soft-$sound]}" | median "${f%%:*}")
        b=$(echo "${starts[gl-$sound]}" | median "${f%%:*}")
        printf '%s, sound device %s (medians of %d): game %s s, software floor %s s (%s x), OpenGL floor %s s (%s x)\n' \
            "${f#*:}" "$([ "$sound" = dummy ] && echo "SDL's dummy" || echo none)" "$first_rounds" "$g" "$s" \
            "$(ratio "$g" "$s")" "$b" "$(ratio "$g" "$b")"
    done
done
