"""The update window end to end, against a local HTTPS server: a newer site
database replaces the installed one and the engine blocks by it at once; older,
too new, broken and missing ones change nothing."""
import os
import tempfile
import time
import unittest

from vqupdate import (CMD_CANCELAR, CMD_OK, CHROME, LABEL1, LABEL2, LABEL3, LABEL4, MESSAGE_BOX, OLD_DB, PB1, PB2, PROMPT,
                      SYSTEM_DB, UPDATE, UP_DAT, UpdateCase, make_database, screenshot)
from vqwine import TestWindows, assert_opened, tray_menu_choose, wait_until

NEW_TITLE = "janela exclusiva da atualizacao - google chrome"
NEW_DB = make_database(7, ["zqxw antigo", "exclusiva da atualizacao"]) if OLD_DB else b""


class NewerDatabase(UpdateCase):
    def test_replaces_the_database_and_the_engine_blocks_by_it(self):
        self.serve_no_program()
        self.server.route("/downloads/up.dat", NEW_DB, drip=1.0)
        self.start()
        # Open before the update and passed by the old rules.
        wins = TestWindows(self.prefix, [CHROME + NEW_TITLE])
        wait_until(lambda: False, 2.0)  # many scan ticks
        self.assertFalse(wins.received("WM_CLOSE", NEW_TITLE))

        self.open_update_window()
        self.assertTrue(self.wait_text(LABEL2, "Atualizado com êxito\rVersão atual: 7", 40),
                        "the update did not finish: %r" % self.text(LABEL2))
        self.assertEqual(self.text(LABEL1), "Já está utilizando a versão mais recente")
        self.assertTrue(wait_until(lambda: self.text(CMD_OK) == "&OK", 10))
        time.sleep(0.5)
        screenshot(self.prefix, "update-window-database-updated")
        self.assertEqual(self.prefix.read_file(SYSTEM_DB), NEW_DB)
        self.assertIsNone(self.prefix.read_file(UP_DAT))
        # The engine reloaded: the window it passed before is closed now.
        self.assertTrue(wait_until(lambda: wins.received("WM_CLOSE", NEW_TITLE), 10), "the engine did not reload")
        self.assertEqual(self.server.requests("/update.php"), ["/update.php?prog=Varnel%20Quimbar"])
        self.assertEqual(len(self.server.requests("/downloads/up.dat")), 1)

        self.ui("click", UPDATE, CMD_OK)
        self.assertTrue(wait_until(lambda: not self.visible(UPDATE), 10), "OK did not close the window")


class FromTheTrayMenu(UpdateCase):
    def test_atualizacoes_online_opens_the_window_alone_without_a_password(self):
        self.serve_no_program()
        self.server.route("/downloads/up.dat", NEW_DB)
        self.start()
        tray_menu_choose(self.prefix, "Atualizações Online")
        self.assertTrue(wait_until(lambda: self.visible(UPDATE), 15), "the update window did not open")
        self.assertFalse(self.visible(PROMPT), "the tray's update road asked for the password")
        self.assertTrue(self.wait_text(LABEL2, "Atualizado com êxito\rVersão atual: 7", 40),
                        "the update did not finish: %r" % self.text(LABEL2))
        self.assertEqual(self.prefix.read_file(SYSTEM_DB), NEW_DB)
        self.assertFalse(self.visible("class:VarnelQuimbarMW"), "the main window was shown")
        self.ui("click", UPDATE, CMD_OK)
        self.assertTrue(wait_until(lambda: not self.visible(UPDATE), 10), "OK did not close the window")


class RefusedDatabases(UpdateCase):
    def run_update(self):
        self.start()
        self.open_update_window()
        self.assertTrue(wait_until(lambda: self.text(CMD_OK) == "&OK" or self.visible(MESSAGE_BOX) or
                                   not self.visible(UPDATE), 40), "the update did not end")

    def assert_unchanged(self):
        self.assertEqual(self.prefix.read_file(SYSTEM_DB), OLD_DB)
        self.assertIsNone(self.prefix.read_file(UP_DAT))

    def test_older_garbage_cut_short_and_missing(self):
        cases = [
            ("older", dict(body=make_database(4, ["x"])), "Já está utilizando a versão mais recente"),
            ("garbage", dict(body=b"<html><body>manuten\xe7\xe3o</body></html>"),
             "Já está utilizando a versão mais recente"),
            ("cut short", dict(body=make_database(9, ["p%d" % i for i in range(60)])[:900]),
             "Não foi possível estabelecer uma conexão\rPor favor tente mais tarde"),
            ("cut by the server", dict(body=make_database(9, ["p%d" % i for i in range(60)]), cut=900),
             "Não foi possível estabelecer uma conexão\rPor favor tente mais tarde"),
            ("404", dict(body=b"nada", status=404),
             "Não foi possível estabelecer uma conexão\rPor favor tente mais tarde"),
        ]
        self.serve_no_program()
        first = True
        for name, route, label2 in cases:
            with self.subTest(name):
                self.server.route("/downloads/up.dat", **route)
                if first:
                    self.run_update()
                    first = False
                else:
                    self.ui("click", UPDATE, CMD_OK)
                    self.assertTrue(wait_until(lambda: not self.visible(UPDATE), 10))
                    self.ui("click", "class:VarnelQuimbarMW", "1017")
                    self.assertTrue(wait_until(lambda: self.visible(UPDATE), 10))
                    self.assertTrue(wait_until(lambda: self.text(CMD_OK) == "&OK", 40))
                self.assertTrue(self.wait_text(LABEL2, label2, 10), "%s: %r" % (name, self.text(LABEL2)))
                self.assert_unchanged()


