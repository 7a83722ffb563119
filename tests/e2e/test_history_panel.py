"""The history panel as an administrator uses it: a page that the adult rules
blocked is released from the blocked list and stays open from then on; blocked
again from the visited list, its one line in personal.ndx turns to "N" and it is
closed; "Limpar lista" empties the visited list in the history file. From the
tray menu, with the window hidden, the panel comes after the password."""
import unittest

from janela import (BAR0, COMMAND12, COMMAND6, COMMAND7, COMMAND8, DATA, IMG_LIBERAR, LIST_BLOCKED, LIST_VISITED, MAIN,
                    PASSWORD, PICTURE_HISTORICO, PROMPT, PROMPT_ENTER, PROMPT_TEXT, WindowCase)
from vqwine import TestWindows, tray_menu_choose, wait_until

NDX = DATA + "\\personal.ndx"
HISTORY = DATA + "\\mw_historico.dat"
TITLE = "[resolvido] fotos da morena"
PAGE = TITLE + " - google chrome"


class HistoryPanel(WindowCase):
    name = "history"

    def open_panel(self, button):
        self.real_click(BAR0 + button)
        self.assertTrue(wait_until(lambda: self.visible(PICTURE_HISTORICO), 5), "no history panel")

    def close_panel(self):
        self.real_click(COMMAND12)
        self.assertTrue(wait_until(lambda: not self.visible(PICTURE_HISTORICO), 5), "the panel stayed")

    def tick(self, list_id, title):
        """Ticks the entry with a real click; its index."""
        index = [t for _, t in self.history(list_id)].index(title)
        self.real_click(list_id, item=index)
        self.assertTrue(wait_until(lambda: self.history(list_id)[index] == (True, title), 5), "not ticked")
        return index

    def test_release_then_block_again_from_the_history(self):
        self.prefix.write_file(HISTORY, "B:%s\r\n" % PAGE)
        self.start()
        self.open_window()

        self.open_panel(3)
        self.assertTrue(self.visible(LIST_BLOCKED))
        self.assertTrue(self.visible(IMG_LIBERAR), "no LIBERA SITES heading")
        self.tick(LIST_BLOCKED, PAGE)
        self.real_click(COMMAND8)
        # The start-up made the file, empty.
        self.assertTrue(wait_until(lambda: self.prefix.read_file(NDX), 5), "nothing written")
        self.assertEqual(self.prefix.read_file(NDX), ("[persona]\r\n%s=S\r\n" % TITLE).encode("cp1252"))
        self.assertEqual(self.history(LIST_BLOCKED), [])
        self.close_panel()

        # Released: the adult rules leave it open, and it is a visited page.
        wins = TestWindows(self.prefix, ["Chrome_WidgetWin_1|" + PAGE])
        self.assertTrue(wait_until(lambda: PAGE in [t for _, t in self.history(LIST_VISITED)], 10), "not visited")
        self.prefix.wait_scans()
        self.assertFalse(wins.received("WM_CLOSE", PAGE), "a released page was closed")

        self.open_panel(2)
        self.assertTrue(self.visible(LIST_VISITED))
        self.tick(LIST_VISITED, PAGE)
        self.real_click(COMMAND6)
        self.assertTrue(wait_until(lambda: wins.received("WM_CLOSE", PAGE), 10), "blocked again, it stayed open")
        self.assertEqual(self.prefix.read_file(NDX), ("[persona]\r\n%s=N\r\n" % TITLE).encode("cp1252"))

        self.real_click(COMMAND7)
        self.assertTrue(wait_until(lambda: self.history(LIST_VISITED) == [], 5))
        lines = self.prefix.read_file(HISTORY).decode("cp1252").splitlines()
        self.assertTrue(lines, "the blocked list was not kept")
        self.assertEqual([l for l in lines if not l.startswith("B:")], [])

    def test_liberar_site_from_the_tray_asks_for_the_password_then_shows_the_blocked_page(self):
        self.prefix.write_file(HISTORY, "B:%s\r\n" % PAGE)
        self.start()
        tray_menu_choose(self.prefix, "Liberar site...")
        self.wait_visible(PROMPT)
        self.assertFalse(self.visible_window(MAIN), "the window showed before the password")
        self.ui("type", PROMPT, PROMPT_TEXT, PASSWORD)
        self.ui("click", PROMPT, PROMPT_ENTER)
        self.wait_visible(MAIN)
        self.assertTrue(wait_until(lambda: self.visible(PICTURE_HISTORICO), 10), "no history panel")
        self.assertTrue(self.visible(LIST_BLOCKED), "not the blocked page")
        self.assertFalse(self.visible(LIST_VISITED))
        self.assertTrue(self.visible(IMG_LIBERAR), "no LIBERA SITES heading")
        self.assertEqual(self.text(COMMAND12), "&OK")

        self.tick(LIST_BLOCKED, PAGE)
        self.real_click(COMMAND8)
        self.assertTrue(wait_until(lambda: self.prefix.read_file(NDX), 5), "nothing written")
        self.assertEqual(self.prefix.read_file(NDX), ("[persona]\r\n%s=S\r\n" % TITLE).encode("cp1252"))
        # Reached from the tray, the panel's OK hides the window with it.
        self.real_click(COMMAND12)
        self.assertTrue(wait_until(lambda: not self.visible_window(MAIN), 10), "the panel's OK left the window open")


if __name__ == "__main__":
    unittest.main()
