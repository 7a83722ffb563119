#!/usr/bin/env bash
# Shows the set of progress bars (tests/tools/conjunto_progresso.h) through the
# real control under Wine (private Xvfb session) and takes a screenshot of its
# window, plus a 2x close-up (OUT-zoom.png). Builds the demo program first.
#
#   scripts/progress-screenshot.sh OUT.png
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:?usage: progress-screenshot.sh OUT.png}")
demo="$root/build/windows/testtools/vq_progressdemo.exe"

if [ -z "${VQ_SESSION_DIR:-}" ]; then
  "$root/scripts/build-windows.sh" vq_progressdemo
  exec "$root/scripts/wine-session.sh" "$0" "$out"
fi
[ -f "$demo" ] || { echo "vq_progressdemo.exe is missing: scripts/build-windows.sh vq_progressdemo" >&2; exit 1; }

log="$VQ_SESSION_DIR/progressdemo.log"
wine "$demo" show 8000 >"$log" 2>&1 &
pid=$!
for _ in $(seq 1 200); do
  grep -qE '^RECT ' "$log" && break
  sleep 0.05
done
sleep 1  # let the window manager of the virtual desktop finish painting
read -r left top right bottom < <(tr -d '\r' <"$log" | grep -E '^RECT ' | head -n1 | awk '{print $2, $3, $4, $5}')
import -display "$DISPLAY" -window root "$VQ_SESSION_DIR/screen.png"
/usr/bin/convert "$VQ_SESSION_DIR/screen.png" -crop "$((right - left))x$((bottom - top))+${left}+${top}" +repage "$out"
/usr/bin/convert "$out" -scale 200% "${out%.png}-zoom.png"
wait "$pid" || true
echo "screenshot: $out (close-up: ${out%.png}-zoom.png)"
