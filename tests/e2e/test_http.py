"""The program's HTTP layer (WinINet) against a local HTTPS server: which replies
count, redirects, time-outs, certificates, the file error of a temporary file that
cannot be made, and that a failed file transfer leaves its destination as it was
and no file of its own behind."""
import os
import unittest

from vqhttps import HttpsServer, Route, untrusted_certificate
from vqwine import Prefix

FOLDER = "C:\\vqdl"
DEST = FOLDER + "\\up.dat"
OLD = b"[Window List]\r\nVersion=1\r\n"
BODY = os.urandom(150 * 1024)


def parse(out):
    line = [l for l in out.splitlines() if l.startswith("resultado=")][-1]
    return dict(part.split("=", 1) for part in line.split())


class HttpLayer(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # The server first: its certificate goes into the base prefix that the
        # test's prefix is copied from.
        cls.server = HttpsServer()
        cls.prefix = Prefix("http")

    @classmethod
    def tearDownClass(cls):
        cls.server.close()
        cls.prefix.close()

    def setUp(self):
        self.prefix.write_file(DEST, OLD)

    def fetch(self, mode, path, *options, server=None, dest=DEST):
        url = path if "://" in path else (server or self.server).url(path)
        args = [mode, url] + ([dest] if mode == "arquivo" else []) + list(options)
        rc, out = self.prefix.run(self.prefix.tool("vq_http"), *args, timeout=120)
        self.assertEqual(rc, 0, "%s\n%s" % (out, self.prefix.said))
        return parse(out)

    def assert_untouched(self, r):
        self.assertEqual(self.prefix.read_file(DEST), OLD, "the destination changed")
        self.assertEqual(r["sobras"], "0", "a temporary file was left behind")

    def test_replies(self):
        s = self.server
        s.route("/ok", BODY)
        s.route("/404", b"<html>nada</html>", status=404)
        s.route("/500", b"<html>erro</html>", status=500)
        s.route("/sem-tamanho", BODY, length=False)
        s.route("/curto", BODY, cut=100 * 1024)
        s.route("/203", b"x", status=203)
        cases = [
            # (path, mode, options, result, status)
            ("/ok", "arquivo", [], "ok", "200"),
            ("/404", "arquivo", [], "bad_status", "404"),
            ("/500", "memoria", [], "bad_status", "500"),
            ("/sem-tamanho", "arquivo", [], "no_length", "200"),
            ("/curto", "arquivo", [], "short_body", "200"),
            ("/203", "memoria", [], "bad_status", "203"),
            ("/203", "memoria", ["--leitor"], "ok", "203"),
        ]
        for path, mode, options, result, status in cases:
            with self.subTest(path=path, mode=mode, options=options):
                self.prefix.write_file(DEST, OLD)
                r = self.fetch(mode, path, *options)
                self.assertEqual((r["resultado"], r["status"]), (result, status), r)
                if mode == "arquivo" and result != "ok":
                    self.assert_untouched(r)
        # The whole file, exactly, in its place; progress was reported.
        self.prefix.write_file(DEST, OLD)
        r = self.fetch("arquivo", "/ok")
        self.assertEqual(self.prefix.read_file(DEST), BODY)
        self.assertEqual((r["lidos"], r["esperados"], r["sobras"]), (str(len(BODY)),) * 2 + ("0",))
        self.assertGreaterEqual(int(r["progressos"]), 2)
        # A text reply without a size is whole when the connection ends; one that
        # grows past the cap stops there.
        r = self.fetch("memoria", "/sem-tamanho")
        self.assertEqual(r["resultado"], "too_large")
        s.route("/texto", b"!*!a!*!9.9.9", length=False)
        r = self.fetch("memoria", "/texto")
        self.assertEqual((r["resultado"], bytes.fromhex(r["corpo"])), ("ok", b"!*!a!*!9.9.9"))
        # Bigger than a text reply may be.
        r = self.fetch("memoria", "/ok")
        self.assertEqual(r["resultado"], "too_large")

    def test_redirects(self):
        s = self.server
        s.route("/final", BODY)
        s.route("/relativo", location="final")
        s.route("/absoluto", location=s.url("/final"), status=307)
        s.route("/para-http", location="http://%s/final" % s.host, status=301)
        for i in range(1, 7):
            s.route("/cadeia%d" % i, location="/cadeia%d" % (i - 1) if i > 1 else "/final", status=302)
        for path in ("/relativo", "/absoluto", "/cadeia5"):
            with self.subTest(path=path):
                self.prefix.write_file(DEST, OLD)
                before = len(s.requests("/final"))
                r = self.fetch("arquivo", path)
                self.assertEqual(r["resultado"], "ok", r)
                self.assertEqual(self.prefix.read_file(DEST), BODY)
                self.assertEqual(len(s.requests("/final")), before + 1)
        for path, result in (("/para-http", "refused_address"), ("/cadeia6", "too_many_redirects")):
            with self.subTest(path=path):
                self.prefix.write_file(DEST, OLD)
                before = len(s.requests("/final"))
                r = self.fetch("arquivo", path)
                self.assertEqual(r["resultado"], result, r)
                self.assert_untouched(r)
                self.assertEqual(len(s.requests("/final")), before, "the refused target was asked")

    def test_a_stall_ends_at_the_time_out_and_a_cancel_leaves_nothing(self):
        s = self.server
        s.route("/para", BODY, stall_after=4096)
        s.route("/mudo", stall_after=-1)
        for path in ("/para", "/mudo"):
            with self.subTest(path=path):
                r = self.fetch("arquivo", path, "--timeout", "3")
                self.assertEqual(r["resultado"], "network", r)
                self.assertGreaterEqual(int(r["ms"]), 2500)
                self.assertLess(int(r["ms"]), 15000)
                self.assert_untouched(r)
        s.route("/lento", BODY, drip=6.0)
        r = self.fetch("arquivo", "/lento", "--timeout", "3", "--cancela", "1000")
        self.assertEqual((r["resultado"], r["terminou"]), ("cancelado", "0"))
        self.assert_untouched(r)

    def test_a_temporary_file_that_cannot_be_made_is_a_file_error(self):
        # The reply is good; the file beside the destination cannot be made. The
        # update names the file error by number (76, and 70 for a folder that a
        # standard account may not write), so it must come through as such.
        self.server.route("/ok", BODY)
        cases = [
            # (folder, destination, file error)
            ("does not exist", "C:\\vqsem\\up.dat", "path_not_found"),
            # Linux's /sys takes no new file from anyone, root included (the tests
            # may run as root, whom a folder's permissions do not stop).
            ("refuses new files", "Z:\\sys\\up.dat", "access_denied"),
        ]
        for folder, dest, error in cases:
            with self.subTest(folder=folder):
                r = self.fetch("arquivo", "/ok", dest=dest)
                self.assertEqual((r["resultado"], r["status"], r["arquivo"]), ("local_file", "200", error), r)
                self.assertEqual(r["sobras"], "0", "a temporary file was left behind")
        self.assertFalse(os.path.exists(self.prefix.unix_path("C:\\vqsem")), "the missing folder was made")

    def test_only_https_and_only_a_trusted_certificate(self):
        r = self.fetch("arquivo", "http://%s/ok" % self.server.host)
        self.assertEqual(r["resultado"], "recusado")
        self.assert_untouched(r)
        other = HttpsServer(untrusted_certificate())
        self.addCleanup(other.close)
        other.route("/ok", BODY)
        r = self.fetch("arquivo", "/ok", server=other)
        self.assertEqual(r["resultado"], "network", r)
        self.assert_untouched(r)
        self.assertEqual(other.requests(), [], "a request went to a server it could not trust")


if __name__ == "__main__":
    unittest.main()
