#!/usr/bin/env bash
# Screenshots of the tray menu (protection on and paused), the pause dialog with
# and without its password row, the paused main window, the application list
# dialog and the about box under Wine (private Xvfb session), at 96, 120 and 144
# dpi or the DPIs given. For each: OUTDIR/NAME-DPI.png (the window with a
# margin) and OUTDIR/NAME-DPI-screen.png (the whole 1024x768 desktop). Needs the
# Windows build.
#
#   scripts/dialogs-screenshots.sh OUTDIR [DPI...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:?usage: dialogs-screenshots.sh OUTDIR [DPI...]}")
shift
build="$root/build/windows"
[ -f "$build/stage/VarnelQuimbar.exe" ] || { echo "build the Windows preset first" >&2; exit 1; }

if [ -z "${VQ_SESSION_DIR:-}" ]; then
  exec "$root/scripts/wine-session.sh" "$0" "$out" "$@"
fi
VQ_STAGE="$build/stage" VQ_TESTTOOLS="$build/testtools" VQ_BUILD="$build" \
  python3 "$root/scripts/dialogs_screenshots.py" "$out" "$@"
