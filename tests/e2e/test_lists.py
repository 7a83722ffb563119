"""The administrator's own lists on a real desktop: page titles released or
blocked in personal.ndx and keywords in personal.idx, read from the data folder
at start-up, decide over the browser pages of another program."""
import unittest

from vqwine import Prefix, TestWindows, wait_until

MAIN_CLASS = "VarnelQuimbarMW"
LIST_BLOCKED = "1001"
LIST_VISITED = "1002"
DATA = "C:\\ProgramData\\Config"
CHROME = "Chrome_WidgetWin_1|"


class ListsCase(unittest.TestCase):
    rules = ()
    files = {}

    def setUp(self):
        self.prefix = Prefix("lists")
        self.addCleanup(self.prefix.close)
        for name, text in self.files.items():
            self.prefix.write_file(DATA + "\\" + name, text.replace("\n", "\r\n"))
        self.prefix.seed_rules(*self.rules)
        self.prefix.store_password()
        self.proc = self.prefix.start(self.prefix.install())
        self.assertIsNotNone(self.prefix.find_window("Varnel Quimbar"), "the program did not start")

    def history(self, list_id):
        """Titles, newest first."""
        items = self.prefix.list_items(MAIN_CLASS, list_id)
        self.assertIsNotNone(items, "the main window's history list is not there: %s" % self.prefix.said)
        return [text for _, _, text in items]

    def wait_visited(self, title):
        self.assertTrue(wait_until(lambda: title in self.history(LIST_VISITED), 10), title + " was not visited")

    def wait_closed(self, wins, title):
        self.assertTrue(wait_until(lambda: wins.received("WM_CLOSE", title), 10), title + " stayed open")


class ReleaseList(ListsCase):
    rules = ("adulto", "liberacao", "bloqueio")
    files = {"personal.ndx": "[persona]\nfotos da morena=S\n"}

    def test_released_page_stays_open_and_is_visited_though_the_adult_rules_would_block_it(self):
        released = "fotos da morena - google chrome"
        other = "fotos da morena loira - google chrome"
        wins = TestWindows(self.prefix, [CHROME + released, CHROME + other])
        self.wait_closed(wins, other)
        self.wait_visited(released)
        self.assertFalse(wins.received("WM_CLOSE", released))
        self.assertEqual(self.history(LIST_BLOCKED), [other])


class BlockKeyword(ListsCase):
    rules = ("bloqueio",)
    files = {"personal.idx": "[BL]\n1=jogos\nqt=1\n[LB]\nqt=0\n"}

    def test_block_keyword_closes_a_matching_page(self):
        blocked = "jogos online - google chrome"
        passed = "notícias do dia - google chrome"
        wins = TestWindows(self.prefix, [CHROME + blocked, CHROME + passed])
        self.wait_closed(wins, blocked)
        self.wait_visited(passed)
        self.assertEqual(self.history(LIST_BLOCKED), [blocked])
        self.assertFalse(wins.received("WM_CLOSE", passed))
        # The page-title file is made, empty, when the start-up finds none.
        self.assertEqual(self.prefix.read_file(DATA + "\\personal.ndx"), b"")


class ReleaseKeywordUnderTheBlockList(ListsCase):
    rules = ("liberacao", "bloqueio")
    files = {"personal.idx": "[LB]\n1=jogos\nqt=1\n[BL]\nqt=0\n",
             "personal.ndx": "[persona]\njogos online=N\n"}

    def test_release_keyword_yields_to_a_blocked_title(self):
        blocked = "jogos online - google chrome"
        released = "jogos antigos - google chrome"
        wins = TestWindows(self.prefix, [CHROME + blocked, CHROME + released])
        self.wait_closed(wins, blocked)
        self.wait_visited(released)
        self.assertFalse(wins.received("WM_CLOSE", released))
        self.assertEqual(self.history(LIST_BLOCKED), [blocked])


if __name__ == "__main__":
    unittest.main()
