"""The program update end to end: the update script offers 9.9.9 with a test
installer and its SHA-256; the window downloads it with its progress bar into a
folder of the pass's own, offers "&Finalizar", starts it with "/silent" and the
program ends after its exit steps; opened from the tray with the main window
hidden, "&Finalizar" asks the password first. An offer that cannot be trusted is
never fetched or started. Stalls end at their time-outs while the scan keeps
closing blocked windows, and "&Cancelar" ends a slow download at once."""
import os
import time
import unittest

from vqupdate import (CHROME, CMD_CANCELAR, CMD_OK, INSTALLER_LOG, LABEL1, LABEL2, LABEL4, PASSWORD, PB1, PROMPT,
                      PROMPT_TEXT, UPDATE, VK_RETURN, UpdateCase, screenshot, sha256)
from vqwine import TestWindows, tray_menu_choose, wait_until

HISTORY = "C:\\ProgramData\\Config\\mw_historico.dat"
BLOCKED_PAGE = "fotos da morena - google chrome"
TOOLS = os.environ.get("VQ_TESTTOOLS", "")


def installer_bytes():
    with open(os.path.join(TOOLS, "vq_instalador.exe"), "rb") as f:
        return f.read()


class ProgramUpdate(UpdateCase):
    def offer(self, address=None, digest=None, field4=True):
        body = installer_bytes()
        address = address or self.server.url("/instalador/vnsetup-9.9.9.exe")
        reply = "!*!Varnel Quimbar!*!9.9.9!*!%s" % address
        if field4:
            reply += "!*!%s" % (digest or sha256(body))
        self.server.route("/update.php", reply.encode() + b"!*!")
        return body

    def test_downloads_checks_and_starts_the_installer_then_ends(self):
        body = self.offer()
        self.server.route("/instalador/vnsetup-9.9.9.exe", body, drip=4.0, pieces=40)
        proc = self.start()
        wins = TestWindows(self.prefix, [CHROME + BLOCKED_PAGE])
        self.assertTrue(wait_until(lambda: wins.received("WM_CLOSE", BLOCKED_PAGE), 10))
        self.open_update_window()

        self.assertTrue(self.wait_text(LABEL1, "Fazendo download da versão 9.9.9", 20), self.text(LABEL1))
        self.assertTrue(self.shown(PB1))
        shots = []
        for i in range(3):
            time.sleep(1.0)
            shots.append(screenshot(self.prefix, "update-window-downloading-%d" % i))
        self.assertTrue(wait_until(lambda: self.text(CMD_OK) == "&Finalizar", 30), self.text(LABEL1))
        screenshot(self.prefix, "update-window-finalizar")
        self.assertEqual(self.text(LABEL1), "Instalando nova versão do Varnel Quimbar")
        self.assertEqual(self.text(LABEL4), "Clique em 'Finalizar' para concluir a atualização")
        installer = self.installer()
        self.assertIsNotNone(installer, "no installer in a folder of the pass")
        self.assertEqual(self.prefix.read_file(installer), body)
        # Only the program step ran.
        self.assertEqual(self.server.requests("/downloads/up.dat"), [])

        # Opened from the shown settings window: the password was given already.
        self.ui("click", UPDATE, CMD_OK)
        self.assertTrue(wait_until(lambda: proc.poll() is not None, 20), "the program did not end")
        self.assertEqual(proc.returncode, 1)
        self.assert_installer_started_once(installer)
        history = self.prefix.read_file(HISTORY)
        self.assertIsNotNone(history, "the history was not written")
        self.assertIn(("B:" + BLOCKED_PAGE).encode("cp1252"), history)

    def test_offers_that_cannot_be_trusted_are_not_fetched(self):
        self.serve_database_unchanged()
        self.start()
        cases = [
            ("wrong hash", dict(digest="ab" * 32), "Não foi possível atualizar o aplicativo\rTente novamente mais tarde",
             True),
            ("no field 4", dict(field4=False), "Não foi possível concluir o Download\rTente novamente mais tarde",
             False),
            ("http address", dict(address="http://%s/instalador/vnsetup-9.9.9.exe" % self.server.host),
             "Não foi possível concluir o Download\rTente novamente mais tarde", False),
        ]
        self.server.route("/instalador/vnsetup-9.9.9.exe", installer_bytes())
        first = True
        for name, offer, label1, fetched in cases:
            with self.subTest(name):
                before = len(self.server.requests("/instalador/vnsetup-9.9.9.exe"))
                dbs = len(self.server.requests("/downloads/up.dat"))
                self.offer(**offer)
                if first:
                    self.open_update_window()
                    first = False
                else:
                    self.ui("click", "class:VarnelQuimbarMW", "1017")
                    self.assertTrue(wait_until(lambda: self.visible(UPDATE), 10))
                self.assertTrue(wait_until(lambda: self.text(CMD_OK) == "&OK", 40), self.text(LABEL1))
                self.assertEqual(self.text(LABEL1), label1)
                self.assertEqual(len(self.server.requests("/instalador/vnsetup-9.9.9.exe")), before + int(fetched))
                self.assertEqual(self.pass_folders(), [], "a file was left in TEMP")
                # The database step ran.
                self.assertEqual(len(self.server.requests("/downloads/up.dat")), dbs + 1)
                self.assertIsNone(self.prefix.read_file(INSTALLER_LOG))
                self.ui("click", UPDATE, CMD_OK)
                self.assertTrue(wait_until(lambda: not self.visible(UPDATE), 10))

    def assert_installer_started_once(self, installer):
        log = wait_until(lambda: self.prefix.read_file(INSTALLER_LOG), 10)
        self.assertIsNotNone(log, "the installer did not start")
        lines = log.decode("cp1252").strip().splitlines()
        self.assertEqual(len(lines), 1, lines)
        path, args = lines[0].split("|", 1)
        self.assertEqual(path.lower(), installer.lower())
        self.assertEqual(args.strip(), "/silent")

    def test_from_the_tray_finalizar_asks_the_password_first(self):
        body = self.offer()
        self.server.route("/instalador/vnsetup-9.9.9.exe", body)
        proc = self.start()
        tray_menu_choose(self.prefix, "Atualizações Online")
        self.assertTrue(wait_until(lambda: self.visible(UPDATE), 15), "the update window did not open")
        self.assertTrue(wait_until(lambda: self.text(CMD_OK) == "&Finalizar", 40), self.text(LABEL1))
        installer = self.installer()
        self.assertIsNotNone(installer)

        # Esc: the prompt goes, the program runs on, nothing was started, and
        # the window is as it was.
        self.ui("click", UPDATE, CMD_OK)
        self.assertTrue(wait_until(lambda: self.visible(PROMPT), 15), "no password prompt")
        self.assertFalse(self.enabled(CMD_OK), "the button stayed live behind the prompt")
        def escaped():
            self.ui("keys", PROMPT, "27")
            return wait_until(lambda: not self.visible(PROMPT), 3)
        self.assertTrue(wait_until(escaped, 20), "Esc left the prompt open")
        self.assertTrue(wait_until(lambda: self.enabled(CMD_OK), 10), "the button stayed greyed")
        self.assertIsNone(proc.poll(), "the program ended without the password")
        self.assertIsNone(self.prefix.read_file(INSTALLER_LOG), "the installer started without the password")
        self.assertTrue(self.visible(UPDATE))
        self.assertEqual(self.text(CMD_OK), "&Finalizar")
        self.assertEqual(self.prefix.read_file(installer), body)

        # The right password: the installer starts once and the program ends.
        self.ui("click", UPDATE, CMD_OK)
        self.assertTrue(wait_until(lambda: self.visible(PROMPT), 15), "no password prompt")
        def typed():
            self.ui("type", PROMPT, PROMPT_TEXT, PASSWORD)
            return self.ui("text", PROMPT, PROMPT_TEXT) == PASSWORD
        self.assertTrue(wait_until(typed, 15), "could not type")
        self.ui("key", PROMPT, PROMPT_TEXT, VK_RETURN)
        self.assertTrue(wait_until(lambda: proc.poll() is not None, 20), "the program did not end")
        self.assertEqual(proc.returncode, 1)
        self.assert_installer_started_once(installer)

    def enabled(self, control):
        s = self.ui("state", UPDATE, control)
        return s is not None and s.split()[2] == "1"

    def serve_database_unchanged(self):
        from vqupdate import OLD_DB
        self.server.route("/downloads/up.dat", OLD_DB)


