#!/usr/bin/env bash
# Runs one of the screenshot scripts (scripts/NAME_screenshots.py) inside a
# private Wine session with its own Xvfb; settings-, panels- and
# dialogs-screenshots.sh call it. It first builds what it drives: the program
# and the test tools (scripts/run.sh builds only the program).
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
targets=(VarnelQuimbar vq_site_database vq_help vq_test_tools)

if [ -z "${VQ_SESSION_DIR:-}" ]; then
  "$root/scripts/build-windows.sh" "${targets[@]}"
  exec "$root/scripts/wine-session.sh" "$0" "$name" "$out" "$@"
fi
# Started inside a Wine session of the caller's own: nothing was built here.
if [ ! -f "$build/stage/VarnelQuimbar.exe" ] || ! compgen -G "$build/testtools/*.exe" >/dev/null; then
  echo "the program or the test tools are missing: scripts/build-windows.sh ${targets[*]}" >&2
  exit 1
fi
VQ_STAGE="$build/stage" VQ_TESTTOOLS="$build/testtools" VQ_BUILD="$build" \
  python3 "$script" "$out" "$@"
