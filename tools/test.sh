#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test:
# unit tests and the end-to-end scripts (headless, no display needed), then one simulated day of
# the soak in Release (tools/soak.sh), the .deb unpacked and played (tools/package_test.sh), a
# minute of fuzzing the save loader (tools/fuzz.sh) and the web build's tests (tools/web_test.sh:
# unit tests under Node, the game in headless chromium).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
brontavo_install_deps
cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DBRONTAVO_SANITIZE=ON -DBRONTAVO_BENCH=ON >/dev/null
cmake --build build/asan -j"$(nproc)"
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ctest --test-dir build/asan --output-on-failure -j"$(nproc)" | tee build/asan/ctest-summary.log
# One simulated day of the soak (greedy play: memory, scene objects and save size flat, every
# amount a number) on a Release build of the game: under the sanitizers a day of frames takes
# minutes, so the sanitized build plays the strategies for at most an hour, in the unit tests.
bash tools/soak.sh 1 build/release
# The .deb made from a copy of this tree, unpacked and played without the source tree's assets.
bash tools/package_test.sh
# A minute of fuzzing the save loader; any crash, sanitizer report or hang fails the run.
bash tools/fuzz.sh 60
# The web build: the engine and core unit tests under Node, the browser test in headless
# chromium (tools/web_test.sh; the SDL family for the web is built once and kept under build/web).
mkdir -p build/web
bash tools/web_test.sh 2>&1 | tee build/web/test-summary.log
# The unit tests' count again at the very end, after the soak's, the fuzzer's and the web's output.
total=$(sed -n 's/.*tests failed out of \([0-9]*\).*/\1/p' build/asan/ctest-summary.log | tail -1)
node_tests=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?\..*/\1/p' build/web/test-summary.log | tail -1)
browser=$(sed -n 's/^\([0-9]*\) passed, 0 failed$/\1/p' build/web/test-summary.log | tail -1)
echo "tests: $(( ${total:-0} + ${node_tests:-0} + ${browser:-0} )) passed, 0 failed"
