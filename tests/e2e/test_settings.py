"""The settings and the password as an administrator meets them: the first start
shows the stored defaults, a password typed twice and Apply store the hashed
record and every box, the notice waits for its tick, the tray icon comes, and a
restart behind the password prompt shows the same boxes. A wrong password three
times closes the prompt after its countdown. Each test has a fresh prefix."""
import time
import unittest

from vqwine import Prefix, ui_answered, wait_until, window_shown

MAIN_CLASS = "VarnelQuimbarMW"
MAIN = "class:" + MAIN_CLASS
APP_TITLE = "Varnel Quimbar"
PROMPT = "VN - Senha"
NOTICE = "class:VarnelQuimbarAtencao"
MESSAGE_BOX = "class:#32770"
WM_LBUTTONDBLCLK = "515"
VK_RETURN = "13"

# Controls of the main window.
APPLY, OK = "1013", "1014"
CHECK1, CHECK2, CHECK5, CHECK6, CHECKAVISO, CHKTRAY, CHECKEX = "1121", "1122", "1125", "1126", "1133", "1134", "1132"
CLOSE_PAGE, REDIRECT = "1141", "1142"
TEXT1, TEXT2, TEXT3 = "1151", "1152", "1153"
# The prompt's and the notice's.
PROMPT_TEXT, PROMPT_ENTER, PROMPT_CROSS, PROMPT_SECONDS = "101", "1", "103", "104"
NOTICE_LABEL, NOTICE_CLOSE = "103", "1"

PASSWORD = "Segredo#12"
ADDRESS = "http://exemplo.invalid/parado.htm"
DEFAULT_ADDRESS = "http://bloqueio.varnelquimbar.invalid/block.htm"
CONFIG = r"HKEY_LOCAL_MACHINE\Software\Microsoft\Internet Explorer\Config"
SETTINGS = r"HKEY_LOCAL_MACHINE\Software\Microsoft\Internet Explorer\Settings"
ZONE = r"HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Internet Settings\Zones\3"


def scrambled(text, key=118):
    """The redirect address as the registry keeps it (a shift that wraps at 255)."""
    out = bytearray()
    for b in text.encode("cp1252"):
        v = b + key
        out.append(v - 255 if v > 255 else v)
    return out.decode("cp1252")


class SettingsCase(unittest.TestCase):
    def setUp(self):
        self.prefix = Prefix("settings")
        self.addCleanup(self.prefix.close)
        self.exe = self.prefix.install()

    def start(self):
        proc = self.prefix.start(self.exe)
        self.assertIsNotNone(self.prefix.find_window(APP_TITLE), "the program did not start")
        return proc

    def ui(self, *args):
        return ui_answered(self.prefix, *args).strip()

    def state(self, window, control):
        """(check, visible, enabled) of a control."""
        return tuple(int(x) for x in self.ui("state", window, control).split())

    def assert_boxes(self, expected):
        """expected: {control: check state}, read in one go."""
        lines = self.ui("state", MAIN, *expected).splitlines()
        self.assertEqual(dict(zip(expected, (int(line.split()[0]) for line in lines))), expected)

    def visible_window(self, window):
        return window_shown(self.prefix, window)

    def dismiss_message_box(self):
        self.assertTrue(wait_until(lambda: self.visible_window(MESSAGE_BOX), 10), "no message box")
        self.ui("click", MESSAGE_BOX, "1")
        self.assertTrue(wait_until(lambda: not self.visible_window(MESSAGE_BOX), 10))
        # The window that showed the box finishes its handler after the box has
        # gone (the prompt selects its text again, or starts its countdown).
        self.prefix.wait_idle()

    def open_prompt(self):
        self.ui("tray", MAIN, WM_LBUTTONDBLCLK)
        self.assertTrue(wait_until(lambda: self.visible_window(PROMPT), 10), "no password prompt")

    def enter(self, password, key=False):
        """Types into the prompt and presses "&Entrar", or Enter; returns the
        time just before the press."""
        self.ui("type", PROMPT, PROMPT_TEXT, password)
        if not wait_until(lambda: self.ui("text", PROMPT, PROMPT_TEXT) == password, 3):
            self.ui("type", PROMPT, PROMPT_TEXT, password)
        pressed = time.monotonic()
        if key:
            self.ui("key", PROMPT, PROMPT_TEXT, VK_RETURN)
        else:
            self.ui("click", PROMPT, PROMPT_ENTER)
        return pressed


