#!/bin/sh
# Runs a Windows test program under Wine for CTest. The caller (scripts/wine-session.sh)
# provides WINEPREFIX and DISPLAY; refuse to run without a prefix so that no ~/.wine appears.
if [ -z "$WINEPREFIX" ]; then
  echo "wine-run.sh: WINEPREFIX is not set; run through scripts/wine-session.sh" >&2
  exit 2
fi
exec wine "$@"
