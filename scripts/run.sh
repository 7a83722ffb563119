#!/usr/bin/env bash
# Installs what is missing, builds the Windows program (only what it needs: the
# exe, its site database and its help file, not the tests) and starts it under
# Wine, installed in a Wine prefix of its own (build/run-prefix) as an installer
# would place it. Uses your display when there is one; otherwise a private Xvfb
# with Wine's virtual desktop, and prints how to take a screenshot. On a machine
# without a sound device Wine's audio drivers are switched off, so the block
# sound is silent instead of filling the terminal with ALSA errors.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
if [ "${VQ_SKIP_SETUP:-0}" != 1 ]; then scripts/setup.sh; fi
echo "Building VarnelQuimbar.exe, its site database and its help file (build/windows)..."
scripts/build-windows.sh VarnelQuimbar vq_site_database vq_help
. scripts/wine-env.sh
export WINEPREFIX="$root/build/run-prefix"
export HOME="$root/build/run-home"
mkdir -p "$HOME"

xvfb_pid=""
cleanup() {
  WINEPREFIX="$WINEPREFIX" wineserver -k >/dev/null 2>&1 || true
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
}
trap cleanup EXIT INT TERM
if [ -z "${DISPLAY:-}" ]; then
  exec 3<> "$root/build/run-displayfd"
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 1 100); do
    num=$(head -n1 "$root/build/run-displayfd" 2>/dev/null || true)
    [ -n "$num" ] && break
    sleep 0.1
  done
  export DISPLAY=":$num"
  echo "No display: running on a private Xvfb at $DISPLAY."
  echo "Screenshot: import -display $DISPLAY -window root shot.png"
fi
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "First run: making the Wine prefix $WINEPREFIX (about 20 s)."
  vq_prefix_init "$WINEPREFIX" verbose
fi

# A sound device is an ALSA playback device or a PulseAudio (or PipeWire) server.
sound_device() {
  compgen -G "/dev/snd/pcmC*p" >/dev/null && return 0
  [ -n "${PULSE_SERVER:-}" ] && return 0
  [ -S "${XDG_RUNTIME_DIR:-/run/user/$(id -u)}/pulse/native" ] && return 0
  return 1
}
if ! sound_device; then
  echo "No sound device: Wine's audio is off for this run (the block sound stays silent)."
  export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winealsa.drv,winepulse.drv=d"
fi

echo "Installing the program into C:\\Program Files\\Varnel Quimbar and the site database into the 32-bit system folder."
app="$WINEPREFIX/drive_c/Program Files/Varnel Quimbar"
mkdir -p "$app"
cp build/windows/stage/* "$app/"
mkdir -p "$WINEPREFIX/drive_c/windows/syswow64"
cp -f build/windows/stage/user_01.dat "$WINEPREFIX/drive_c/windows/syswow64/user_01.dat"
echo "Starting Varnel Quimbar (Ctrl+C ends the session)."
WINEPREFIX="$WINEPREFIX" wine "C:\\Program Files\\Varnel Quimbar\\VarnelQuimbar.exe" "$@" || true
