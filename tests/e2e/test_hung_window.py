"""A hung application in the foreground does not slow the scan: the close sent
to a modern-app window waits for it once; while it does not answer, later
closes are posted and the scan keeps its pace."""
import time
import unittest

from vqwine import Prefix, TestWindows, wait_until

MODERN_APP = "Windows.UI.Core.CoreWindow"
MESSENGER_APP = "skype"  # a messenger app that the messenger rules close
MEASURE_SECONDS = 4.0
# A tick waiting a whole second on every send would make about one per second.
MIN_TICKS_PER_SECOND = 10


class HungForegroundApp(unittest.TestCase):
    def setUp(self):
        self.prefix = Prefix("hung")
        self.addCleanup(self.prefix.close)
        self.prefix.seed_rules("adulto", "messenger")
        self.prefix.store_password()
        self.exe = self.prefix.install()

    def scans(self):
        rc, out = self.prefix.probe("scans")
        self.assertEqual(rc, 0, "the program does not tell its scan count: %s" % self.prefix.said)
        return int(out.strip())

    def rate(self):
        first, start = self.scans(), time.monotonic()
        time.sleep(MEASURE_SECONDS)
        last, end = self.scans(), time.monotonic()
        return (last - first) / (end - start)

    def test_scan_keeps_its_pace_while_the_app_does_not_answer(self):
        # In the foreground before the program starts: a modern app that the walk
        # has passed already is not looked at again when it comes to the front.
        app = TestWindows(self.prefix, ["%s|%s|hang" % (MODERN_APP, MESSENGER_APP)])
        self.assertTrue(wait_until(lambda: MESSENGER_APP in self.prefix.probe("foreground")[1], 10))
        self.prefix.start(self.exe)
        self.assertTrue(wait_until(lambda: app.received("WM_CLOSE", MESSENGER_APP), 20), "no close reached the app")
        # The app's thread now sleeps for 8 s with the close in hand.
        rate = self.rate()
        print("\nscans per second with a hung modern app in the foreground: %.1f" % rate)
        self.assertGreater(rate, MIN_TICKS_PER_SECOND)

        # Once it answers again it gets the closes that were posted meanwhile
        # (and refuses them), and each later close is sent and answered at once.
        self.assertTrue(wait_until(lambda: len(app.received("WM_CLOSE", MESSENGER_APP)) >= 2, 15))
        print("scans per second once it answers again (and refuses to close): %.1f" % self.rate())
        page = "fotos da morena - google chrome"
        wins = TestWindows(self.prefix, ["Chrome_WidgetWin_1|" + page])
        self.assertTrue(wait_until(lambda: wins.received("WM_CLOSE", page), 10))


if __name__ == "__main__":
    unittest.main()
