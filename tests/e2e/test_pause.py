"""Pausing protection and resuming it, as the administrator does: from the tray
menu with the window hidden (the dialog asks for the password), from the pause
picture inside the open window (it does not), and the end of a pause on its own.
While paused the scan lets a blocked page live and downloads are allowed; every
resume closes it again and restores the zone value. Each test has a fresh
prefix with a stored password."""
import time
import unittest

from vqwine import (MAIN_WINDOW, Prefix, TestWindows, control_state, real_click, shown_windows, tray_menu_choose,
                    ui, wait_until)

APP_TITLE = "Varnel Quimbar"
PAUSE = "Pausar proteção"
PROMPT = "VN - Senha"
PASSWORD = "Segredo123"
ZONE = r"HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Internet Settings\Zones\3"
WM_LBUTTONDBLCLK = "515"
# The pause dialog's controls, and the main window's pause controls.
COMBO1, TEXT1, CMDOK = "301", "302", "1"
IMGP, PICPAUSADO, LBPAUSE = "1601", "1602", "1604"
MESSAGE_TEXT = "65535"

BLOCKED_PAGE = "fotos da morena - google chrome"


class PauseCase(unittest.TestCase):
    def setUp(self):
        self.prefix = Prefix("pause")
        self.addCleanup(self.prefix.close)
        self.exe = self.prefix.install()
        self.prefix.store_password(PASSWORD)
        self.prefix.seed_rules("adulto", "download")
        self.proc = self.prefix.start(self.exe)
        self.assertIsNotNone(self.prefix.find_window(APP_TITLE), "the program did not start")

    def ui(self, *args):
        return ui(self.prefix, *args)

    def zone(self):
        return (self.prefix.reg_export(ZONE) or {}).get("1803")

    def state(self, window, control):
        """(check, visible, enabled) of a control."""
        return control_state(self.prefix, window, control)

    def text(self, window, control):
        """A control's text, or None when vq_ui says there is no such control."""
        out = self.prefix.answer("vq_ui", "text", window, control)
        return None if out is None else out.rstrip("\r\n")

    def dialog_shown(self):
        return bool(shown_windows(self.prefix, title=PAUSE))

    def message(self):
        """(title, text) of the message box on screen, or None."""
        boxes = shown_windows(self.prefix, cls="#32770")
        if not boxes:
            return None
        title = boxes[0].rstrip("\r").split("|", 1)[1]
        return title, self.text(title, MESSAGE_TEXT)

    def dismiss_message(self):
        title, _ = self.message()
        self.ui("keys", title, "13")
        self.assertTrue(wait_until(lambda: not self.message(), 10), "the message stayed")

    def blocked_page_lives(self, seconds):
        """Opens a page that the adult rules close; True when it got no close."""
        wins = TestWindows(self.prefix, ["Chrome_WidgetWin_1|" + BLOCKED_PAGE], seconds=180)
        time.sleep(seconds)
        return wins, not wins.received("WM_CLOSE", BLOCKED_PAGE)

    def unlock(self):
        self.ui("tray", MAIN_WINDOW, WM_LBUTTONDBLCLK)
        self.assertTrue(wait_until(lambda: shown_windows(self.prefix, title=PROMPT), 10), "no prompt")
        self.ui("type", PROMPT, "101", PASSWORD)
        self.ui("click", PROMPT, "1")
        self.assertTrue(wait_until(lambda: shown_windows(self.prefix, cls="VarnelQuimbarMW"), 10))


