#!/usr/bin/env bash
# Renders every screen of the game headless into docs/1080x1920/ and docs/540x960/ (needs a
# built game: bash tools/play.sh builds build/release/brontavo; GAME=path picks another).
# Each NAME.script here runs on a fresh save folder, seeded with NAME.save.json and
# NAME.backup.json when they exist.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
game=${GAME:-$root/build/release/brontavo}
[ -x "$game" ] || { echo "error: build the game first (bash tools/play.sh), or set GAME" >&2; exit 1; }
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# A fixed folder, not mktemp's: the damaged-save screen shows the save's path, and the
# pictures should not change from one render to the next.
work=${TMPDIR:-/tmp}/brontavo-screens
rm -rf "$work" && mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
for size in 1080x1920 540x960; do
    out=$root/docs/$size
    mkdir -p "$out"
    for script in "$here"/*.script; do
        name=$(basename "$script" .script)
        save=$work/$size-$name
        mkdir -p "$save"
        [ -f "$here/$name.save.json" ] && cp "$here/$name.save.json" "$save/SaveFile.json"
        [ -f "$here/$name.backup.json" ] && cp "$here/$name.backup.json" "$save/SaveFile.json.bak"
        # The game's own warnings (the broken save, ...) are expected; shown only on a failure.
        (cd "$out" && "$game" --headless --script "$script" --save-dir "$save" --assets "$root/assets" \
            --now 1767225600 --seed 7 --size "$size" >"$save.log" 2>&1) || { cat "$save.log" >&2; exit 1; }
    done
    echo "written: $(cd "$root" && ls docs/$size/*.png | tr '\n' ' ')"
done
