"""What the screenshot scripts share: a Wine prefix at a given DPI with the
program installed, the vq_ui tool, and a screenshot of one window with a margin
(OUTDIR/NAME-DPI.png, and the whole 1024x768 desktop as NAME-DPI-screen.png
unless the script drops it). Run through scripts/screenshots.sh."""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from vqwine import Prefix, ui, window_shown  # noqa: E402

MARGIN = 12  # around the window: shows its border and whether it is cut


class Shooter:
    """One DPI's run: a subclass names its prefix and fills run()."""
    PREFIX = "shots"
    KEEP_SCREEN = True

    def __init__(self, out, dpi):
        self.out, self.dpi = out, dpi
        self.prefix = Prefix("%s%d" % (self.PREFIX, dpi))
        self.prefix.reg_import('REGEDIT4\n\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n'
                               '"LogPixels"=dword:%08x\n' % dpi)
        self.exe = self.prefix.install()

    def ui(self, *args):
        args = [str(a) for a in args]
        rc, out = ui(self.prefix, *args)
        if rc != 0:
            raise RuntimeError("vq_ui %s failed: %s" % (" ".join(args), self.prefix.said))
        return out.strip()

    def shown(self, window):
        return window_shown(self.prefix, window)

    def shoot(self, name, window=None, rect=None):
        """The window (or the screen rectangle) with a margin."""
        time.sleep(0.6)  # let the window finish painting
        left, top, right, bottom = rect or [int(v) for v in self.ui("rect", window).split()]
        full = os.path.join(self.out, "%s-%d-screen.png" % (name, self.dpi))
        crop = os.path.join(self.out, "%s-%d.png" % (name, self.dpi))
        subprocess.run(["import", "-display", os.environ["DISPLAY"], "-window", "root", full], check=True)
        subprocess.run(["/usr/bin/convert", full, "-crop",
                        "%dx%d+%d+%d" % (right - left + 2 * MARGIN, bottom - top + 2 * MARGIN,
                                         max(left - MARGIN, 0), max(top - MARGIN, 0)), "+repage", crop], check=True)
        if not self.KEEP_SCREEN:
            os.unlink(full)
        print("%s: %d %d %d %d -> %s" % (name, left, top, right, bottom, crop))

    def close(self):
        self.prefix.close()


def main(shooter, default_dpis):
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for dpi in [int(d) for d in sys.argv[2:]] or default_dpis:
        s = shooter(out, dpi)
        try:
            s.run()
        finally:
            s.close()
