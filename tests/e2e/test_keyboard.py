"""The keyboard in the program's windows, with real keys: Tab walks the settings
window's boxes in order (and never types into a box), Tab and Enter and Esc in
the password prompt while the scan runs, and the tray icon coming back when the
taskbar is created again. Each test has a fresh prefix."""
import time
import unittest

from vqwine import Prefix, control_state, ui, wait_until, window_shown

MAIN = "class:VarnelQuimbarMW"
APP_TITLE = "Varnel Quimbar"
PROMPT = "VN - Senha"
MESSAGE_BOX = "class:#32770"
WM_LBUTTONDBLCLK = "515"
TAB, SHIFT_TAB, ENTER, ESC, DOWN = "9", "+9", "13", "27", "40"

# The main window's controls.
TAB_BLOCKING, TAB_PASSWORD = "1100", "1102"
CHECK1, CHECK2, CHECKORKUT, CHECK5, CHKDOWN, CHECK6 = "1121", "1122", "1131", "1125", "1130", "1126"
TEXT2, TEXT3, CHECK8 = "1152", "1153", "1128"
# The prompt's.
PROMPT_TEXT, PROMPT_ENTER = "101", "1"

PASSWORD = "Segredo123"


class KeyboardCase(unittest.TestCase):
    def setUp(self):
        self.prefix = Prefix("keys")
        self.addCleanup(self.prefix.close)
        self.exe = self.prefix.install()

    def start(self):
        self.prefix.start(self.exe)
        self.assertIsNotNone(self.prefix.find_window(APP_TITLE), "the program did not start")

    def ui(self, *args):
        return ui(self.prefix, *args)

    def keys(self, window, *keys):
        self.ui("keys", window, *keys)

    def focus(self, window):
        """The id of the control with the focus, or None when vq_ui says the
        focus is not inside the window."""
        out = self.prefix.answer("vq_ui", "focus", window)
        return None if out is None else out.strip()

    def assert_focus(self, window, control, why):
        self.assertTrue(wait_until(lambda: self.focus(window) == control, 5),
                        "%s: the focus is on %s, not %s" % (why, self.focus(window), control))

    def visible(self, window):
        return window_shown(self.prefix, window)

    def text(self, window, control):
        return self.prefix.ask("a text was not read", "vq_ui", "text", window, control).rstrip("\r\n")

    def state(self, window, control):
        """(check, visible, enabled) of a control."""
        return control_state(self.prefix, window, control)

    def open_prompt(self):
        self.ui("tray", MAIN, WM_LBUTTONDBLCLK)
        self.assertTrue(wait_until(lambda: self.visible(PROMPT), 10), "no password prompt")
        self.assert_focus(PROMPT, PROMPT_TEXT, "the prompt opens")


class SettingsWindow(KeyboardCase):
    def test_tab_walks_the_boxes_in_order_and_types_nothing(self):
        # No password yet: the window opens by itself.
        self.start()
        self.assertTrue(wait_until(lambda: self.visible(MAIN), 10), "the window did not open")
        self.assert_focus(MAIN, TAB_BLOCKING, "the window opens")
        # From the tab into the page: the first column, top to bottom, then the
        # second.
        for control in (CHECK1, CHECK2, CHECKORKUT, CHECK5, CHKDOWN, CHECK6):
            self.keys(MAIN, TAB)
            self.assert_focus(MAIN, control, "Tab on the blocking page")

        # Back to the tabs; the arrows go from tab to tab and show each page.
        self.keys(MAIN, SHIFT_TAB, SHIFT_TAB, SHIFT_TAB, SHIFT_TAB, SHIFT_TAB, SHIFT_TAB)
        self.assert_focus(MAIN, TAB_BLOCKING, "Shift+Tab back to the tabs")
        self.keys(MAIN, DOWN, DOWN)
        self.assert_focus(MAIN, TAB_PASSWORD, "the arrows on the tabs")
        self.assertTrue(wait_until(lambda: self.state(MAIN, TEXT3)[1] == 1, 5),
                        "the password page did not show")
        self.keys(MAIN, TAB, "=abc")
        self.assert_focus(MAIN, TEXT3, "Tab from the password tab")
        self.keys(MAIN, TAB)
        self.assert_focus(MAIN, TEXT2, "Tab from the password box")
        self.keys(MAIN, TAB)
        self.assert_focus(MAIN, CHECK8, "Tab from the confirmation box")
        self.keys(MAIN, SHIFT_TAB, SHIFT_TAB)
        self.assert_focus(MAIN, TEXT3, "Shift+Tab twice")
        self.assertEqual(self.text(MAIN, TEXT3), "abc", "Tab typed into the password box")
        self.assertEqual(self.text(MAIN, TEXT2), "")