class PauseFromTheTray(PauseCase):
    def test_the_password_pauses_blocking_and_ativar_protecao_resumes_it(self):
        self.assertTrue(wait_until(lambda: self.zone() == 3, 10), "downloads are not blocked")
        # The hidden window's pause picture answers no posted click.
        self.ui("press", MAIN_WINDOW, IMGP)
        time.sleep(1.5)
        self.assertFalse(self.dialog_shown(), "a click posted to the hidden window opened the pause dialog")
        tray_menu_choose(self.prefix, "Pausar a proteção")
        self.assertTrue(wait_until(self.dialog_shown, 10), "no pause dialog")
        self.assertEqual(self.state(PAUSE, TEXT1)[1], 1, "the password row is hidden")
        self.assertEqual(self.text(PAUSE, "303"), "Pausar pelos próximos 1 minuto")

        # The longest pause, chosen in the list with real keys.
        real_click(self.prefix, PAUSE, COMBO1)
        self.ui("keys", PAUSE, *(["40"] * 5 + ["13"]))
        self.assertTrue(wait_until(lambda: self.text(PAUSE, "303") == "Pausar pelos próximos 1 hora", 5))

        self.ui("type", PAUSE, TEXT1, "errada")
        real_click(self.prefix, PAUSE, CMDOK)
        self.assertTrue(wait_until(self.message, 10), "no message for a wrong password")
        self.assertEqual(self.message(), ("Atenção", "A senha está incorreta"))
        self.dismiss_message()
        self.assertTrue(self.dialog_shown())
        self.assertEqual(self.zone(), 3, "a wrong password paused")

        self.ui("type", PAUSE, TEXT1, PASSWORD)
        self.ui("keys", PAUSE, "13")
        self.assertTrue(wait_until(lambda: not self.dialog_shown(), 10), "the dialog stayed")
        self.assertTrue(wait_until(lambda: self.zone() == 0, 10), "downloads still blocked while paused")
        self.assertRegex(self.text(MAIN_WINDOW, LBPAUSE), r"^Restam (60:00|59:\d\d) minutos$")
        wins, lives = self.blocked_page_lives(2.0)
        self.assertTrue(lives, "the scan closed a page while paused")

        # "Ativar proteção" asks for no password.
        tray_menu_choose(self.prefix, "Ativar proteção")
        self.assertTrue(wait_until(lambda: wins.received("WM_CLOSE", BLOCKED_PAGE), 10), "blocking did not resume")
        self.assertFalse(shown_windows(self.prefix, title=PROMPT))
        self.assertTrue(wait_until(lambda: self.zone() == 3, 10))
        self.assertEqual(self.state(MAIN_WINDOW, PICPAUSADO)[1], 0)


class PauseFromTheWindow(PauseCase):
    def test_the_open_window_pauses_without_password_and_a_minute_ends_by_itself(self):
        self.unlock()
        real_click(self.prefix, MAIN_WINDOW, IMGP)
        self.assertTrue(wait_until(self.dialog_shown, 10), "no pause dialog")
        self.assertEqual(self.state(PAUSE, TEXT1)[1], 0, "the password row shows inside the open window")
        self.ui("keys", PAUSE, "13")
        self.assertTrue(wait_until(lambda: not self.dialog_shown(), 10))
        self.assertTrue(wait_until(lambda: self.zone() == 0, 10))
        self.assertEqual(self.state(MAIN_WINDOW, PICPAUSADO)[1], 1, "no paused panel")
        self.assertEqual(self.state(MAIN_WINDOW, LBPAUSE)[1], 1)
        self.assertTrue(self.text(MAIN_WINDOW, LBPAUSE).startswith("Restam "))

        wins, lives = self.blocked_page_lives(2.0)
        self.assertTrue(lives, "the scan closed a page while paused")
        # "1 minuto": the pause ends by itself and the page goes.
        self.assertTrue(wait_until(lambda: wins.received("WM_CLOSE", BLOCKED_PAGE), 90), "the pause did not end")
        self.assertEqual(self.state(MAIN_WINDOW, PICPAUSADO)[1], 0)
        self.assertEqual(self.state(MAIN_WINDOW, LBPAUSE)[1], 0)
        self.assertTrue(wait_until(lambda: self.zone() == 3, 10))


if __name__ == "__main__":
    unittest.main()
