#!/usr/bin/env bash
# Screenshots of the configuration window's four pages, the keyword panel on
# both tabs, the history panel on both pages and a help link under the pointer,
# under Wine (private Xvfb session), at 96 dpi or the DPIs given. For each: the
# window with a margin, OUTDIR/NAME-DPI.png. Needs the Windows build.
#
#   scripts/panels-screenshots.sh OUTDIR [DPI...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:?usage: panels-screenshots.sh OUTDIR [DPI...]}")
shift
build="$root/build/windows"
[ -f "$build/stage/VarnelQuimbar.exe" ] || { echo "build the Windows preset first" >&2; exit 1; }

if [ -z "${VQ_SESSION_DIR:-}" ]; then
  exec "$root/scripts/wine-session.sh" "$0" "$out" "$@"
fi
VQ_STAGE="$build/stage" VQ_TESTTOOLS="$build/testtools" VQ_BUILD="$build" \
  python3 "$root/scripts/panels_screenshots.py" "$out" "$@"
