#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test, then
# builds the suite again fully optimised (Release, no sanitizers) and runs it once more: some faults
# only show when the optimiser reorders, inlines or reuses memory.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
dartblade_ensure_packages

werror=OFF
if [ "${CI:-}" = "true" ]; then werror=ON; fi
jobs="${DARTBLADE_JOBS:-$(nproc)}"

build=build/test
# Compressed debug sections keep each test program a few times smaller on disk; sanitizer reports
# still name files and lines.
# The benchmarks are no tests: they are built (and so kept compiling) in the optimised pass below,
# where they are a fraction of the size.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_EXE_LINKER_FLAGS="-Wl,--compress-debug-sections=zlib" \
    -DDARTBLADE_SANITIZE=ON -DDARTBLADE_BUILD_BENCH=OFF -DDARTBLADE_WERROR="$werror" >/dev/null
cmake --build "$build" --parallel "$jobs"
(
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --timeout 300
)

release=build/test-release
cmake -S . -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DDARTBLADE_SANITIZE=OFF -DDARTBLADE_BUILD_BENCH=ON -DDARTBLADE_WERROR="$werror" >/dev/null
cmake --build "$release" --parallel "$jobs"
ctest --test-dir "$release" --output-on-failure --parallel "$jobs" --timeout 300
