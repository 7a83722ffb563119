#!/usr/bin/env bash
# Measures the scan's CPU cost under Wine against the floor program, and how fast
# a blocked page among idle windows is closed (bench/scan_cost.py says what it
# prints). Builds the Windows preset first; arguments go to the script:
#
#   scripts/scan-cost.sh                 N = 30, 300 and 1000 windows
#   scripts/scan-cost.sh 300 --seconds 20
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh windows >/dev/null
export VQ_STAGE="$PWD/build/windows/stage" VQ_TESTTOOLS="$PWD/build/windows/testtools"
exec scripts/wine-session.sh python3 bench/scan_cost.py "$@"
