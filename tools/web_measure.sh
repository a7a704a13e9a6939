#!/usr/bin/env bash
# Builds the web version and measures it (tools/web/measure.mjs): download sizes gzipped, the
# first frame's time after navigation from a local server, frames a second on the start map;
# then the page's processor time at idle against a bare SDL2 canvas (tools/web/idle_cpu.mjs).
#   bash tools/web_measure.sh [LOADS] [ROUNDS] [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/web/build.sh
brontavo_web_build game
source tools/web/node.sh
brontavo_web_node
# The bare canvas, built beside the game and served from a folder of its own.
cmake --build build/web/game --target brontavo_web_bare
bare_site=build/web/bare-site
rm -rf "$bare_site" && mkdir -p "$bare_site"
cp build/web/game/brontavo_web_bare.html "$bare_site/index.html"
cp build/web/game/brontavo_web_bare.js build/web/game/brontavo_web_bare.wasm "$bare_site/"
export BRONTAVO_WEB_NODE_MODULES="$PWD/build/web/node/node_modules"
node tools/web/measure.mjs "$BRONTAVO_WEB_SITE" "${1:-5}"
node tools/web/idle_cpu.mjs "$BRONTAVO_WEB_SITE" "$bare_site" "${2:-3}" "${3:-10}"
