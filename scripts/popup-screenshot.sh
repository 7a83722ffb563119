#!/usr/bin/env bash
# Shows one alert pop-up under Wine (private Xvfb session) and takes a
# screenshot of the whole screen while it stands in place, plus a 2x close-up of
# the pop-up beside it (OUT-zoom.png). Builds the demo program first.
#
#   scripts/popup-screenshot.sh OUT.png ["ALERT TEXT"]
#
# "\r" in the text stands for a carriage return.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:?usage: popup-screenshot.sh OUT.png [TEXT]}")
text=${2:-"Bloqueio de Conteúdo não permitido"}
demo="$root/build/windows/testtools/vq_popupdemo.exe"

if [ -z "${VQ_SESSION_DIR:-}" ]; then
  "$root/scripts/build-windows.sh" vq_popupdemo
  exec "$root/scripts/wine-session.sh" "$0" "$out" "$text"
fi
[ -f "$demo" ] || { echo "vq_popupdemo.exe is missing: scripts/build-windows.sh vq_popupdemo" >&2; exit 1; }

log="${VQ_POPUP_LOG:-$VQ_SESSION_DIR/popupdemo.log}"
wine "$demo" show "$text" 3000 >"$log" 2>&1 &
pid=$!
# Wait until the pop-up has risen and turned topmost, then shoot.
for _ in $(seq 1 200); do
  grep -qE '^RECT [0-9]+ [0-9A-Fa-f]+ -?[0-9]+ -?[0-9]+ -?[0-9]+ -?[0-9]+ 1 1[[:space:]]*$' "$log" && break
  sleep 0.05
done
import -display "$DISPLAY" -window root "$out"
read -r left top right bottom < <(grep -E ' 1 1[[:space:]]*$' "$log" | head -n1 | awk '{print $4, $5, $6, $7}')
/usr/bin/convert "$out" -crop "$((right - left + 40))x$((bottom - top + 40))+$((left - 20))+$((top - 20))" \
  +repage -scale 200% "${out%.png}-zoom.png"
wait "$pid" || true
echo "screenshot: $out (close-up: ${out%.png}-zoom.png)"
