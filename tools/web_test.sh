#!/usr/bin/env bash
# The web build's tests, part of tools/test.sh: the engine and core unit tests built for the web
# and run under Node, then the browser test (tests/web/browser_test.mjs) in Debian's chromium,
# headless, driven by puppeteer-core from npm (installed under build/web/node; it downloads no
# browser). --retake takes the browser test's reference picture again.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/web/build.sh
brontavo_web_build tests
source tools/web/node.sh
brontavo_web_node

node_tests=build/web/game/tests/web/brontavo_web_unit_tests.js
# The tests that cannot run there (tests/web/node-skips.txt says why), skipped by name.
skips=$(grep -v '^#' tests/web/node-skips.txt | awk 'NF { printf "%s%s", sep, $1; sep = ":" }')
echo "Unit tests (engine, core) built for the web, under Node (skipped: ${skips//:/, }):"
# Emscripten 3.1.6 fetches the wasm file through Node's fetch when Node has one (18 and later),
# which takes no file paths; without it, it reads the file.
node --no-experimental-fetch "$node_tests" --gtest_brief=1 "--gtest_filter=-$skips"
echo "The browser test:"
BRONTAVO_WEB_NODE_MODULES="$PWD/build/web/node/node_modules" node tests/web/browser_test.mjs "$BRONTAVO_WEB_SITE" "$@"