class Stalls(UpdateCase):
    def assert_scan_runs(self, title):
        wins = TestWindows(self.prefix, [CHROME + title])
        self.assertTrue(wait_until(lambda: wins.received("WM_CLOSE", title), 5), "the scan stopped")

    def test_a_stalled_script_and_a_stalled_installer_end_at_their_time_outs(self):
        self.server.route("/update.php", stall_after=-1)
        self.server.route("/downloads/up.dat", b"", status=404)
        self.start()
        self.open_update_window()
        started = time.monotonic()
        self.assert_scan_runs("fotos da morena 1 - google chrome")
        self.assertTrue(self.wait_text(LABEL1, "Não foi possível conectar ao servidor", 30), self.text(LABEL1))
        self.assertGreater(time.monotonic() - started, 8)
        self.assertTrue(wait_until(lambda: self.text(CMD_OK) == "&OK", 30))
        # Both steps failed: the end picture promises nothing.
        self.assertEqual(self.text(LABEL2), "Não foi possível estabelecer uma conexão\rPor favor tente mais tarde")
        screenshot(self.prefix, "update-window-both-failed")
        self.ui("click", UPDATE, CMD_OK)
        self.assertTrue(wait_until(lambda: not self.visible(UPDATE), 10))

        body = installer_bytes()
        self.server.route("/update.php", ("!*!V!*!9.9.9!*!%s!*!%s" % (self.server.url("/parado.exe"),
                                                                     sha256(body))).encode())
        self.server.route("/parado.exe", body, stall_after=len(body) // 3)
        self.ui("click", "class:VarnelQuimbarMW", "1017")
        self.assertTrue(self.wait_text(LABEL1, "Fazendo download da versão 9.9.9", 20), self.text(LABEL1))
        started = time.monotonic()
        self.assert_scan_runs("fotos da morena 2 - google chrome")
        self.assertTrue(self.wait_text(LABEL1, "Não foi possível concluir o Download\rTente novamente mais tarde", 30),
                        self.text(LABEL1))
        self.assertGreater(time.monotonic() - started, 6)
        self.assertTrue(wait_until(lambda: self.pass_folders() == [], 15), self.pass_folders())

    def test_cancel_during_a_slow_download_closes_at_once(self):
        body = installer_bytes()
        self.server.route("/update.php", ("!*!V!*!9.9.9!*!%s!*!%s" % (self.server.url("/lento.exe"),
                                                                     sha256(body))).encode())
        self.server.route("/lento.exe", body, drip=30.0, pieces=60)
        proc = self.start()
        self.open_update_window()
        self.assertTrue(self.wait_text(LABEL1, "Fazendo download da versão 9.9.9", 20), self.text(LABEL1))
        time.sleep(1.5)
        self.ui("click", UPDATE, CMD_CANCELAR)
        self.assertTrue(wait_until(lambda: not self.visible(UPDATE), 3), "the window stayed")
        # The pass's folder goes once the cancelled transfer has let its file go.
        temp = self.prefix.unix_path("C:\\users\\root\\Temp")
        self.assertTrue(wait_until(lambda: [n for n in os.listdir(temp) if n.lower().startswith("vq")] == [], 15),
                        "a partial file or the pass's folder was left")
        self.assertIsNone(proc.poll(), "the program ended")
        self.assert_scan_runs("fotos da morena 3 - google chrome")
        self.assertEqual(self.server.requests("/downloads/up.dat"), [])


if __name__ == "__main__":
    unittest.main()
