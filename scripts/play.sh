#!/usr/bin/env bash
# Builds the game (optimised) and starts it. Extra arguments go to the game: scripts/play.sh --help
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
dartblade_ensure_packages

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DDARTBLADE_BUILD_TESTS=OFF -DDARTBLADE_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target dartblade
exec "$build/app/dartblade" --content-dir content "$@"
