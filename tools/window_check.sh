#!/usr/bin/env bash
# Opens the game in a real X window on a virtual 1366x768 screen with a window manager (Xvfb and
# openbox) and checks where the window goes: fully on the screen at the largest 9:16 size, never
# below 360x640, back at the player's place after a quit and a start, F11 in and out of full
# screen. Not part of tools/test.sh: the window manager frames a window in its own time, which a
# busy machine can stretch past any wait. Installs xvfb, openbox, xdotool and x11-utils if missing.
# Usage: bash tools/window_check.sh [GAME]   (default build/release/brontavo)
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-$root/build/release/brontavo}
source "$root/tools/deps.sh"
brontavo_install_deps "${BRONTAVO_MEASURE_PACKAGES[@]}"
set +e
[ -x "$game" ] || { echo "error: no game at $game (bash tools/play.sh builds it)" >&2; exit 2; }

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
sleep 1

failures=0
check() {  # check WHAT CONDITION...
    local what=$1
    shift
    if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failures=$((failures + 1)); fi
}

window() { xdotool search --name '^Brontavo' 2>/dev/null | head -1; }
# The window's inside (x y width height) and its frame (left right top bottom).
read_place() {
    local w
    w=$(window)
    read -r x y width height < <(xwininfo -id "$w" | awk '/Absolute upper-left X/{x=$4}/Absolute upper-left Y/{y=$4}
        /Width:/{w=$2}/Height:/{h=$2}END{print x, y, w, h}')
    read -r fl fr ft fb < <(xprop -id "$w" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    echo "   window ${width}x${height} at $x,$y, frame $fl $fr $ft $fb"
}
launch() {  # launch SAVEDIR [ARGS...]
    rm -f "$work/exit"
    local dir=$1
    shift
    ("$game" --save-dir "$dir" --assets "$root/assets" "$@" >"$work/game.log" 2>&1; echo $? >"$work/exit") &
    for _ in $(seq 100); do [ -n "$(window)" ] && break; sleep 0.1; done
    sleep 2
}
quit() {  # closes the window as a player does (the window manager's Alt+F4)
    xdotool windowactivate --sync "$(window)" key alt+F4
    for _ in $(seq 100); do [ -s "$work/exit" ] && break; sleep 0.1; done
}

export SDL_AUDIODRIVER=dummy
mkdir -p "$work/save"
launch "$work/save"
check "the window opened" test -n "$(window)"
read_place
check "it is on the screen, frame and all" test $((x - fl)) -ge 0 -a $((y - ft)) -ge 0 \
    -a $((x + width + fr)) -le 1366 -a $((y + height + fb)) -le 768
check "it is as tall as the screen leaves room for" test $((height + ft + fb)) -eq 768
check "it is 9:16" test "$width" -eq $((height * 9 / 16))

xdotool windowsize --sync "$(window)" 100 100
sleep 0.5
read_place
check "it is never smaller than 360x640" test "$width" -ge 360 -a "$height" -ge 640

xdotool windowsize --sync "$(window)" 405 720
xdotool windowmove --sync "$(window)" 100 10
sleep 0.5
read_place
moved="$x $y $width $height"
quit
check "it quit cleanly" test "$(cat "$work/exit" 2>/dev/null)" = 0
for start in 1 2; do
    launch "$work/save"
    read_place
    check "start $start: it opens where it was left ($moved)" test "$x $y $width $height" = "$moved"
    [ "$start" = 2 ] || quit
done

xdotool windowactivate --sync "$(window)" key F11
sleep 1
read_place
check "F11: full screen" test "$width" -eq 1366 -a "$height" -eq 768
xdotool key F11
sleep 1
read_place
check "F11 again: back at its place" test "$x $y $width $height" = "$moved"
quit

# A window of a size asked for (--size, for pictures) keeps the player's place as it was.
launch "$work/save" --size 540x960
read_place
check "--size 540x960 opens at that size" test "$width $height" = "540 960"
quit
launch "$work/save"
read_place
check "after a --size run it opens where the player left it" test "$x $y $width $height" = "$moved"
quit

[ "$failures" = 0 ] && echo "window: every check passed" || echo "window: $failures checks failed"
exit $((failures > 0))
