"""The alert pop-up on real windows: it rises at the bottom right, stays the
alert's time topmost, leaves and is destroyed, its close picture ends it, and it
never takes the foreground from the window the user is in.

vq_popupdemo.exe shows alerts through the engine's MostraAviso and logs what
their windows do (see the tool's header)."""
import os
import tempfile
import time
import unittest

from vqwine import Prefix, TestWindows, wait_until

POPUP_CLASS = "VarnelQuimbarAviso"


def _visible_popup(list_line):
    """True for a vq_probe list line of a visible pop-up window."""
    parts = list_line.split(" ", 3)
    return len(parts) == 4 and parts[2] == "1" and parts[3].startswith(POPUP_CLASS + "|")


class Demo:
    """A running vq_popupdemo.exe and the events it has logged so far."""

    def __init__(self, prefix, *args):
        fd, self.log = tempfile.mkstemp(suffix=".log", dir=os.environ.get("VQ_SESSION_DIR"))
        os.close(fd)
        self.proc = prefix.start(prefix.tool("vq_popupdemo"), "show", *args, log=self.log)

    def lines(self):
        with open(self.log, "rb") as f:
            return [l.strip().split() for l in f.read().decode("cp1252").splitlines() if l.strip()]

    def popups(self):
        return [l[2] for l in self.lines() if l[0] == "POPUP"]

    def rects(self, hwnd):
        """[(t, left, top, right, bottom, topmost, visible)]"""
        return [tuple(int(x) for x in [l[1]] + l[3:9]) for l in self.lines() if l[0] == "RECT" and l[2] == hwnd]

    def close_point(self, hwnd):
        return next((int(l[2]), int(l[3])) for l in self.lines() if l[0] == "CLOSE" and l[1] == hwnd)

    def gone(self, hwnd):
        return next((int(l[1]) for l in self.lines() if l[0] == "GONE" and l[2] == hwnd), None)

    def wait(self, timeout=60):
        return self.proc.wait(timeout=timeout)


class Popup(unittest.TestCase):
    def setUp(self):
        self.prefix = Prefix("popup")
        self.addCleanup(self.prefix.close)

    def foreground(self):
        """The foreground window's list line; "" when the probe says there is none."""
        return (self.prefix.answer("vq_probe", "foreground", timeout=self.prefix.PROBE_TIMEOUT) or "").strip()

    def click(self, hwnd, x, y):
        rc, _ = self.prefix.run(self.prefix.tool("vq_popupdemo"), "click", hwnd, str(x), str(y))
        self.assertEqual(rc, 0, self.prefix.said)

    def test_rises_at_bottom_right_stays_leaves_and_never_takes_the_foreground(self):
        wins = TestWindows(self.prefix, ["Notepad|documento do usuário"])
        user = wait_until(lambda: "documento do usuário" in self.foreground(), 10)
        self.assertTrue(user, "the user's window never became the foreground window")
        before = self.foreground()

        # A 40-pixel taskbar strip at the bottom of the 1024 x 768 desktop.
        demo = Demo(self.prefix, "--taskbar", "40", "Bloqueio de Conteúdo não permitido", "2000")
        foregrounds, seen_visible = set(), False
        while demo.proc.poll() is None:
            foregrounds.add(self.foreground())
            seen_visible |= any(_visible_popup(w) for w in self.prefix.windows())
        self.assertEqual(demo.wait(), 0)
        self.assertTrue(seen_visible, "the pop-up was never seen from outside")
        # Wine has, rarely, reported no foreground window for a moment while
        # another process started; no other window may ever take its place.
        self.assertEqual(foregrounds - {""}, {before}, "the pop-up changed the foreground window")
        self.assertEqual(self.foreground(), before)
        self.assertFalse(wins.received("WM_CLOSE", "documento do usuário"))

        [hwnd] = demo.popups()
        rects = demo.rects(hwnd)
        t0, left, top0, right, bottom0, _, _ = rects[0]
        # 5250 x 2250 twips at 96 dpi, 20 twips from the screen's right edge (1024 wide).
        self.assertEqual((right - left, bottom0 - top0), (350, 150))
        self.assertTrue(1020 <= right <= 1024, right)
        # It starts hidden behind the taskbar, its top on the work area's bottom
        # edge, and rises until its bottom meets that edge.
        self.assertEqual(top0, 768 - 40)

        tops = [r[2] for r in rects]
        standing = min(tops)
        self.assertEqual(standing, top0 - 150)
        up = [r for r in rects if r[5] == 1]
        self.assertTrue(up, "never topmost")
        arrived, left_at = up[0][0], up[-1][0]
        rising = [r for r in rects if r[0] < arrived]
        self.assertEqual([r[2] for r in rising], sorted((r[2] for r in rising), reverse=True), "it must only rise")
        self.assertTrue(all(r[2] == standing for r in up), "topmost only once in place")
        self.assertGreater(len(rising), 20, "it must slide, not jump")
        # 45 steps of 15 ms in, the alert's 2000 ms, 45 steps out.
        self.assertTrue(400 <= arrived - t0 <= 1600, arrived - t0)
        after = [r for r in rects if r[0] > left_at]
        stay_end = after[0][0] if after else left_at
        self.assertTrue(1800 <= stay_end - arrived <= 2700, stay_end - arrived)
        self.assertEqual(rects[-1][2], top0, "it must leave the way it came")
        self.assertTrue(all(r[5] == 0 for r in after))
        gone = demo.gone(hwnd)
        self.assertIsNotNone(gone, "its window was not destroyed")
        self.assertTrue(400 <= gone - stay_end <= 1600, gone - stay_end)

    def test_close_picture_ends_it_while_staying_and_while_rising(self):
        # The second pop-up is clicked by the demo itself 150 ms after it
        # appears, well inside its rise: a process started from here would come
        # too late to be sure of that.
        demo = Demo(self.prefix, "--gap", "1500", "--click", "2", "150",
                    "Bloqueio de Aplicativos\\rbloco de notas", "10000",
                    "Site bloqueado pelo usuário", "10000")
        self.assertTrue(wait_until(lambda: demo.popups(), 20))
        first = demo.popups()[0]
        self.assertTrue(wait_until(lambda: any(r[5] for r in demo.rects(first)), 10), "first pop-up never arrived")

        # A click on its text is no click on the close picture.
        x, y = demo.close_point(first)
        self.click(first, 100, 100)
        time.sleep(0.5)
        self.assertIsNone(demo.gone(first))

        self.click(first, x, y)
        self.assertTrue(wait_until(lambda: demo.gone(first) is not None, 10), "close picture did not end it")
        # Ended by the click, not by its time: it stood topmost until it was gone,
        # well inside its ten seconds, and never began to leave by itself.
        arrived = next(r[0] for r in demo.rects(first) if r[5])
        self.assertLess(demo.gone(first) - arrived, 10000, "it stayed its whole time")
        self.assertTrue(all(r[5] for r in demo.rects(first) if r[0] >= arrived), "it left by itself")

        self.assertEqual(demo.wait(), 0)
        second = demo.popups()[1]
        clicked = next(int(l[1]) for l in demo.lines() if l[0] == "CLICKED")
        gone = demo.gone(second)
        self.assertIsNotNone(gone, "close picture did not end the rising pop-up")
        self.assertLess(gone - clicked, 300)
        self.assertFalse(any(r[5] for r in demo.rects(second)), "it should have ended while rising")
        self.assertGreater(demo.rects(second)[-1][2], 768 - 150, "it should have ended while rising")


if __name__ == "__main__":
    unittest.main()
