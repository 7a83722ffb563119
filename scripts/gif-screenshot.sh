#!/usr/bin/env bash
# Shows the animated GIF control in its test host under Wine (private Xvfb
# session) and takes a screenshot of the whole screen mid-animation, plus a 2x
# close-up of the host window (OUT-zoom.png). Builds the test host first.
#
#   scripts/gif-screenshot.sh OUT.png
#
# The animation: eight frames of a coloured block going round a ring, over
# see-through pixels that show the control's button-face background, drawn
# three times its size (Stretch 1 in a 96 x 96 control).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:?usage: gif-screenshot.sh OUT.png}")
gifhost="$root/build/windows/testtools/vq_gifhost.exe"

if [ -z "${VQ_SESSION_DIR:-}" ]; then
  "$root/scripts/build-windows.sh" vq_gifhost
  exec "$root/scripts/wine-session.sh" "$0" "$out"
fi
[ -f "$gifhost" ] || { echo "vq_gifhost.exe is missing: scripts/build-windows.sh vq_gifhost" >&2; exit 1; }

gif="$VQ_SESSION_DIR/ring.gif"
log="$VQ_SESSION_DIR/gifhost.log"
PYTHONPATH="$root/tests/gif" python3 - "$gif" <<'PY'
import math, sys
from gifwriter import Writer
colours = [(230, 60, 60), (240, 160, 40), (230, 220, 60), (80, 190, 80),
           (60, 170, 220), (70, 90, 220), (160, 80, 210), (220, 80, 160), (40, 40, 40), (255, 255, 255)]
w = Writer(32, 32, colours)
w.loop(0)
for k in range(8):
    pixels = [9] * (32 * 32)  # see-through
    for y in range(32):
        for x in range(32):
            if 11 <= math.hypot(x - 15.5, y - 15.5) <= 14:
                pixels[y * 32 + x] = 8  # the ring
    cx = 15.5 + 12.5 * math.cos(k * math.pi / 4)
    cy = 15.5 + 12.5 * math.sin(k * math.pi / 4)
    for y in range(32):
        for x in range(32):
            if abs(x - cx) <= 4 and abs(y - cy) <= 4:
                pixels[y * 32 + x] = k
    w.control(2, 25, transparent=9)
    w.image(0, 0, 32, 32, pixels)
open(sys.argv[1], "wb").write(w.bytes())
PY

wine "$gifhost" --log "Z:${log//\//\\}" --file "Z:${gif//\//\\}" --size 96 96 --seconds 6 >/dev/null 2>&1 &
pid=$!
for _ in $(seq 1 200); do
  grep -q ' READY ' "$log" 2>/dev/null && break
  sleep 0.05
done
sleep 1.1  # a few frames into the animation
import -display "$DISPLAY" -window root "$out"
read -r left top right bottom < <(grep ' READY ' "$log" | head -n1 | awk '{print $3, $4, $5, $6}')
/usr/bin/convert "$out" -crop "$((right - left + 60))x$((bottom - top + 80))+$((left - 30))+$((top - 60))" \
  +repage -scale 200% "${out%.png}-zoom.png"
wait "$pid" || true
echo "screenshot: $out (close-up: ${out%.png}-zoom.png)"
