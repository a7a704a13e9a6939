#!/usr/bin/env bash
# Builds the save-loader fuzz target with clang (libFuzzer, AddressSanitizer, UBSan) in its own
# build directory and runs it for SECONDS (default 60), seeded with tests/fuzz/corpus and the
# regression inputs in tests/fuzz/regressions. Fails on any crash, sanitizer report or hang;
# the input that did it is left in build/fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
source tools/deps.sh
brontavo_install_deps
# Optimised (-O2, asserts kept): unoptimised, the game's tree walks took most of each input.
CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O2" \
    -DBRONTAVO_FUZZ=ON -DBRONTAVO_TESTS=OFF -DBRONTAVO_BENCH=OFF >/dev/null
cmake --build build/fuzz -j"$(nproc)" --target brontavo_fuzz_save
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fuzzer=build/fuzz/tests/fuzz/brontavo_fuzz_save
# Every known crash input first, one by one: each must now load cleanly.
regressions=(tests/fuzz/regressions/*)
if [ -e "${regressions[0]}" ]; then "$fuzzer" -runs=1 "${regressions[@]}"; fi
# The working corpus grows during the run; the seeds in the repository stay as they are.
# -detect_leaks=0: leak checking is off (ASAN_OPTIONS), and libFuzzer would still run every input
# that found something new a second time to count its allocations. -reload=0: one process, so no
# other writes into the corpus folder, and rereading it would only run its own finds again.
mkdir -p build/fuzz/corpus build/fuzz/artifacts
"$fuzzer" build/fuzz/corpus tests/fuzz/corpus tests/fuzz/regressions \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -detect_leaks=0 -reload=0 -artifact_prefix=build/fuzz/artifacts/
