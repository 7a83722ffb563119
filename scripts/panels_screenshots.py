"""Takes screenshots of the configuration window's pages and overlay panels.
Run through scripts/panels-screenshots.sh, which sets up the Wine session."""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from vqwine import Prefix, wait_until  # noqa: E402

MAIN = "class:VarnelQuimbarMW"
APP_TITLE = "Varnel Quimbar"
DATA = "C:\\ProgramData\\Config"
TAB0, BAR0, LABEL_EX0 = 1100, 1200, 1400
COMMAND15, COMMAND12, LABEL6 = "1431", "1512", "1513"
KEYWORDS = "[LB]\r\n1=notícias\r\n2=previsão do tempo\r\n3=escola\r\nqt=3\r\n" \
           "[BL]\r\n1=jogos de azar\r\n2=apostas\r\n3=proibido\r\nqt=3\r\n"
HISTORY = "B:fotos da morena - google chrome\r\nB:[resolvido] fotos - opera\r\nB:apostas online - google chrome\r\n" \
          "L:notícias do dia - google chrome\r\nL:previsão do tempo em são paulo - opera\r\nL:escola - google chrome\r\n"


class Shooter:
    def __init__(self, out, dpi):
        self.out, self.dpi = out, dpi
        self.prefix = Prefix("panelshots%d" % dpi)
        self.prefix.reg_import('REGEDIT4\n\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n'
                               '"LogPixels"=dword:%08x\n' % dpi)
        self.prefix.write_file(DATA + "\\personal.idx", KEYWORDS)
        self.prefix.write_file(DATA + "\\mw_historico.dat", HISTORY)
        self.exe = self.prefix.install()

    def ui(self, *args):
        rc, out = self.prefix.run(self.prefix.tool("vq_ui"), *[str(a) for a in args])
        if rc != 0:
            raise RuntimeError("vq_ui %s failed" % " ".join(str(a) for a in args))
        return out.strip()

    def shown(self, window):
        for line in self.prefix.windows():
            parts = line.rstrip("\r").split(" ", 3)
            if len(parts) == 4 and parts[2] == "1":
                cls, title = parts[3].split("|", 1)
                if window in (title, "class:" + cls):
                    return True
        return False

    def shoot(self, name, window=MAIN):
        time.sleep(0.6)  # let the window finish painting
        left, top, right, bottom = (int(v) for v in self.ui("rect", window).split())
        full = os.path.join(self.out, "%s-%d-screen.png" % (name, self.dpi))
        crop = os.path.join(self.out, "%s-%d.png" % (name, self.dpi))
        subprocess.run(["import", "-display", os.environ["DISPLAY"], "-window", "root", full], check=True)
        m = 12
        subprocess.run(["/usr/bin/convert", full, "-crop",
                        "%dx%d+%d+%d" % (right - left + 2 * m, bottom - top + 2 * m, max(left - m, 0),
                                         max(top - m, 0)), "+repage", crop], check=True)
        os.unlink(full)
        print("%s -> %s" % (name, crop))

    def run(self):
        self.prefix.start(self.exe)
        if not self.prefix.find_window(APP_TITLE):
            raise RuntimeError("the program did not start")
        if not wait_until(lambda: self.shown(MAIN), 15):
            raise RuntimeError("the settings window did not open")
        for page, name in enumerate(("bloqueio", "opcoes", "senha", "sobre")):
            self.ui("click", MAIN, TAB0 + page)
            self.shoot("pagina-%s" % name)
        self.ui("click", MAIN, BAR0 + 1)
        self.ui("click", MAIN, LABEL_EX0 + 1)
        self.shoot("excecoes-liberar")
        self.ui("click", MAIN, LABEL_EX0 + 2)
        self.shoot("excecoes-bloquear")
        self.ui("click", MAIN, COMMAND15)
        self.ui("click", MAIN, BAR0 + 3)
        self.shoot("historico-liberar")
        # The help link under the pointer: light blue and underlined.
        x, y = self.ui("point", MAIN, LABEL6).split()
        subprocess.run(["xdotool", "mousemove", str(int(x) - 3), y, "sleep", "0.2", "mousemove", x, y],
                       env=self.prefix.env, check=True)
        self.shoot("link-sob-o-ponteiro")
        subprocess.run(["xdotool", "mousemove", "5", "5"], env=self.prefix.env, check=True)
        self.ui("click", MAIN, COMMAND12)
        self.ui("click", MAIN, BAR0 + 2)
        self.shoot("historico-bloquear")

    def close(self):
        self.prefix.close()


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for dpi in [int(d) for d in sys.argv[2:]] or [96]:
        s = Shooter(out, dpi)
        try:
            s.run()
        finally:
            s.close()


if __name__ == "__main__":
    main()
