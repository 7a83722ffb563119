"""Memory stays bounded and the history survives: a page with a huge title is
recorded cut and the program goes on blocking; the history file is written while
the program runs, so a kill loses at most the last half minute."""
import subprocess
import time
import unittest

from vqwine import Prefix, TestWindows, wait_until

MAIN_CLASS = "VarnelQuimbarMW"
LIST_BLOCKED = "1001"
LIST_VISITED = "1002"
HISTORY = "C:\\ProgramData\\Config\\mw_historico.dat"
KEPT = 1024  # characters of a title that the history keeps
SAVE_INTERVAL = 30


class HistoryCase(unittest.TestCase):
    def setUp(self):
        self.prefix = Prefix("history")
        self.addCleanup(self.prefix.close)
        self.prefix.store_password()
        self.proc = self.prefix.start(self.prefix.install())
        self.assertIsNotNone(self.prefix.find_window("Varnel Quimbar"), "the program did not start")

    def history(self, list_id):
        """Titles, newest first; none while the probe says the list is not there."""
        return [text for _, _, text in self.prefix.list_items(MAIN_CLASS, list_id) or []]

    def blocked(self, title):
        wins = TestWindows(self.prefix, ["Chrome_WidgetWin_1|" + title])
        self.assertTrue(wait_until(lambda: wins.received("WM_CLOSE", title), 20), title + " stayed open")
        self.assertTrue(wait_until(lambda: title in self.history(LIST_BLOCKED), 5))


class HugeTitle(HistoryCase):
    def test_huge_title_is_recorded_cut_and_the_program_goes_on_blocking(self):
        # Two passing pages in a row: the second one's history entry is looked
        # for among the first one's.
        huge = TestWindows(self.prefix, ["Chrome_WidgetWin_1|pagina enorme |pad=300000"])
        self.assertTrue(wait_until(lambda: any(e.startswith("pagina enorme") for e in self.history(LIST_VISITED)),
                                   20), "the huge page was not recorded")
        entry = [e for e in self.history(LIST_VISITED) if e.startswith("pagina enorme")][0]
        self.assertEqual(len(entry), KEPT)
        wins = TestWindows(self.prefix, ["Chrome_WidgetWin_1|morena tropical - google chrome"])
        self.assertTrue(wait_until(lambda: "morena tropical - google chrome" in self.history(LIST_VISITED), 20))
        self.blocked("fotos da morena - google chrome")
        self.assertIsNone(self.proc.poll(), "the program ended")
        huge.proc.kill()
        wins.proc.kill()


class KilledProgram(HistoryCase):
    def test_history_file_holds_what_was_blocked_more_than_thirty_seconds_before_a_kill(self):
        title = "fotos da morena - google chrome"
        self.blocked(title)
        blocked_at = time.monotonic()
        time.sleep(SAVE_INTERVAL + 3 - (time.monotonic() - blocked_at))
        subprocess.run(["wineserver", "-k"], env=self.prefix.env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        self.proc.wait(timeout=20)
        data = self.prefix.read_file(HISTORY)
        self.assertIsNotNone(data, "no history file")
        self.assertIn(("B:" + title + "\r\n").encode("cp1252"), data)


if __name__ == "__main__":
    unittest.main()
