#!/usr/bin/env bash
# Builds the web version and measures it (tools/web/measure.mjs): download sizes gzipped, the
# first frame's time after navigation from a local server, frames a second on the start map.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/web/build.sh
brontavo_web_build game
source tools/web/node.sh
brontavo_web_node
BRONTAVO_WEB_NODE_MODULES="$PWD/build/web/node/node_modules" node tools/web/measure.mjs "$BRONTAVO_WEB_SITE" "${1:-5}"
