"""Blocking never pauses behind the program's own dialogs: while a modal window
of the program is open, the scan goes on closing blocked pages. The settings
are those a new installation loads (adult content blocked)."""
import unittest

from vqwine import Prefix, TestWindows, wait_until

APP_TITLE = "Varnel Quimbar"
PROMPT = "VN - Senha"
PASSWORD = "Segredo123"
LIMIT_MS = 1000
IDLE_WINDOWS = 300


class BehindThePrompt(unittest.TestCase):
    def setUp(self):
        self.prefix = Prefix("dialogs")
        self.addCleanup(self.prefix.close)
        self.exe = self.prefix.install()
        self.prefix.store_password(PASSWORD)
        self.proc = self.prefix.start(self.exe)
        self.assertIsNotNone(self.prefix.find_window(APP_TITLE), "the program did not start")

    def prompt_open(self):
        return any(line.endswith("|" + PROMPT) and line.split(" ")[2] == "1" for line in self.prefix.windows())

    def close_page(self, title):
        """Opens a blocked page; returns the ms from its creation to its close."""
        wins = TestWindows(self.prefix, ["Chrome_WidgetWin_1|" + title])
        self.assertTrue(wait_until(lambda: wins.received("WM_CLOSE", title), 20), title + " stayed open")
        created = wins.received("CREATED", title)[0][0]
        closed = wins.received("WM_CLOSE", title)[0][0]
        wins.proc.wait(timeout=10)
        return closed - created

    def test_pages_opened_while_the_prompt_is_open_are_each_closed_within_a_second(self):
        # The start-up is over and the scan runs.
        self.close_page("fotos da morena - google chrome")
        # Enough other windows that the close request most likely arrives in the
        # middle of a scan tick, where the prompt used to stop the scan.
        idle = TestWindows(self.prefix, ["Notepad|nota %d" % i for i in range(IDLE_WINDOWS)], seconds=120)
        self.addCleanup(idle.proc.kill)
        # A second copy hands over to the running one, which opens its prompt (a
        # close request from outside reaches it in the middle of a scan tick).
        rc, _ = self.prefix.run(self.exe, timeout=60)
        self.assertEqual(rc, 1)
        self.assertTrue(wait_until(self.prompt_open, 10),
                        "the running copy did not open its prompt: %s" % self.prefix.windows())

        for i in range(3):
            title = "fotos da morena %d - google chrome" % i
            ms = self.close_page(title)
            print("\n%s: closed %d ms after its creation, behind the prompt" % (title, ms))
            self.assertLess(ms, LIMIT_MS, title)
        self.assertTrue(self.prompt_open(), "the prompt closed")
        self.assertIsNone(self.proc.poll())


if __name__ == "__main__":
    unittest.main()
