#!/usr/bin/env bash
# Screenshots of the settings window's pages ("Bloqueio", "Opções", "Senha"),
# the new-password notice and the password prompt under Wine (private Xvfb
# session), at 96, 120 and 144 dpi or the DPIs given. For each window and DPI:
# OUTDIR/NAME-DPI.png (the window with a margin) and OUTDIR/NAME-DPI-screen.png
# (the whole 1024x768 desktop). Builds the program and the test tools first.
#
#   scripts/settings-screenshots.sh OUTDIR [DPI...]
exec "$(dirname "$0")/screenshots.sh" settings "$@"
