"""Takes screenshots of the tray menu (protection on and paused), the pause
dialog with and without its password row, the paused main window, the
application list dialog with words in it and the about box, at the DPIs asked
for. Run through scripts/dialogs-screenshots.sh, which sets up the Wine
session."""
import time

from shots import Shooter, main
from vqwine import MAIN_WINDOW, VK_DOWN, WM_RBUTTONUP, shown_windows, tray_menu_choose, tray_menu_open, wait_until

APP_TITLE = "Varnel Quimbar"
PROMPT = "VN - Senha"
PAUSE = "Pausar proteção"
APPS = "VN - Bloqueio de Aplicativos"
ABOUT = "Sobre o Varnel"
PASSWORD = "Segredo123"
WM_LBUTTONDBLCLK = "515"


class Dialogos(Shooter):
    PREFIX = "dialogshots"

    def __init__(self, out, dpi):
        super().__init__(out, dpi)
        self.prefix.store_password(PASSWORD)
        self.prefix.seed_rules("adulto", "download", "aplicativos")

    def wait_shown(self, title):
        if not wait_until(lambda: shown_windows(self.prefix, title=title), 10):
            raise RuntimeError("%s did not show" % title)

    def shoot_window(self, name, window):
        self.shoot(name, window)

    def shoot_menu(self, name):
        """The menu as it pops up, its first item lit."""
        self.ui("tray", MAIN_WINDOW, WM_RBUTTONUP)
        if not wait_until(lambda: tray_menu_open(self.prefix), 10):
            raise RuntimeError("no tray menu")
        self.ui("keys", "VN-Menu", VK_DOWN)
        self.shoot(name, "class:#32768")
        self.ui("keys", "VN-Menu", "27")
        wait_until(lambda: not tray_menu_open(self.prefix), 10)

    def password(self):
        self.wait_shown(PROMPT)
        self.ui("type", PROMPT, "101", PASSWORD)
        self.ui("click", PROMPT, "1")

    def run(self):
        self.prefix.start(self.exe)
        if not self.prefix.find_window(APP_TITLE):
            raise RuntimeError("the program did not start")
        time.sleep(1.0)
        self.shoot_menu("menu")

        tray_menu_choose(self.prefix, "Pausar a proteção")
        self.wait_shown(PAUSE)
        self.ui("type", PAUSE, "302", "segredo")
        self.shoot_window("pausa-com-senha", PAUSE)
        self.ui("type", PAUSE, "302", PASSWORD)
        self.ui("keys", PAUSE, "13")
        wait_until(lambda: not shown_windows(self.prefix, title=PAUSE), 10)
        self.shoot_menu("menu-pausado")

        self.ui("tray", MAIN_WINDOW, WM_LBUTTONDBLCLK)
        self.password()
        wait_until(lambda: shown_windows(self.prefix, cls="VarnelQuimbarMW"), 10)
        self.shoot_window("janela-pausada", MAIN_WINDOW)
        self.ui("press", MAIN_WINDOW, "1601")  # resume, then open the dialog from the open window
        time.sleep(0.5)
        self.ui("press", MAIN_WINDOW, "1601")
        self.wait_shown(PAUSE)
        self.shoot_window("pausa-sem-senha", PAUSE)
        self.ui("keys", PAUSE, "27")
        wait_until(lambda: not shown_windows(self.prefix, title=PAUSE), 10)

        tray_menu_choose(self.prefix, "Aplicativos")
        self.wait_shown(APPS)
        for word in (" Jogos ", "Paciência", "jogo de cartas"):
            self.ui("type", APPS, "202", word)
            self.ui("keys", APPS, "13")
            time.sleep(0.3)
        self.shoot_window("aplicativos", APPS)
        self.ui("keys", APPS, "27")
        wait_until(lambda: not shown_windows(self.prefix, title=APPS), 10)

        tray_menu_choose(self.prefix, "Sobre o programa...")
        self.wait_shown(ABOUT)
        self.shoot_window("sobre", ABOUT)


if __name__ == "__main__":
    main(Dialogos, [96, 120, 144])
