"""Takes screenshots of the configuration window's pages and overlay panels.
Run through scripts/panels-screenshots.sh, which sets up the Wine session."""
import subprocess

from shots import Shooter, main
from vqwine import shown_windows, wait_until

MAIN = "class:VarnelQuimbarMW"
APP_TITLE = "Varnel Quimbar"
PAUSE = "Pausar proteção"
IMGP = "1601"
DATA = "C:\\ProgramData\\Config"
TAB0, BAR0, LABEL_EX0 = 1100, 1200, 1400
COMMAND15, COMMAND12, LABEL6 = "1431", "1512", "1513"
KEYWORDS = "[LB]\r\n1=notícias\r\n2=previsão do tempo\r\n3=escola\r\nqt=3\r\n" \
           "[BL]\r\n1=jogos de azar\r\n2=apostas\r\n3=proibido\r\nqt=3\r\n"
HISTORY = "B:fotos da morena - google chrome\r\nB:[resolvido] fotos - opera\r\nB:apostas online - google chrome\r\n" \
          "L:notícias do dia - google chrome\r\nL:previsão do tempo em são paulo - opera\r\nL:escola - google chrome\r\n"


class Paineis(Shooter):
    PREFIX = "panelshots"
    KEEP_SCREEN = False

    def __init__(self, out, dpi):
        super().__init__(out, dpi)
        self.prefix.write_file(DATA + "\\personal.idx", KEYWORDS)
        self.prefix.write_file(DATA + "\\mw_historico.dat", HISTORY)

    def shoot(self, name, window=MAIN, rect=None):
        super().shoot(name, window, rect)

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
        # Paused, the keyword panel open: the panel stands in front of the pause
        # controls, the remaining time that changes every second among them.
        self.ui("click", MAIN, COMMAND12)
        self.ui("press", MAIN, IMGP)
        if not wait_until(lambda: shown_windows(self.prefix, title=PAUSE), 10):
            raise RuntimeError("no pause dialog")
        self.ui("keys", PAUSE, "13")
        if not wait_until(lambda: not shown_windows(self.prefix, title=PAUSE), 10):
            raise RuntimeError("the pause dialog stayed")
        self.shoot("pagina-em-pausa")
        self.ui("click", MAIN, BAR0 + 1)
        self.shoot("excecoes-em-pausa")


if __name__ == "__main__":
    main(Paineis, [96])
