#!/usr/bin/env bash
# Screenshots of the tray menu (protection on and paused), the pause dialog with
# and without its password row, the paused main window, the application list
# dialog and the about box under Wine (private Xvfb session), at 96, 120 and 144
# dpi or the DPIs given. For each: OUTDIR/NAME-DPI.png (the window with a
# margin) and OUTDIR/NAME-DPI-screen.png (the whole 1024x768 desktop). Builds
# the program and the test tools first.
#
#   scripts/dialogs-screenshots.sh OUTDIR [DPI...]
exec "$(dirname "$0")/screenshots.sh" dialogs "$@"
