"""The scan on a real desktop: another program's browser windows are closed or
passed by the adult rules within a tick or two, and land in the blocked or
visited history of the program's main window."""
import os
import statistics
import subprocess
import tempfile
import unittest

from vqwine import Prefix, TestWindows, assert_opened, wait_until

MAIN_CLASS = "VarnelQuimbarMW"
LIST_BLOCKED = "1001"
LIST_VISITED = "1002"


def handle(hwnd_text):
    return int(hwnd_text, 16)


class ScanCase(unittest.TestCase):
    """Starts the program with the rules (and redirect address) of the class,
    stored as the administrator's settings."""
    rules = ("adulto",)
    redirect = None

    def extra_env(self):
        return {}

    def setUp(self):
        self.prefix = Prefix("scan")
        self.addCleanup(self.prefix.close)
        self.prefix.seed_rules(*self.rules, redirect=self.redirect)
        self.prefix.env.update(self.extra_env())
        self.prefix.store_password()
        self.proc = self.prefix.start(self.prefix.install())
        self.assertIsNotNone(self.prefix.find_window("Varnel Quimbar"), "the program did not start")

    def history(self, list_id):
        """[(window handle, ticked, title)], newest first."""
        items = self.prefix.list_items(MAIN_CLASS, list_id)
        self.assertIsNotNone(items, "the main window's history list is not there: %s" % self.prefix.said)
        return items

    def created(self, wins, title):
        events = wins.received("CREATED", title)
        self.assertTrue(events, title)
        return events[0]


class AdultRules(ScanCase):
    def test_adult_page_is_closed_and_recorded_and_a_harmless_one_is_visited(self):
        blocked = "fotos da morena - google chrome"
        passed = "morena tropical - google chrome"
        wins = TestWindows(self.prefix, ["Chrome_WidgetWin_1|" + passed, "Chrome_WidgetWin_1|" + blocked,
                                         "Notepad|fotos da morena"])
        self.assertTrue(wait_until(lambda: wins.received("DESTROYED", blocked), 10), "the adult page stayed open")
        self.assertTrue(wait_until(lambda: any(e[2] == passed for e in self.history(LIST_VISITED)), 5))

        top = self.history(LIST_BLOCKED)[0]
        self.assertEqual(top, (handle(self.created(wins, blocked)[2]), False, blocked))
        visited = self.history(LIST_VISITED)
        self.assertIn((handle(self.created(wins, passed)[2]), False, passed), visited)
        self.assertNotIn(blocked, [e[2] for e in visited])
        self.assertFalse(wins.received("WM_CLOSE", passed))
        self.assertFalse(wins.received("WM_CLOSE", "fotos da morena"), "not a browser: the adult rules do not apply")

    def test_old_mozilla_window_is_sent_quit(self):
        title = "fotos da morena - mozilla firefox"
        wins = TestWindows(self.prefix, ["MozillaUIWindowClass|" + title])
        self.assertTrue(wait_until(lambda: wins.received("WM_QUIT", title), 10))
        self.assertFalse(wins.received("WM_CLOSE", title))

    def test_window_that_refuses_is_closed_again_without_a_second_entry(self):
        title = "fotos da morena teimosa - google chrome"
        wins = TestWindows(self.prefix, ["Chrome_WidgetWin_1|%s|refuse" % title])
        self.assertTrue(wait_until(lambda: len(wins.received("WM_CLOSE", title)) >= 5, 10))
        self.assertEqual([e[2] for e in self.history(LIST_BLOCKED)], [title])

    def test_close_latency_over_twenty_windows(self):
        # From the start of each window's creation to the close message reaching
        # it, and from the moment its program is ready to read messages.
        from_creation, from_ready = [], []
        for i in range(20):
            title = "fotos da morena %d - google chrome" % i
            wins = TestWindows(self.prefix, ["Chrome_WidgetWin_1|" + title])
            self.assertTrue(wait_until(lambda: wins.received("WM_CLOSE", title), 10), title)
            closed = wins.received("WM_CLOSE", title)[0][0]
            from_creation.append(closed - self.created(wins, title)[0])
            from_ready.append(closed - [e for e in wins.events() if e[1] == "READY"][0][0])
            wins.proc.wait(timeout=10)
        print("\nclose latency over 20 windows: median %.0f ms from creation (min %d, max %d), "
              "median %.0f ms from ready" % (statistics.median(from_creation), min(from_creation),
                                             max(from_creation), statistics.median(from_ready)))
        self.assertEqual(len(self.history(LIST_BLOCKED)), 20)


class AdultRulesWithAlert(ScanCase):
    rules = ("adulto", "aviso")

    def test_refusing_window_raises_one_alert_which_the_scan_leaves_alone(self):
        title = "fotos da morena teimosa - google chrome"
        wins = TestWindows(self.prefix, ["Chrome_WidgetWin_1|%s|refuse" % title])
        self.assertTrue(wait_until(lambda: len(wins.received("WM_CLOSE", title)) >= 10, 10))
        popups = [w for w in self.prefix.windows() if "VarnelQuimbarAviso|" in w]
        self.assertEqual(len(popups), 1, popups)
        self.assertEqual([e[2] for e in self.history(LIST_BLOCKED)], [title])