class FirstStart(SettingsCase):
    def test_password_and_boxes_are_stored_and_a_restart_shows_them(self):
        proc = self.start()
        self.assertTrue(wait_until(lambda: self.visible_window(MAIN), 10), "the window did not open")
        # A new installation: the defaults, closing chosen, the address box hidden.
        self.assert_boxes({CHECK1: 1, CHECK2: 1, CHECK5: 0, CHECK6: 0, CHECKEX: 1, CHECKAVISO: 1, CHKTRAY: 1,
                           CLOSE_PAGE: 1, REDIRECT: 0})
        self.assertEqual(self.state(MAIN, TEXT1)[1], 0)
        self.assertEqual(self.ui("text", MAIN, TEXT1), DEFAULT_ADDRESS)
        self.assertEqual(self.prefix.reg_export(ZONE)["1803"], 0)

        self.ui("click", MAIN, CHECK5)
        self.ui("click", MAIN, CHECK2)
        self.ui("click", MAIN, CHECK6)
        self.ui("clicktext", MAIN, "Opções")
        self.ui("click", MAIN, CHECKAVISO)
        self.ui("click", MAIN, REDIRECT)
        self.assertTrue(wait_until(lambda: self.state(MAIN, TEXT1)[1] == 1, 5), "the address box stayed hidden")
        self.ui("type", MAIN, TEXT1, ADDRESS)

        # Without a password the save is refused and nothing is written.
        self.ui("click", MAIN, APPLY)
        self.dismiss_message_box()
        self.assertTrue(wait_until(lambda: self.state(MAIN, TEXT3)[1] == 1, 5), "the password page is not shown")
        self.assertNotIn("c1", self.prefix.reg_export(CONFIG) or {})

        self.ui("type", MAIN, TEXT3, PASSWORD)
        self.ui("type", MAIN, TEXT2, PASSWORD)
        # Enter in the confirmation box is Apply.
        self.ui("key", MAIN, TEXT2, VK_RETURN)
        self.assertTrue(wait_until(lambda: self.visible_window(NOTICE), 10), "no new-password notice")
        self.assertEqual(self.state(NOTICE, NOTICE_CLOSE)[2], 0, "the notice can be closed unticked")
        self.ui("press", NOTICE, NOTICE_LABEL)
        self.assertTrue(wait_until(lambda: self.state(NOTICE, NOTICE_CLOSE)[2] == 1, 5))
        self.ui("click", NOTICE, NOTICE_CLOSE)
        self.assertTrue(wait_until(lambda: not self.visible_window(NOTICE), 5))

        config = self.prefix.reg_export(CONFIG)
        self.assertRegex(config["s5"], r"^pbkdf2-sha256\$\d+\$[0-9a-f]{32}\$[0-9a-f]{64}$")
        expected = {"c1": "1", "c2": "0", "c3": "1", "eAviso": "0", "MSNM": "1", "Down": "0", "BTM": "0",
                    "Reg": "0", "TrayIcon": "1", "ork": "0", "exlb": "1", "exbl": "1", "Redirect": "2",
                    "_RedirectPage": scrambled(ADDRESS), "BA": "True"}
        self.assertEqual({k: config.get(k) for k in expected}, expected)
        self.assertEqual(self.prefix.reg_export(SETTINGS)["Painel"], "1")
        self.assertEqual(self.prefix.reg_export(ZONE)["1803"], 0)
        self.assertEqual(self.prefix.run(self.prefix.tool("vq_ui"), "trayicon", MAIN)[0], 0, "no tray icon: %s" % self.prefix.said)
        self.assertEqual(self.state(MAIN, APPLY)[2], 0, "Apply stays enabled after the save")

        self.ui("click", MAIN, OK)
        self.assertTrue(wait_until(lambda: not self.visible_window(MAIN), 5), "OK did not hide the window")
        self.assertEqual(self.ui("endsession", APP_TITLE), "1")
        proc.wait(timeout=15)

        # The restart: hidden in the tray until the password opens it (its icon
        # comes at the end of the start-up).
        self.start()
        self.assertTrue(wait_until(lambda: self.prefix.run(self.prefix.tool("vq_ui"), "trayicon", MAIN)[0] == 0, 10),
                        "no tray icon after the restart")
        self.assertFalse(self.visible_window(MAIN))
        self.open_prompt()
        self.enter(PASSWORD)
        self.assertTrue(wait_until(lambda: self.visible_window(MAIN), 10), "the right password did not open it")
        self.assertFalse(self.visible_window(PROMPT))
        self.assert_boxes({CHECK1: 1, CHECK2: 0, CHECK5: 1, CHECK6: 1, CHECKAVISO: 0, CHKTRAY: 1, CLOSE_PAGE: 0,
                           REDIRECT: 1})
        self.assertEqual(self.ui("text", MAIN, TEXT1), ADDRESS)
        # The stored password never comes back into the boxes.
        self.assertEqual(self.ui("text", MAIN, TEXT3), "")
        self.assertEqual(self.ui("text", MAIN, TEXT2), "")


class Prompt(SettingsCase):
    def test_three_wrong_passwords_close_the_prompt_after_the_countdown(self):
        self.prefix.store_password(PASSWORD)
        self.start()
        self.open_prompt()
        self.assertEqual(self.state(PROMPT, PROMPT_CROSS)[1], 0)
        for attempt in range(3):
            # The countdown starts when the third attempt arrives, never before it
            # was sent; the password check and its message take seconds of it on
            # a loaded machine.
            third = self.enter("errada", key=attempt == 1)
            self.dismiss_message_box()
        self.assertTrue(wait_until(lambda: self.state(PROMPT, PROMPT_CROSS)[1] == 1, 5), "no cross after the third attempt")
        self.assertEqual(self.state(PROMPT, PROMPT_SECONDS)[1], 1, "no countdown after the third attempt")
        self.assertRegex(self.ui("text", PROMPT, PROMPT_SECONDS), r"^\d\ds$")
        self.assertTrue(wait_until(lambda: not self.visible_window(PROMPT), 25, 0.2), "the prompt stayed open")
        # Fifteen seconds shown, then one more tick of the one-second timer.
        self.assertGreater(time.monotonic() - third, 15, "the prompt closed before its countdown ran out")
        self.assertFalse(self.visible_window(MAIN))


if __name__ == "__main__":
    unittest.main()
