"""The keyword panel as an administrator uses it: keywords typed and added with
Enter, saved by the panel's OK to personal.idx and in effect at once, shown again
after a restart; the release list's switch; the panel reached from the tray menu
while the window is hidden; and the older personal.dat moved into the lists and
deleted at start."""
import time
import unittest

from janela import (APP_TITLE, BAR0, CHECK_LB, CHECKEX, COMMAND1, COMMAND15, COMMAND2, DATA, LABEL_EX0, LIST1, LIST3,
                    MAIN, OK, PASSWORD, PIC_EXCECOES, PROMPT, PROMPT_ENTER, PROMPT_TEXT, SYSTEM32, TEXT7, TEXT8,
                    WindowCase)
from vqwine import CONFIG_KEY, TestWindows, tray_menu_choose, wait_until

IDX = DATA + "\\personal.idx"
HIDDEN = 0x2


class KeywordPanel(WindowCase):
    name = "keywords"

    def keywords(self, list_id):
        return [text for _, text in self.history(list_id)]

    def open_panel(self):
        self.real_click(BAR0 + 1)
        self.assertTrue(wait_until(lambda: self.visible(PIC_EXCECOES), 5), "no keyword panel")

    def add(self, tab, box, text):
        """Chooses the tab, types into its box and presses Enter."""
        self.real_click(LABEL_EX0 + tab)
        self.assertTrue(wait_until(lambda: self.visible(box), 5))
        self.real_click(box)
        self.ui("type", MAIN, box, text)
        self.real_keys("Return")

    def test_keywords_saved_by_the_panel_act_at_once_and_come_back_after_a_restart(self):
        proc = self.start()
        self.open_window()
        self.open_panel()
        self.add(1, TEXT8, "  Abcd  ")
        self.assertTrue(wait_until(lambda: self.keywords(LIST1) == ["abcd"], 5), self.keywords(LIST1))
        self.assertEqual(self.text(TEXT8), "")
        self.add(2, TEXT7, "proibido")
        self.assertTrue(wait_until(lambda: self.keywords(LIST3) == ["proibido"], 5), self.keywords(LIST3))
        self.assertIsNone(self.prefix.read_file(IDX), "saved before the OK")

        # Enter outside the entry boxes is the panel's OK.
        self.real_click(LIST3)
        self.real_keys("Return")
        self.assertTrue(wait_until(lambda: not self.visible(PIC_EXCECOES), 5), "the panel's OK did not close it")
        self.assertTrue(self.visible_window(MAIN), "the panel's OK inside the window hid the window")
        self.assertEqual(self.prefix.read_file(IDX), b"[LB]\r\n1=abcd\r\nqt=1\r\n[BL]\r\n1=proibido\r\nqt=1\r\n")
        self.assertEqual(self.attributes(IDX) & HIDDEN, HIDDEN, "personal.idx is not hidden")

        blocked = "site proibido - google chrome"
        wins = TestWindows(self.prefix, ["Chrome_WidgetWin_1|" + blocked])
        self.assertTrue(wait_until(lambda: wins.received("WM_CLOSE", blocked), 10), "the block keyword did not act")

        self.assertEqual(self.ui("endsession", APP_TITLE), "1")
        proc.wait(timeout=15)
        self.start()
        self.open_window()
        self.open_panel()
        self.assertEqual(self.keywords(LIST1), ["abcd"])
        self.assertEqual(self.keywords(LIST3), ["proibido"])

        # Clearing the release list's switch greys its controls at once.
        self.real_click(LABEL_EX0 + 1)
        self.assertTrue(wait_until(lambda: self.visible(CHECK_LB), 5))
        self.real_click(CHECK_LB)
        self.assertTrue(wait_until(lambda: self.state(CHECK_LB)[0] == 0, 5), "the switch did not clear")
        self.assertEqual([self.state(c)[2] for c in (LIST1, TEXT8, COMMAND1, COMMAND2)], [0] * 4)
        self.real_click(COMMAND15)
        self.assertTrue(wait_until(lambda: not self.visible(PIC_EXCECOES), 5))
        self.assertEqual(self.state(CHECKEX)[0], 2, "the all-lists box does not show the mixed state")
        self.assertNotEqual(self.prefix.reg_export(CONFIG_KEY).get("exlb"), "0", "stored before the window's OK")
        self.real_click(OK)
        self.assertTrue(wait_until(lambda: not self.visible_window(MAIN), 10), "the window's OK did not hide it")
        self.assertEqual(self.prefix.reg_export(CONFIG_KEY).get("exlb"), "0")
        self.assertEqual(self.prefix.reg_export(CONFIG_KEY).get("exbl"), "1")


class FromTheTrayMenu(WindowCase):
    name = "keywordstray"

    def test_with_the_window_hidden_it_asks_for_the_password_and_its_ok_saves_and_hides_the_window(self):
        self.start()
        tray_menu_choose(self.prefix, "Exceções")
        self.wait_visible(PROMPT)
        self.assertFalse(self.visible_window(MAIN), "the window showed before the password")
        self.ui("type", PROMPT, PROMPT_TEXT, PASSWORD)
        self.ui("click", PROMPT, PROMPT_ENTER)
        self.wait_visible(MAIN)
        self.assertTrue(wait_until(lambda: self.visible(PIC_EXCECOES), 10), "no keyword panel")
        self.assertEqual(self.text(COMMAND15), "&OK")

        # A value the window's save rewrites from what the window shows.
        self.prefix.reg_set_strings(CONFIG_KEY, {"c2": "7"})
        self.real_click(COMMAND15)
        self.assertTrue(wait_until(lambda: not self.visible_window(MAIN), 10), "the panel's OK left the window open")
        # Stored again as the window's box shows it: a new installation blocks chat.
        self.assertEqual(self.prefix.reg_export(CONFIG_KEY).get("c2"), "1", "the settings were not stored")


class OlderListFile(WindowCase):
    name = "personaldat"

    def test_personal_dat_is_imported_and_deleted_at_start(self):
        dat = SYSTEM32 + "\\personal.dat"
        self.prefix.write_file(dat, "jogos online - google chrome=N\r\nnoticias boas=S\r\n")
        self.start()
        self.assertTrue(wait_until(lambda: self.prefix.read_file(dat) is None, 10), "personal.dat stayed")
        self.assertEqual(self.prefix.read_file(IDX),
                         b"[LB]\r\n1=noticias boas\r\nqt=1\r\n[BL]\r\n1=jogos online\r\nqt=1\r\n")
        self.assertEqual([t for _, t in self.history(LIST3)], ["jogos online"])


if __name__ == "__main__":
    unittest.main()
