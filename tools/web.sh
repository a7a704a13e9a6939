#!/usr/bin/env bash
# Builds the game for the web (WebAssembly) and serves it on http://127.0.0.1:8000/ (another
# port: PORT=8080). The folder build/web/site is the whole site: any static host serves it.
# --build-only builds and stops.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/web/build.sh
brontavo_web_build game
echo "The web build is in $BRONTAVO_WEB_SITE"
[ "${1:-}" = "--build-only" ] && exit 0
exec node tools/web/serve.mjs "$BRONTAVO_WEB_SITE" "${PORT:-8000}"
