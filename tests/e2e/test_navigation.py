"""The configuration window's navigation as an administrator meets it: the four
tabs switch the pages, the about page shows the program's and the site
database's versions, the mail link reaches the mail program with the support
address, "Ajuda" opens the help window, the bar buttons open their panels, the
history panel's help link says so when the help file is missing, and the update
button stays greyed until the update window exists."""
import os
import time
import unittest

from janela import (BAR0, COMMAND12, COMMAND15, COMMAND8, COMMAND9, DATA, HELP, LIST1, TEXT8, VK_RETURN, IMG_BLOQUEAR, IMG_LIBERAR, LABEL13, LABEL18, LABEL22, LABEL6,
                    LIST_BLOCKED, LIST_VISITED, MAIN, MESSAGE_BOX, PIC_EXCECOES, PICTURE_HISTORICO, SYSTEM32, TAB0,
                    UPDATE, WindowCase)
from vqwine import APP_FOLDER, wait_until

HELP_WINDOW = "Ajuda do Varnel Quimbar"
APPLICATIONS = "VN - Bloqueio de Aplicativos"
# A control that only its page shows, for each page.
ON_PAGE = ["1121", "1123", "1153", LABEL13]


class Navigation(WindowCase):
    name = "navigation"

    def test_tabs_about_page_links_and_bar_buttons(self):
        self.prefix.write_file(SYSTEM32 + "\\user_01.dat",
                               "[Window List]\r\nVersion=12\r\nVersionDate=01/02/2014\r\nTotal Windows=0\r\n")
        mail = self.stub_mailer()
        self.start()
        self.open_window()

        for page in (1, 2, 3, 0):
            self.ui("click", MAIN, TAB0 + page)
            self.assertTrue(wait_until(lambda: self.visible(ON_PAGE[page]), 5), "page %d did not show" % page)
            others = [self.visible(c) for i, c in enumerate(ON_PAGE) if i != page]
            self.assertEqual(others, [False] * 3, "page %d shows another page's controls" % page)

        self.ui("click", MAIN, TAB0 + 3)
        self.assertTrue(wait_until(lambda: self.visible(LABEL13), 5))
        self.assertEqual(self.text(LABEL13), "Varnel Quimbar 1.0.0")
        self.assertEqual(self.text(LABEL18),
                         "Versão da definição de sites: 12\rData do Banco de dados:     01/02/2014")
        self.assertEqual(self.text(LABEL22), "suporte@varnelquimbar.invalid")

        # The mail link: a real click reaches the mail program.
        self.real_click(LABEL22)
        self.assertTrue(wait_until(lambda: os.path.exists(mail), 15), "the mail program was not started")
        with open(mail, encoding="utf-8", errors="replace") as f:
            address = f.read()
        self.assertIn("mailto:suporte@varnelquimbar.invalid?subject=Varnel%20Quimbar&body=Por%20favor,", address)
        self.assertIn("apresente%20uma%20descrição%20detalhada%20e%20precisa%20do%20problema.", address)

        self.assertEqual(self.state(UPDATE)[1:], (1, 0), '"    Atualizar" is not shown greyed')
        self.assertEqual(self.text(UPDATE), "    Atualizar")

        # The bar buttons, each with a real click: their panels over the window.
        self.real_click(BAR0 + 1)
        self.assertTrue(wait_until(lambda: self.visible(PIC_EXCECOES), 5), "no keyword panel")
        self.assertEqual(self.text(COMMAND15), "&OK ")
        self.assertFalse(self.visible(BAR0 + 1), "the window's controls show through the panel")
        self.real_click(COMMAND15)
        self.assertTrue(wait_until(lambda: not self.visible(PIC_EXCECOES), 5), "the panel's OK did not close it")
        self.assertTrue(self.visible(BAR0 + 2), "the window's controls did not come back")
        self.assertTrue(self.visible(LABEL13), "the window left its page")

        for button, page_list, heading in ((2, LIST_VISITED, IMG_BLOQUEAR), (3, LIST_BLOCKED, IMG_LIBERAR)):
            self.real_click(BAR0 + button)
            self.assertTrue(wait_until(lambda: self.visible(PICTURE_HISTORICO), 5), "no history panel")
            self.assertTrue(self.visible(page_list), "bar button %d: wrong page" % button)
            self.assertTrue(self.visible(heading), "bar button %d: no heading" % button)
            self.assertEqual(self.text(COMMAND12), "&OK ")
            if button == 3:
                break
            self.real_click(COMMAND12)
            self.assertTrue(wait_until(lambda: not self.visible(PICTURE_HISTORICO), 5))

        # The last bar button: the application list dialog, modal over the window.
        self.real_click(COMMAND12)
        self.assertTrue(wait_until(lambda: not self.visible(PICTURE_HISTORICO), 5))
        self.real_click(BAR0 + 4)
        self.wait_visible(APPLICATIONS)
        self.ui("click", APPLICATIONS, "1")
        self.assertTrue(wait_until(lambda: not self.visible_window(APPLICATIONS), 5), "the dialog stayed")
        self.real_click(BAR0 + 3)
        self.assertTrue(wait_until(lambda: self.visible(PICTURE_HISTORICO), 5))

        # The history panel's help link tests the file first.
        chm = self.prefix.unix_path(APP_FOLDER + "\\Ajuda.chm")
        os.rename(chm, chm + ".fora")
        self.real_click(LABEL6)
        self.wait_visible(MESSAGE_BOX)
        self.assertTrue(self.visible_window("Ajuda do Windows"), "the message has another title")
        self.assertEqual(self.dismiss_message_box(),
                         "Aquivo de ajuda Varnel Quimbar não encontrado.\r\n"
                         "Instale o Varnel Quimbar novamente para resolver este problema")
        self.assertFalse(self.visible_window(HELP_WINDOW), "a help window opened without its file")
        os.rename(chm + ".fora", chm)
        self.real_click(COMMAND12)
        self.assertTrue(wait_until(lambda: not self.visible(PICTURE_HISTORICO), 5))

        # "Ajuda" opens the help file, without a test.
        self.real_click(HELP)
        self.assertTrue(wait_until(lambda: self.visible_window(HELP_WINDOW), 20), "no help window")


class HiddenWindowLock(WindowCase):
    name = "lock"

    def test_posted_clicks_reach_nothing_while_the_window_is_hidden(self):
        history = DATA + "\\mw_historico.dat"
        self.prefix.write_file(history, "B:foo\r\n")
        mail = self.stub_mailer()
        self.start()
        self.assertTrue(wait_until(lambda: self.history(LIST_BLOCKED) == [(False, "foo")], 10))
        for button in (BAR0 + 1, BAR0 + 3, COMMAND9, COMMAND8, HELP):
            self.ui("click", MAIN, button)
        self.ui("press", MAIN, LABEL22)
        self.ui("press", MAIN, LABEL6)
        self.ui("type", MAIN, TEXT8, "abcd")
        self.ui("key", MAIN, TEXT8, VK_RETURN)
        time.sleep(2)
        self.assertFalse(self.visible(PIC_EXCECOES) or self.visible(PICTURE_HISTORICO), "a panel opened")
        self.assertEqual(self.history(LIST_BLOCKED), [(False, "foo")], "the history was touched")
        self.assertEqual(self.prefix.read_file(history), b"B:foo\r\n")
        self.assertEqual(self.history(LIST1), [], "a keyword was added")
        self.assertFalse(os.path.exists(mail), "the mail link acted")
        self.assertFalse(self.visible_window(MESSAGE_BOX))
        self.assertFalse(self.visible_window(HELP_WINDOW))


if __name__ == "__main__":
    unittest.main()