class NewerProgramNeeded(UpdateCase):
    """A database of level 7 needs a newer program: the window asks whether to
    fetch it; either answer closes the window and keeps the installed database."""

    def setUp(self):
        super().setUp()
        # The shell hands web addresses to xdg-open on the Unix side: a stand-in
        # records them.
        self.bin = tempfile.mkdtemp(dir=os.environ.get("VQ_SESSION_DIR"))
        self.opened = os.path.join(self.bin, "opened.txt")
        stub = os.path.join(self.bin, "xdg-open")
        with open(stub, "w") as f:
            f.write('#!/bin/sh\necho "$@" >> "%s"\n' % self.opened)
        os.chmod(stub, 0o755)
        self.prefix.env["PATH"] = self.bin + os.pathsep + self.prefix.env["PATH"]
        self.serve_no_program()
        self.server.route("/downloads/up.dat", make_database(9, ["x"], compatibility="7"))

    def opened_addresses(self):
        try:
            with open(self.opened) as f:
                return f.read().split()
        except FileNotFoundError:
            return []

    def answer(self, button):
        self.assertTrue(wait_until(lambda: self.visible(MESSAGE_BOX), 40), "no question")
        self.ui("click", MESSAGE_BOX, button)
        self.assertTrue(wait_until(lambda: not self.visible(UPDATE), 10), "the window stayed")
        self.assertEqual(self.prefix.read_file(SYSTEM_DB), OLD_DB)
        self.assertIsNone(self.prefix.read_file(UP_DAT))

    def test_no_closes_the_window_and_yes_opens_the_installers_page(self):
        proc = self.start()
        self.open_update_window()
        self.answer("7")  # IDNO
        # The window is gone once the answer was handled, and a shell request is
        # written by the program's own thread inside the call: none now is a "no".
        self.assertEqual(proc.shell_requests(), [], "No asked the shell to open something")
        self.assertEqual(self.opened_addresses(), [])
        self.ui("click", "class:VarnelQuimbarMW", "1017")
        self.assertTrue(wait_until(lambda: self.visible(UPDATE), 10))
        self.answer("6")  # IDYES
        page = self.server.url("/downloads/vnsetup.exe")
        self.assertEqual(proc.shell_requests(), [page], "Yes did not ask the shell once for the installer's page")
        assert_opened(proc, self.opened_addresses, page)


class LaidOut(UpdateCase):
    """At 144 dpi the window lies inside the desktop and its controls inside it,
    without overlapping; the screenshot shows the texts whole."""

    def test_at_144_dpi(self):
        self.prefix.reg_import('REGEDIT4\n\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"LogPixels"=dword:00000090\n')
        self.serve_no_program()
        self.server.route("/downloads/up.dat", make_database(7, ["x"]), drip=1.0)
        self.start()
        self.open_update_window()
        self.assertTrue(wait_until(lambda: self.text(CMD_OK) == "&OK", 40))
        time.sleep(0.5)
        screenshot(self.prefix, "update-window-144dpi")
        rect = lambda *c: tuple(int(v) for v in self.ui("rect", UPDATE, *c).split())
        outer = rect()
        self.assertTrue(outer[0] >= 0 and outer[1] >= 0 and outer[2] <= 1024 and outer[3] <= 768, outer)
        self.assertGreater(outer[2] - outer[0], 650, "not scaled for 144 dpi")
        controls = [LABEL1, LABEL2, LABEL3, LABEL4, PB1, PB2, CMD_OK, CMD_CANCELAR]
        rects = {c: rect(c) for c in controls}
        for c, r in rects.items():
            self.assertTrue(r[0] >= outer[0] and r[1] >= outer[1] and r[2] <= outer[2] and r[3] <= outer[3], (c, r))
        # The status lines reach under the bars and headings below them, as the
        # layout places them; the buttons stand clear of everything.
        for a in (CMD_OK, CMD_CANCELAR):
            for b in controls:
                ra, rb = rects[a], rects[b]
                if a != b:
                    self.assertFalse(ra[0] < rb[2] and rb[0] < ra[2] and ra[1] < rb[3] and rb[1] < ra[3],
                                     (a, ra, b, rb))


if __name__ == "__main__":
    unittest.main()