class PasswordPrompt(KeyboardCase):
    def setUp(self):
        super().setUp()
        # A stored password: the program starts in the tray with its scan running.
        self.prefix.store_password(PASSWORD)
        self.start()

    def test_tab_enter_and_esc_while_the_scan_runs(self):
        self.open_prompt()
        # Entrar is greyed while the box is empty: Tab has nowhere else to go.
        self.keys(PROMPT, TAB)
        self.assert_focus(PROMPT, PROMPT_TEXT, "Tab in the empty prompt")
        self.keys(PROMPT, "=errada")
        self.keys(PROMPT, TAB)
        self.assert_focus(PROMPT, PROMPT_ENTER, "Tab from the box")
        self.keys(PROMPT, TAB)
        self.assert_focus(PROMPT, PROMPT_TEXT, "Tab from Entrar")
        self.assertEqual(self.text(PROMPT, PROMPT_TEXT), "errada")

        # Enter is Entrar: a wrong password gets its message, a right one opens
        # the window. Each is tried a few times, since a key may arrive in any of
        # the scan tick's yields.
        for attempt in range(2):
            self.keys(PROMPT, ENTER)
            self.assertTrue(wait_until(lambda: self.visible(MESSAGE_BOX), 10),
                            "Enter did not press Entrar (attempt %d)" % attempt)
            self.keys(MESSAGE_BOX, ENTER)
            self.assertTrue(wait_until(lambda: not self.visible(MESSAGE_BOX), 10), "the message stayed")
            self.assert_focus(PROMPT, PROMPT_TEXT, "after the message")
        self.ui("type", PROMPT, PROMPT_TEXT, PASSWORD)
        self.assertTrue(wait_until(lambda: self.text(PROMPT, PROMPT_TEXT) == PASSWORD, 3))
        self.keys(PROMPT, ENTER)
        self.assertTrue(wait_until(lambda: self.visible(MAIN), 10), "Enter with the right password")
        self.assertFalse(self.visible(PROMPT))

        # OK hides the window again; Esc closes the next prompt, which opens nothing.
        self.ui("click", MAIN, "1014")
        self.assertTrue(wait_until(lambda: not self.visible(MAIN), 5))
        for _ in range(3):
            self.open_prompt()
            self.keys(PROMPT, "=Segredo", ESC)
            self.assertTrue(wait_until(lambda: not self.visible(PROMPT), 5), "Esc did not close the prompt")
            self.assertFalse(self.visible(MAIN))

    def test_the_tray_icon_comes_back_when_the_taskbar_is_created_again(self):
        has_icon = lambda: self.prefix.answer("vq_ui", "trayicon", MAIN) is not None
        self.assertTrue(wait_until(has_icon, 10), "no tray icon")
        # A restarting shell forgets every icon, then tells the top-level windows.
        self.ui("trayremove", MAIN)
        self.assertFalse(has_icon())
        self.ui("broadcast", "TaskbarCreated")
        self.assertTrue(wait_until(has_icon, 10), "the icon was not added again")


if __name__ == "__main__":
    unittest.main()
