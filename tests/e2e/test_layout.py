"""The settings window and the password prompt laid out at 96 and 144 dpi (Wine's
LogPixels): each window lies inside the 1024x768 desktop's work area, every
control inside its window, and no two controls of a page overlap. The texts
themselves are checked by eye in the screenshots of
scripts/settings-screenshots.sh. Each DPI has a fresh prefix."""
import unittest

from vqwine import Prefix, ui_answered, wait_until

MAIN = "class:VarnelQuimbarMW"
PROMPT = "VN - Senha"
APP_TITLE = "Varnel Quimbar"
WM_LBUTTONDBLCLK = "515"
DESKTOP = (0, 0, 1024, 768)

# The main window's controls, page by page, and those of every page (the bottom
# bar's buttons).
PAGES = {
    "Bloqueio": ["1121", "1122", "1131", "1125", "1130", "1126", "1129", "1127", "1120", "1132"],
    "Opções": ["1123", "1133", "1134", "1141", "1142", "1151", "1016"],
    "Senha": ["1153", "1152", "1128"],
}
EVERY_PAGE = ["1017", "1005", "1013", "1014"]
PROMPT_CONTROLS = ["101", "102", "1"]


def inside(inner, outer):
    return inner[0] >= outer[0] and inner[1] >= outer[1] and inner[2] <= outer[2] and inner[3] <= outer[3]


def overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


class Layout(unittest.TestCase):
    def ui(self, prefix, *args):
        return ui_answered(prefix, *args).strip()

    def rect(self, prefix, window, control=None):
        args = ["rect", window] + ([control] if control else [])
        return tuple(int(v) for v in self.ui(prefix, *args).split())

    def assert_laid_out(self, prefix, window, groups, dpi):
        outer = self.rect(prefix, window)
        self.assertTrue(inside(outer, DESKTOP), "%s at %d dpi: %s leaves the desktop" % (window, dpi, outer))
        for name, controls in groups.items():
            rects = {c: self.rect(prefix, window, c) for c in controls}
            for c, r in rects.items():
                self.assertTrue(inside(r, outer), "%d dpi, %s: control %s %s sticks out of %s" % (dpi, name, c, r, outer))
            for i, a in enumerate(controls):
                for b in controls[i + 1:]:
                    self.assertFalse(overlap(rects[a], rects[b]),
                                     "%d dpi, %s: controls %s %s and %s %s overlap" % (dpi, name, a, rects[a], b,
                                                                                      rects[b]))

    def test_windows_and_controls_fit_at_96_and_144_dpi(self):
        for dpi in (96, 144):
            prefix = Prefix("layout%d" % dpi)
            try:
                prefix.reg_import('REGEDIT4\n\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n'
                                  '"LogPixels"=dword:%08x\n' % dpi)
                exe = prefix.install()
                # Without a password the settings window opens at start.
                prefix.start(exe)
                self.assertIsNotNone(prefix.find_window(APP_TITLE), "the program did not start")
                self.assertTrue(wait_until(lambda: self.ui(prefix, "state", MAIN, "1014").split()[1] == "1", 15),
                                "the settings window did not open")
                self.assert_laid_out(prefix, MAIN, {name: controls + EVERY_PAGE for name, controls in PAGES.items()},
                                     dpi)
                prefix.store_password()
                self.ui(prefix, "click", MAIN, "1014")
                self.assertTrue(wait_until(lambda: self.ui(prefix, "state", MAIN, "1014").split()[1] == "0", 10))
                self.ui(prefix, "tray", MAIN, WM_LBUTTONDBLCLK)
                self.assertTrue(wait_until(lambda: prefix.run(prefix.tool("vq_ui"), "rect", PROMPT)[0] == 0, 10),
                                "no password prompt")
                self.assert_laid_out(prefix, PROMPT, {"prompt": PROMPT_CONTROLS}, dpi)
            finally:
                prefix.close()


if __name__ == "__main__":
    unittest.main()
