"""What the protected user can write does not change what is blocked: the
program's own environment and the old settings key under HKCU leave the
administrator's settings under HKLM in force."""
import unittest

from vqwine import CONFIG_KEY, Prefix, TestWindows, wait_until

MAIN_CLASS = "VarnelQuimbarMW"
LIST_BLOCKED = "1001"
CHROME = "Chrome_WidgetWin_1|"
BLOCKED_PAGE = "fotos da morena - google chrome"
OLD_KEY = r"HKEY_CURRENT_USER\Software\Microsoft\Internet Explorer\Settings"
# What a protected user writes into the old key to switch everything off.
OLD_VALUES = {"c1": "0", "c2": "0", "TrayIcon": "", "Redirect": ""}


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
        items = self.prefix.list_items(MAIN_CLASS, LIST_BLOCKED)
        self.assertIsNotNone(items, "the main window's history list is not there: %s" % self.prefix.said)
        return [text for _, _, text in items]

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


class OldSettingsKey(ProtectedUserCase):
    def old_marker_emptied(self):
        return wait_until(lambda: (self.prefix.reg_export(OLD_KEY) or {}).get("c1") == "", 15)

    def test_is_ignored_once_the_administrator_has_settings(self):
        self.prefix.seed_rules("adulto", "batepapo")
        self.prefix.reg_set_strings(OLD_KEY, OLD_VALUES)
        self.start()
        self.assertTrue(self.old_marker_emptied(), "the old key's c1 was not emptied")
        config = self.prefix.reg_export(CONFIG_KEY)
        self.assertEqual((config["c1"], config["c2"], config["Redirect"]), ("1", "1", "1"))
        self.assertNotIn("TrayIcon", config)
        self.assert_page_is_closed()

    def test_is_copied_at_the_first_start_after_an_upgrade(self):
        # No password and nothing else under Config yet: the program opens its
        # window for the administrator and takes the old settings over.
        self.prefix.reg_set_strings(OLD_KEY, OLD_VALUES)
        self.prefix.start(self.prefix.install())
        self.assertTrue(self.old_marker_emptied(), "the old key's c1 was not emptied")
        config = self.prefix.reg_export(CONFIG_KEY)
        self.assertEqual({name: config.get(name) for name in OLD_VALUES}, OLD_VALUES)


if __name__ == "__main__":
    unittest.main()
