"""Takes screenshots of the settings window's three pages, the new-password
notice and the password prompt at the DPIs asked for. Run through
scripts/settings-screenshots.sh, which sets up the Wine session."""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from vqwine import Prefix, wait_until  # noqa: E402

MAIN = "class:VarnelQuimbarMW"
PROMPT = "VN - Senha"
NOTICE = "class:VarnelQuimbarAtencao"
APP_TITLE = "Varnel Quimbar"
TEXT2, TEXT3, APPLY, OK = "1152", "1153", "1013", "1014"
NOTICE_LABEL, NOTICE_CLOSE = "103", "1"
WM_LBUTTONDBLCLK = "515"
PASSWORD = "Segredo#12"


class Shooter:
    def __init__(self, out, dpi):
        self.out, self.dpi = out, dpi
        self.prefix = Prefix("shots%d" % dpi)
        self.prefix.reg_import('REGEDIT4\n\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n'
                               '"LogPixels"=dword:%08x\n' % dpi)
        self.exe = self.prefix.install()

    def ui(self, *args):
        rc, out = self.prefix.run(self.prefix.tool("vq_ui"), *args)
        if rc != 0:
            raise RuntimeError("vq_ui %s failed" % " ".join(args))
        return out.strip()

    def shown(self, window):
        """Whether a visible top-level window has this title (or "class:NAME")."""
        for line in self.prefix.windows():
            parts = line.rstrip("\r").split(" ", 3)
            if len(parts) == 4 and parts[2] == "1":
                cls, title = parts[3].split("|", 1)
                if window in (title, "class:" + cls):
                    return True
        return False

    def shoot(self, name, window):
        time.sleep(0.6)  # let the window finish painting
        left, top, right, bottom = (int(v) for v in self.ui("rect", window).split())
        full = os.path.join(self.out, "%s-%d-screen.png" % (name, self.dpi))
        crop = os.path.join(self.out, "%s-%d.png" % (name, self.dpi))
        subprocess.run(["import", "-display", os.environ["DISPLAY"], "-window", "root", full], check=True)
        m = 12  # a margin around the window shows its border and whether it is cut
        subprocess.run(["/usr/bin/convert", full, "-crop",
                        "%dx%d+%d+%d" % (right - left + 2 * m, bottom - top + 2 * m, max(left - m, 0),
                                         max(top - m, 0)), "+repage", crop], check=True)
        print("%s: window %d %d %d %d -> %s" % (name, left, top, right, bottom, crop))

    def run(self):
        self.prefix.start(self.exe)
        if not self.prefix.find_window(APP_TITLE):
            raise RuntimeError("the program did not start")
        # No password yet: the window opens on its blocking page.
        if not wait_until(lambda: self.shown(MAIN), 15):
            raise RuntimeError("the settings window did not open")
        self.shoot("bloqueio", MAIN)
        self.ui("clicktext", MAIN, "Opções")
        self.shoot("opcoes", MAIN)
        self.ui("clicktext", MAIN, "Senha")
        self.ui("type", MAIN, TEXT3, PASSWORD)
        self.shoot("senha", MAIN)
        self.ui("type", MAIN, TEXT2, PASSWORD)
        self.ui("click", MAIN, APPLY)
        if not wait_until(lambda: self.shown(NOTICE), 10):
            raise RuntimeError("no notice")
        self.shoot("atencao", NOTICE)
        self.ui("press", NOTICE, NOTICE_LABEL)
        time.sleep(0.3)
        self.ui("click", NOTICE, NOTICE_CLOSE)
        wait_until(lambda: not self.shown(NOTICE), 5)
        self.ui("click", MAIN, OK)
        # The tray's double-click, again until the hidden window has settled.
        for _ in range(10):
            self.ui("tray", MAIN, WM_LBUTTONDBLCLK)
            if wait_until(lambda: self.shown(PROMPT), 2):
                break
        else:
            raise RuntimeError("no prompt")
        self.ui("type", PROMPT, "101", "segredo")
        self.shoot("prompt", PROMPT)

    def close(self):
        self.prefix.close()


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for dpi in [int(d) for d in sys.argv[2:]] or [96, 120, 144]:
        s = Shooter(out, dpi)
        try:
            s.run()
        finally:
            s.close()


if __name__ == "__main__":
    main()
