#!/usr/bin/env bash
# Configures the windows preset and builds only the targets given: what
# scripts/run.sh and the screenshot scripts need, without every test.
#
#   scripts/build-windows.sh TARGET...
#
# VarnelQuimbar vq_site_database vq_help    the program as run.sh installs it
# vq_test_tools                             the helper programs under tests/tools
set -euo pipefail
cd "$(dirname "$0")/.."
if ! cmake --preset windows >/dev/null || ! cmake --build --preset windows -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target "$@"; then
  echo "The Windows build failed (scripts/setup.sh installs what it needs)." >&2
  exit 1
fi
