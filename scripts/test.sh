#!/usr/bin/env bash
# Installs what is missing, builds both presets and runs every test: the native
# unit tests, then (in a private Wine session) the Windows unit and contract tests
# and the end-to-end tests, then a short fixed run of the GIF control's fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${VQ_SKIP_SETUP:-0}" != 1 ]; then scripts/setup.sh; fi
scripts/build.sh native windows
ctest --preset native
scripts/wine-session.sh ctest --preset windows
scripts/fuzz-gif.sh
