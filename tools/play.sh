#!/usr/bin/env bash
# Builds the game (optimised) and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
brontavo_install_deps
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DBRONTAVO_TESTS=OFF -DBRONTAVO_BENCH=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target brontavo
exec build/release/brontavo "$@"
