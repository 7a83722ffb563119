"""Takes screenshots of the settings window's three pages, the new-password
notice and the password prompt at the DPIs asked for. Run through
scripts/settings-screenshots.sh, which sets up the Wine session."""
import time

from shots import Shooter, main
from vqwine import wait_until

MAIN = "class:VarnelQuimbarMW"
PROMPT = "VN - Senha"
NOTICE = "class:VarnelQuimbarAtencao"
APP_TITLE = "Varnel Quimbar"
TEXT2, TEXT3, APPLY, OK = "1152", "1153", "1013", "1014"
NOTICE_LABEL, NOTICE_CLOSE = "103", "1"
WM_LBUTTONDBLCLK = "515"
PASSWORD = "Segredo#12"


class Configuracoes(Shooter):
    PREFIX = "shots"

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


if __name__ == "__main__":
    main(Configuracoes, [96, 120, 144])
