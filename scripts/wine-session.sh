#!/usr/bin/env bash
# Runs a command inside a private Wine session: its own prefix, its own HOME, a
# private Xvfb (unless VQ_USE_DISPLAY=1 and DISPLAY is set) and a persistent
# wineserver. Whatever happens, it stops only what it started.
#
#   scripts/wine-session.sh COMMAND [ARGS...]
#
# The command sees WINEPREFIX (booted, server running), VQ_BASE_PREFIX (a stopped,
# booted copy that end-to-end tests copy for themselves), DISPLAY and HOME.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh"

work=$(mktemp -d /tmp/vq-wine.XXXXXX)
xvfb_pid=""
cleanup() {
  set +e
  if [ -n "${WINEPREFIX:-}" ]; then WINEPREFIX="$WINEPREFIX" wineserver -k >/dev/null 2>&1; fi
  # End-to-end tests start servers in copies below $work; stop those too.
  for p in "$work"/prefix-*; do
    [ -d "$p" ] && WINEPREFIX="$p" wineserver -k >/dev/null 2>&1
  done
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; fi
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

export HOME="$work/home"
mkdir -p "$HOME"

if [ "${VQ_USE_DISPLAY:-0}" = 1 ] && [ -n "${DISPLAY:-}" ]; then
  :
else
  exec 3<> "$work/displayfd"
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 1 100); do
    num=$(head -n1 "$work/displayfd" 2>/dev/null || true)
    [ -n "$num" ] && break
    sleep 0.1
  done
  [ -n "${num:-}" ] || { echo "wine-session: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$num"
fi

export VQ_BASE_PREFIX="$work/base"
vq_prefix_init "$VQ_BASE_PREFIX"
export WINEPREFIX="$work/prefix-main"
cp -a "$VQ_BASE_PREFIX" "$WINEPREFIX"
WINEPREFIX="$WINEPREFIX" wineserver -p >/dev/null 2>&1
# Starts the services; if Wine never gets it going, the first program does.
timeout 900 wineboot >/dev/null 2>&1 </dev/null || true
export VQ_SESSION_DIR="$work"
# The end-to-end harness counts its Wine starts here (tests/e2e/vqlaunch.py).
export VQ_WINE_STARTS="$work/wine-starts.log"

set +e
"$@"
rc=$?
if [ -s "$VQ_WINE_STARTS" ]; then
  echo "wine-session: the tests' harness made $(grep -c '^start ' "$VQ_WINE_STARTS") Wine starts," \
       "$(grep -c '^retry ' "$VQ_WINE_STARTS") of which never happened and were started again"
  grep '^retry ' "$VQ_WINE_STARTS" | sed 's/^/  /' || true
fi
exit $rc
