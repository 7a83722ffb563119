"""The application list dialog as the administrator uses it: a word typed and
Enter, stored in LA, closes a program with that word in its title at once; the
switch acts at its click and is stored in BA at the OK, and the window's
application box follows it on both roads (modal inside the open window, alone
from the tray while the window stays hidden). Each test has a fresh prefix with
a stored password."""
import time
import unittest

from vqwine import (CONFIG_KEY, MAIN_WINDOW, Prefix, TestWindows, control_state, real_click, shown_windows,
                    tray_menu_choose, ui, wait_until)

APP_TITLE = "Varnel Quimbar"
DIALOG = "VN - Bloqueio de Aplicativos"
DIALOG_CLASS = "VarnelQuimbarAplicativos"
PROMPT = "VN - Senha"
PASSWORD = "Segredo123"
WM_LBUTTONDBLCLK = "515"
CHECK1, TEXT1, COMMAND1, LIST1, COMMAND2, CMDOK = "201", "202", "203", "204", "205", "1"
CHECKAPP, APPLY, WINDOW_OK = "1120", "1013", "1014"
GAME = "Notepad|meus jogos"


class AppListCase(unittest.TestCase):
    def setUp(self):
        self.prefix = Prefix("applist")
        self.addCleanup(self.prefix.close)
        self.exe = self.prefix.install()
        self.prefix.store_password(PASSWORD)
        self.prefix.seed_rules("aplicativos")
        self.prefix.start(self.exe)
        self.assertIsNotNone(self.prefix.find_window(APP_TITLE), "the program did not start")

    def ui(self, *args):
        return ui(self.prefix, *args)

    def state(self, window, control):
        return control_state(self.prefix, window, control)

    def config(self, name):
        return (self.prefix.reg_export(CONFIG_KEY) or {}).get(name)

    def dialog_shown(self):
        return bool(shown_windows(self.prefix, title=DIALOG))

    def main_shown(self):
        return bool(shown_windows(self.prefix, cls="VarnelQuimbarMW"))

    def entries(self):
        items = self.prefix.list_items(DIALOG_CLASS, LIST1)
        self.assertIsNotNone(items, "the application list is not there: %s" % self.prefix.said)
        return [text for _, _, text in items]

    def password(self):
        self.assertTrue(wait_until(lambda: shown_windows(self.prefix, title=PROMPT), 10), "no prompt")
        self.ui("type", PROMPT, "101", PASSWORD)
        self.ui("click", PROMPT, "1")

    def unlock(self):
        self.ui("tray", MAIN_WINDOW, WM_LBUTTONDBLCLK)
        self.password()
        self.assertTrue(wait_until(self.main_shown, 10), "the window did not open")

    def untick_and_ok(self):
        real_click(self.prefix, DIALOG, CHECK1)
        self.assertTrue(wait_until(lambda: self.state(DIALOG, CHECK1)[0] == 0, 5), "the switch did not answer")
        for control in (TEXT1, COMMAND1, LIST1, COMMAND2):
            self.assertEqual(self.state(DIALOG, control)[2], 0, "control %s not greyed" % control)
        real_click(self.prefix, DIALOG, CMDOK)
        self.assertTrue(wait_until(lambda: not self.dialog_shown(), 10), "the dialog stayed")


class InsideTheOpenWindow(AppListCase):
    def test_a_word_closes_its_program_and_the_switch_reaches_the_window(self):
        self.unlock()
        tray_menu_choose(self.prefix, "Aplicativos")
        self.assertTrue(wait_until(self.dialog_shown, 10), "no application list")
        self.assertFalse(shown_windows(self.prefix, title=PROMPT), "a prompt inside the open window")

        self.ui("type", DIALOG, TEXT1, " Jogos ")
        self.ui("keys", DIALOG, "13")
        self.assertTrue(wait_until(lambda: self.config("LA") == ";jogos", 10), "LA is %r" % self.config("LA"))
        self.assertEqual(self.entries(), ["jogos"])
        self.assertEqual(self.prefix.ask("the entry box was not read", "vq_ui", "text", DIALOG, TEXT1).strip(), "")
        game = TestWindows(self.prefix, [GAME])
        self.assertTrue(wait_until(lambda: game.received("WM_CLOSE", "meus jogos"), 10), "the program was not closed")

        real_click(self.prefix, DIALOG, CHECK1)
        self.assertTrue(wait_until(lambda: self.state(DIALOG, CHECK1)[0] == 0, 5))
        other = TestWindows(self.prefix, [GAME])
        time.sleep(2.0)
        self.assertFalse(other.received("WM_CLOSE", "meus jogos"), "the switch did not act at its click")
        self.assertEqual(self.config("BA"), "True", "BA changed before the OK")

        real_click(self.prefix, DIALOG, CMDOK)
        self.assertTrue(wait_until(lambda: not self.dialog_shown(), 10))
        self.assertEqual(self.config("BA"), "False")
        self.assertEqual(self.state(MAIN_WINDOW, CHECKAPP)[0], 0, "the window's box kept the old switch")
        self.assertEqual(self.state(MAIN_WINDOW, APPLY)[2], 1, "Apply not enabled")


class FromTheTray(AppListCase):
    def test_the_dialog_alone_after_the_password_and_a_later_window_ok_keeps_its_switch(self):
        tray_menu_choose(self.prefix, "Aplicativos")
        self.password()
        self.assertTrue(wait_until(self.dialog_shown, 10), "no application list")
        self.assertFalse(self.main_shown(), "the window opened with the dialog")
        self.untick_and_ok()
        self.assertEqual(self.config("BA"), "False")

        self.unlock()
        self.assertEqual(self.state(MAIN_WINDOW, CHECKAPP)[0], 0)
        real_click(self.prefix, MAIN_WINDOW, WINDOW_OK)
        self.assertTrue(wait_until(lambda: not self.main_shown(), 10), "the window's OK did not close it")
        self.assertEqual(self.config("BA"), "False", "the window's OK wrote back the old switch")


if __name__ == "__main__":
    unittest.main()
