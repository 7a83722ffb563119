#!/usr/bin/env bash
# Configures and builds both presets: native (core, unit tests, benchmarks) and
# windows (VarnelQuimbar.exe, tests that run through Wine).
set -euo pipefail
cd "$(dirname "$0")/.."
for preset in "$@"; do
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
done
