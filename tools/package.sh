#!/usr/bin/env bash
# Makes the game's .deb: a Release build of the game alone in build/package (BUILD_DIR if given),
# installed under /usr by CPack. Its dependencies are the packages of the libraries the binary
# links (dpkg-shlibdeps) and the texts' font. Prints the path of the .deb.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
# Standard output is the path of the .deb alone.
brontavo_install_deps >&2
brontavo_install_deps "${BRONTAVO_PACKAGE_PACKAGES[@]}" >&2
build="${1:-build/package}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBRONTAVO_TESTS=OFF -DBRONTAVO_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
rm -f "$build"/brontavo_*.deb
(cd "$build" && cpack -G DEB >cpack.log 2>&1) || { cat "$build/cpack.log" >&2; echo "package: cpack failed" >&2; exit 1; }
ls "$PWD/$build"/brontavo_*.deb
