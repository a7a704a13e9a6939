#!/usr/bin/env bash
# The web build's steps, sourced by tools/web.sh and tools/web_test.sh (from the repository's
# root): the packages, the SDL family for the web (built once, tools/web/sdl_prefix.sh), the game
# compiled to WebAssembly, and the site folder a static host can serve as it is.
set -euo pipefail
source tools/deps.sh
source tools/web/sdl_prefix.sh

brontavo_web_tools() {
    brontavo_install_deps "${BRONTAVO_WEB_PACKAGES[@]}"
    # Node itself may come from outside Debian; emscripten's JavaScript tools then need Debian's
    # Node modules (acorn) named.
    command -v node >/dev/null || brontavo_install_deps nodejs
    export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
}

# Builds the game for the web (with the unit tests for Node when asked: tests) and fills
# BRONTAVO_WEB_SITE with the page and its files.
brontavo_web_build() {
    local what=${1:-game}
    brontavo_web_tools
    local web="$PWD/build/web"
    brontavo_web_sdl_prefix "$web"
    local tests=OFF targets=(brontavo)
    if [ "$what" = tests ]; then tests=ON; targets+=(brontavo_web_unit_tests); fi
    emcmake cmake -S . -B "$web/game" -DCMAKE_BUILD_TYPE=Release -DBRONTAVO_TESTS="$tests" -DBRONTAVO_BENCH=OFF \
        -DBRONTAVO_WEB_SDL_PREFIX="$BRONTAVO_WEB_PREFIX" >"$web/configure.log" 2>&1 ||
        { cat "$web/configure.log" >&2; echo "error: configuring the web build failed" >&2; return 1; }
    local jobs
    jobs=$(( $(nproc) > 8 ? 8 : $(nproc) ))
    cmake --build "$web/game" -j"$jobs" --target "${targets[@]}"
    BRONTAVO_WEB_SITE="$web/site"
    rm -rf "$BRONTAVO_WEB_SITE"
    mkdir -p "$BRONTAVO_WEB_SITE"
    cp "$web/game/brontavo.html" "$BRONTAVO_WEB_SITE/index.html"
    cp "$web/game/brontavo.js" "$web/game/brontavo.wasm" "$web/game/brontavo.data" "$BRONTAVO_WEB_SITE/"
}