class DatabaseRules(ScanCase):
    """A site database in the 32-bit system folder adds patterns to the built-in
    rules."""
    SOURCE = ("[database]\nversion = 1\ndate = 14/12/2026\ncompatibility = 6\n"
              "[titles]\nE praia proibida\nC zqxw\n")

    def extra_env(self):
        work = tempfile.mkdtemp(dir=os.environ.get("VQ_SESSION_DIR"))
        source, database = os.path.join(work, "sites.txt"), os.path.join(work, "user_01.dat")
        with open(source, "w", encoding="utf-8") as f:
            f.write(self.SOURCE)
        subprocess.run([os.path.join(os.environ["VQ_BUILD"], "host-tools", "vq_mkdb"), source, database],
                       check=True, stdout=subprocess.DEVNULL)
        with open(database, "rb") as f:
            self.prefix.write_file("C:\\windows\\syswow64\\user_01.dat", f.read())
        return {}

    def test_database_pattern_blocks_a_page_that_the_built_in_rules_pass(self):
        blocked = ["passeio na praia proibida - google chrome", "loja zqxwv - google chrome"]
        passed = "passeio na praia - google chrome"
        wins = TestWindows(self.prefix, ["Chrome_WidgetWin_1|" + t for t in blocked + [passed]])
        for title in blocked:
            self.assertTrue(wait_until(lambda: wins.received("WM_CLOSE", title), 10), title)
        self.assertTrue(wait_until(lambda: any(e[2] == passed for e in self.history(LIST_VISITED)), 5))
        self.assertFalse(wins.received("WM_CLOSE", passed))


class NoRules(ScanCase):
    """Every category off: nothing is closed, browser pages are only visited."""
    rules = ()

    def test_browser_pages_are_visited_once_and_nothing_is_closed(self):
        pages = ["fotos da morena - google chrome", "notícias do dia - mozilla firefox"]
        wins = TestWindows(self.prefix, ["Chrome_WidgetWin_1|" + pages[0], "MozillaWindowClass|Notícias do Dia - Mozilla Firefox",
                                         "Chrome_WidgetWin_1|nova guia - google chrome", "Notepad|bloco de notas"])
        self.assertTrue(wait_until(lambda: len(self.history(LIST_VISITED)) == 2, 10))
        wait_until(lambda: False, 0.5, exact=True)  # many more ticks
        expected = {(handle(self.created(wins, pages[0])[2]), False, pages[0]),
                    (handle(self.created(wins, "Notícias do Dia - Mozilla Firefox")[2]), False, pages[1])}
        self.assertEqual(set(self.history(LIST_VISITED)), expected)
        self.assertEqual(len(self.history(LIST_VISITED)), 2)
        self.assertEqual(self.history(LIST_BLOCKED), [])
        self.assertFalse([e for e in wins.events() if e[1] in ("WM_CLOSE", "WM_QUIT")])


class Redirect(ScanCase):
    """With a redirect address the blocked page is answered by opening it; the
    page, still there on a later tick, is then closed."""
    redirect = "http://127.0.0.1:9/bloqueado.html"

    def extra_env(self):
        # The shell hands web addresses to xdg-open on the Unix side: a stand-in
        # records them.
        self.bin = tempfile.mkdtemp(dir=os.environ.get("VQ_SESSION_DIR"))
        self.opened = os.path.join(self.bin, "opened.txt")
        stub = os.path.join(self.bin, "xdg-open")
        with open(stub, "w") as f:
            f.write('#!/bin/sh\necho "$@" >> "%s"\n' % self.opened)
        os.chmod(stub, 0o755)
        return {"PATH": self.bin + os.pathsep + os.environ["PATH"]}

    def opened_addresses(self):
        try:
            with open(self.opened) as f:
                return f.read().split()
        except FileNotFoundError:
            return []

    def test_blocked_page_opens_the_redirect_address_then_is_closed(self):
        title = "fotos da morena - google chrome"
        wins = TestWindows(self.prefix, ["Chrome_WidgetWin_1|" + title])
        self.assertTrue(wait_until(lambda: wins.received("WM_CLOSE", title), 10))
        # The redirect sets this interval just before it asks the shell.
        closed_after = wins.received("WM_CLOSE", title)[0][0] - self.created(wins, title)[0]
        self.assertGreaterEqual(closed_after, 700, "the tick after a redirect comes 800 ms later")
        self.assertEqual([e[2] for e in self.history(LIST_BLOCKED)], [title])
        # The request was written on the tick before the one that closed the page.
        self.assertEqual(self.proc.shell_requests(), [self.redirect], "the program did not ask the shell once "
                         "for the redirect address, and for nothing else")
        assert_opened(self.proc, self.opened_addresses, self.redirect)


if __name__ == "__main__":
    unittest.main()
