#!/usr/bin/env bash
# Screenshots of the configuration window's four pages, the keyword panel on
# both tabs, the history panel on both pages, a help link under the pointer and
# the window paused with and without the keyword panel over it, under Wine
# (private Xvfb session), at 96 dpi or the DPIs given. For each: the window with
# a margin, OUTDIR/NAME-DPI.png. Builds the program and the test tools first.
#
#   scripts/panels-screenshots.sh OUTDIR [DPI...]
exec "$(dirname "$0")/screenshots.sh" panels "$@"
