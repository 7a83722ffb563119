"""What the protected user can write does not change what is blocked: the
program's own environment and the old settings key under HKCU leave the
administrator's settings under HKLM in force."""
import unittest

from vqwine import Prefix, TestWindows, wait_until

MAIN_CLASS = "VarnelQuimbarMW"
LIST_BLOCKED = "1001"
CHROME = "Chrome_WidgetWin_1|"
BLOCKED_PAGE = "fotos da morena - google chrome"


class ProtectedUserCase(unittest.TestCase):
    def setUp(self):
        self.prefix = Prefix("protected")
        self.addCleanup(self.prefix.close)

    def start(self):
        self.prefix.store_password()
        proc = self.prefix.start(self.prefix.install())
        self.assertIsNotNone(self.prefix.find_window("Varnel Quimbar"), "the program did not start")
        return proc

    def blocked_history(self):
        rc, out = self.prefix.probe("items", MAIN_CLASS, LIST_BLOCKED)
        self.assertEqual(rc, 0, "the main window's history list is not there")
        return [line.rstrip("\r").split(" ", 2)[2] for line in out.splitlines()]

    def assert_page_is_closed(self, title=BLOCKED_PAGE):
        wins = TestWindows(self.prefix, [CHROME + title])
        self.assertTrue(wait_until(lambda: wins.received("WM_CLOSE", title), 10), title + " stayed open")
        self.assertEqual(self.blocked_history(), [title])


class Environment(ProtectedUserCase):
    def test_variables_that_once_chose_the_rules_change_nothing(self):
        # A standard user can put variables into HKCU\Environment; the program,
        # started at log-on, inherits them.
        self.prefix.seed_rules("adulto")
        self.prefix.env["VQ_TEST_SWITCHES"] = "x"
        self.prefix.env["VQ_TEST_REDIRECT"] = "http://127.0.0.1:9/x.html"
        self.start()
        self.assert_page_is_closed()


if __name__ == "__main__":
    unittest.main()
