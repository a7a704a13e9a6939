#!/usr/bin/env bash
# Renders the README's screenshots of the start map into docs/ (needs a built game:
# bash tools/play.sh builds build/release/brontavo).
set -euo pipefail
cd "$(dirname "$0")"
game=../../build/release/brontavo
[ -x "$game" ] || { echo "error: build the game first (bash tools/play.sh)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/new" "$work/later"
cp later.save.json "$work/later/SaveFile.json"
(cd .. && "$OLDPWD/$game" --headless --script "$OLDPWD/newgame.script" --save-dir "$work/new" \
    --assets ../assets --now 1767225600 --seed 7 >/dev/null)
(cd .. && "$OLDPWD/$game" --headless --script "$OLDPWD/later.script" --save-dir "$work/later" \
    --assets ../assets --now 1767225600 --seed 7 >/dev/null)
echo "written: docs/start-map-new-game.png docs/start-map-sailing.png docs/start-map-later.png"
