"""The tray icon's menu chosen with real keys: the about box (with a title bar,
the version, the tray ignoring clicks meanwhile), the help file, "Sair", which
asks for the password whether the window is shown or not, and the right-click
that brings a covered settings window back in front. Each test has a fresh
prefix with a stored password."""
import time
import unittest

from vqwine import (MAIN_WINDOW, WM_RBUTTONUP, Prefix, TestWindows, real_click, shown_windows, tray_menu_choose,
                    tray_menu_open, ui, wait_until)

APP_TITLE = "Varnel Quimbar"
ABOUT = "Sobre o Varnel"
PROMPT = "VN - Senha"
PASSWORD = "Segredo123"
HELP_TITLE = "Ajuda do Varnel Quimbar"
HISTORY = "C:\\ProgramData\\Config\\mw_historico.dat"
WM_LBUTTONDBLCLK = "515"
WS_CAPTION = 0x00C00000
LBLSOFTWARE = "401"
PICEXCECOES, COMMAND15 = "1400", "1431"
BLOCKED_PAGE = "fotos da morena - google chrome"
MAIN_CLASS = "VarnelQuimbarMW"
OTHER_CLASS = "OutroPrograma"
VK_ESCAPE = "27"


class TrayMenuCase(unittest.TestCase):
    def setUp(self):
        self.prefix = Prefix("traymenu")
        self.addCleanup(self.prefix.close)
        self.exe = self.prefix.install()
        self.prefix.store_password(PASSWORD)
        self.prefix.seed_rules("adulto")
        self.proc = self.prefix.start(self.exe)
        self.assertIsNotNone(self.prefix.find_window(APP_TITLE), "the program did not start")

    def ui(self, *args):
        return ui(self.prefix, *args)

    def prompt_shown(self):
        return bool(shown_windows(self.prefix, title=PROMPT))

    def answer_prompt(self, password):
        self.assertTrue(wait_until(self.prompt_shown, 10), "no prompt")
        self.ui("type", PROMPT, "101", password)
        self.ui("click", PROMPT, "1")


class AboutAndHelp(TrayMenuCase):
    def test_about_box_has_a_title_bar_and_the_version_and_the_tray_waits_for_it(self):
        tray_menu_choose(self.prefix, "Sobre o programa...")
        self.assertTrue(wait_until(lambda: shown_windows(self.prefix, title=ABOUT), 10), "no about box")
        style = self.ui("style", ABOUT)
        self.assertIsNotNone(style, "no about box")
        self.assertEqual(int(style.split()[0], 16) & WS_CAPTION, WS_CAPTION, "no title bar")
        self.assertEqual((self.ui("text", ABOUT, LBLSOFTWARE) or "").strip(), "v 1.0")

        self.ui("tray", MAIN_WINDOW, WM_LBUTTONDBLCLK)
        time.sleep(1.5)
        self.assertFalse(self.prompt_shown(), "the tray answered while the about box was open")

        real_click(self.prefix, ABOUT, "1")
        self.assertTrue(wait_until(lambda: not shown_windows(self.prefix, title=ABOUT), 10))
        self.ui("tray", MAIN_WINDOW, WM_LBUTTONDBLCLK)
        self.assertTrue(wait_until(self.prompt_shown, 10), "the tray stayed deaf after the about box")

    def test_exibir_ajuda_opens_the_help_file(self):
        tray_menu_choose(self.prefix, "Exibir Ajuda")
        self.assertTrue(wait_until(lambda: shown_windows(self.prefix, cls="HH Parent", title=HELP_TITLE), 20),
                        "no help window")
        self.assertFalse(self.prompt_shown())


class WithTheWindowShown(TrayMenuCase):
    def test_excecoes_opens_the_keyword_panel_inside_the_window_without_a_prompt(self):
        self.ui("tray", MAIN_WINDOW, WM_LBUTTONDBLCLK)
        self.answer_prompt(PASSWORD)
        self.assertTrue(wait_until(lambda: shown_windows(self.prefix, cls="VarnelQuimbarMW"), 10))
        self.assertTrue(wait_until(lambda: not self.prompt_shown(), 10))

        tray_menu_choose(self.prefix, "Exceções")
        panel = lambda: (self.ui("state", MAIN_WINDOW, PICEXCECOES) or "").split()[1:2] == ["1"]
        self.assertTrue(wait_until(panel, 10), "the keyword panel did not show")
        self.assertFalse(self.prompt_shown(), "a prompt inside the open window")
        self.assertEqual((self.ui("text", MAIN_WINDOW, COMMAND15) or "").rstrip("\r\n"), "&OK ")

    def above(self, upper_class, lower_class):
        """Whether the first shown window of one class lies above the first of the
        other in the z-order."""
        classes = [line.rstrip("\r").split(" ", 3)[3].split("|", 1)[0] for line in shown_windows(self.prefix)]
        return (upper_class in classes and lower_class in classes
                and classes.index(upper_class) < classes.index(lower_class))

    def test_a_right_click_brings_the_covered_window_to_the_front(self):
        self.ui("tray", MAIN_WINDOW, WM_LBUTTONDBLCLK)
        self.answer_prompt(PASSWORD)
        self.assertTrue(wait_until(lambda: shown_windows(self.prefix, cls=MAIN_CLASS), 10))
        TestWindows(self.prefix, [OTHER_CLASS + "|lista de compras"])
        self.assertTrue(wait_until(lambda: self.above(OTHER_CLASS, MAIN_CLASS), 10),
                        "the other program's window did not cover the settings window")

        self.ui("tray", MAIN_WINDOW, WM_RBUTTONUP)
        self.assertTrue(wait_until(lambda: tray_menu_open(self.prefix), 10), "the tray menu did not open")
        self.assertTrue(wait_until(lambda: self.above(MAIN_CLASS, OTHER_CLASS), 10),
                        "the settings window stayed covered")
        self.ui("keys", "VN-Menu", VK_ESCAPE)
        self.assertTrue(wait_until(lambda: not tray_menu_open(self.prefix), 10), "Esc left the menu open")
        self.assertTrue(self.above(MAIN_CLASS, OTHER_CLASS), "the settings window went behind again")


class Sair(TrayMenuCase):
    def test_a_wrong_password_keeps_it_running_the_right_one_ends_it_with_its_exit_steps(self):
        wins = TestWindows(self.prefix, ["Chrome_WidgetWin_1|" + BLOCKED_PAGE])
        self.assertTrue(wait_until(lambda: wins.received("DESTROYED", BLOCKED_PAGE), 10))

        tray_menu_choose(self.prefix, "Sair")
        self.answer_prompt("errada")
        self.assertTrue(wait_until(lambda: shown_windows(self.prefix, cls="#32770"), 10), "no wrong-password message")
        self.ui("keys", "Aviso", "13")
        self.assertTrue(wait_until(lambda: not shown_windows(self.prefix, cls="#32770"), 10))
        self.ui("keys", PROMPT, "27")
        self.assertTrue(wait_until(lambda: not self.prompt_shown(), 10))
        time.sleep(1.0)
        self.assertIsNone(self.proc.poll(), "a wrong password ended the program")

        tray_menu_choose(self.prefix, "Sair")
        self.answer_prompt(PASSWORD)
        self.assertEqual(self.proc.wait(timeout=15), 1)
        data = self.prefix.read_file(HISTORY)
        self.assertIsNotNone(data, "no history file")
        self.assertIn(b"B:" + BLOCKED_PAGE.encode("cp1252"), data)


if __name__ == "__main__":
    unittest.main()
