"""The password record and the factory reset on a real registry and real files:
the records written under Windows verify with an independent PBKDF2, and the
reset changes exactly the values it is meant to, read from the Linux side."""
import hashlib
import unittest

from vqwine import TOOL_NO as NO, Prefix

CONFIG = r"HKEY_LOCAL_MACHINE\Software\Microsoft\Internet Explorer\Config"
SETTINGS = r"HKEY_LOCAL_MACHINE\Software\Microsoft\Internet Explorer\Settings"
EXPLORER = r"HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Policies\Explorer"
SYSTEM = r"HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Policies\System"
RESTRICTIONS = (r"HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Group Policy Objects"
                r"\{C509A215-2E21-4E72-99C2-C176D7D16424}User\Software\Policies\Microsoft"
                r"\Internet Explorer\Restrictions")
RUN = r"HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Run"
ZONE3 = r"HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Internet Settings\Zones\3"
DATA = "C:\\ProgramData\\Config"
HISTORY = DATA + "\\mw_historico.dat"

# Every value the reset writes, by key.
RESET = {
    CONFIG: {"s5": "", "BTM": "0", "ork": "0", "Painel": "0", "TrayIcon": "1", "c1": "1", "c2": "0",
             "c3": "0", "eAviso": "1", "c4": "0", "MSNM": "0", "Down": "0", "Reg": "0",
             "Redirect": "1", "_RedirectPage": ""},
    EXPLORER: {"NoControlPanel": 0, "NoFolderOptions": 0, "NoSetTaskbar": 0},
    RESTRICTIONS: {"NoBrowserOptions": 0},
    SYSTEM: {"DisableTaskMgr": 0},
    RUN: {"vn": ""},
    ZONE3: {"1803": 0},
}
LOOKED_AT = list(RESET) + [SETTINGS]


def dword_lines(values):
    return "".join('"%s"=dword:%08x\n' % (k, v) for k, v in values.items())


class Reset(unittest.TestCase):
    def setUp(self):
        self.prefix = Prefix("reset")
        self.addCleanup(self.prefix.close)
        self.tool = self.prefix.tool("vq_senha")

    def senha(self, *args):
        """The tool's exit code (0 yes, NO no)."""
        return self.prefix.run(self.tool, *args)[0]

    def snapshot(self):
        return {key: self.prefix.reg_export(key) for key in LOOKED_AT}

    def assert_reset_changed_only_its_values(self, before):
        after = self.snapshot()
        for key in LOOKED_AT:
            expected = dict(before[key] or {}, **RESET.get(key, {}))
            self.assertEqual(after[key], expected or None, key)

    def test_reset_changes_exactly_its_values_and_deletes_the_history(self):
        p = self.prefix
        self.assertEqual(self.senha("salva", "Senha antiga 1"), 0)
        # Settings that differ from the reset's everywhere, and values it must leave alone.
        p.reg_set_strings(CONFIG, {
            "BTM": "1", "ork": "1", "Painel": "1", "TrayIcon": "0", "c1": "0", "c2": "1", "c3": "1",
            "eAviso": "0", "c4": "1", "MSNM": "1", "Down": "1", "Reg": "1", "Redirect": "2",
            "_RedirectPage": "abc", "exlb": "1", "exbl": "1", "BA": "1", "LA": "jogo;chat",
            "lista": "True", "Cookies": "x"})
        p.reg_set_strings(SETTINGS, {"Painel": "1"})
        p.reg_set_strings(RUN, {"vn": "C:\\velho\\vn.exe",
                                "QV": "C:\\Program Files\\Varnel Quimbar\\VarnelQuimbar.exe"})
        p.reg_import("REGEDIT4\n\n[%s]\n%s\n[%s]\n%s\n[%s]\n%s\n" % (
            EXPLORER, dword_lines({"NoControlPanel": 1, "NoFolderOptions": 1, "NoSetTaskbar": 1, "NoRun": 1}),
            SYSTEM, dword_lines({"DisableTaskMgr": 1}),
            ZONE3, dword_lines({"1803": 3})))
        p.write_file(HISTORY, "B:um titulo\r\nL:outro\r\n")
        p.write_file(DATA + "\\personal.idx", "[LB]\r\n")
        before = self.snapshot()
        self.assertEqual(before[EXPLORER]["NoControlPanel"], 1)
        self.assertIsNone(before[RESTRICTIONS])

        self.assertEqual(self.senha("reset", DATA), 0)

        self.assert_reset_changed_only_its_values(before)
        self.assertIsNone(p.read_file(HISTORY))
        self.assertIsNotNone(p.read_file(DATA + "\\personal.idx"))
        self.assertEqual(self.senha("existe"), NO)
        self.assertEqual(self.senha("confere", ""), 0)
        self.assertEqual(self.senha("confere", "Senha antiga 1"), NO)

    def test_reset_on_a_bare_machine_creates_every_key_and_value(self):
        before = self.snapshot()
        self.assertIsNone(before[CONFIG])
        self.assertIsNone(before[RESTRICTIONS])
        self.assertEqual(self.senha("reset", DATA), 0)
        self.assert_reset_changed_only_its_values(before)

    def test_stored_record_verifies_with_an_independent_pbkdf2(self):
        p = self.prefix
        senha = "Senha@2026ção"
        self.assertEqual(self.senha("salva", senha), 0)
        record = p.reg_export(CONFIG)["s5"]
        kind, iterations, salt, key = record.split("$")
        self.assertEqual(kind, "pbkdf2-sha256")
        self.assertGreaterEqual(int(iterations), 100000)
        self.assertRegex(salt, "^[0-9a-f]{32}$")
        self.assertRegex(key, "^[0-9a-f]{64}$")
        expected = hashlib.pbkdf2_hmac("sha256", senha.encode("cp1252"), bytes.fromhex(salt), int(iterations))
        self.assertEqual(key, expected.hex())
        self.assertEqual(self.senha("existe"), 0)
        self.assertEqual(self.senha("confere", senha), 0)
        self.assertEqual(self.senha("confere", senha + " "), NO)
        self.assertEqual(self.senha("confere", "senha@2026ção"), NO)
        # A second save draws a new salt.
        self.assertEqual(self.senha("salva", senha), 0)
        self.assertNotEqual(p.reg_export(CONFIG)["s5"], record)


if __name__ == "__main__":
    unittest.main()
