#!/usr/bin/env bash
# Runs one of the screenshot scripts (scripts/NAME_screenshots.py) inside a
# private Wine session with its own Xvfb; settings-, panels- and
# dialogs-screenshots.sh call it. Needs the Windows build.
#
#   scripts/screenshots.sh NAME OUTDIR [DPI...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
name=${1:?usage: screenshots.sh NAME OUTDIR [DPI...]}
out=$(realpath -m "${2:?usage: screenshots.sh NAME OUTDIR [DPI...]}")
shift 2
script="$root/scripts/${name}_screenshots.py"
[ -f "$script" ] || { echo "no screenshot script $script" >&2; exit 1; }
build="$root/build/windows"
[ -f "$build/stage/VarnelQuimbar.exe" ] || { echo "build the Windows preset first" >&2; exit 1; }

if [ -z "${VQ_SESSION_DIR:-}" ]; then
  exec "$root/scripts/wine-session.sh" "$0" "$name" "$out" "$@"
fi
VQ_STAGE="$build/stage" VQ_TESTTOOLS="$build/testtools" VQ_BUILD="$build" \
  python3 "$script" "$out" "$@"
