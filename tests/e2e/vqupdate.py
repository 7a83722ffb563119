"""What the end-to-end tests of the updates share: a prefix whose program is
pointed at a local HTTPS server (the administrator's ServidorAtualizacao), site
databases made as the maker makes them, and the update window's controls."""
import hashlib
import os
import subprocess
import tempfile
import time
import unittest

from vqhttps import HttpsServer
from vqwine import Prefix, TestWindows, ui, wait_until, window_shown

MAIN = "class:VarnelQuimbarMW"
APP_TITLE = "Varnel Quimbar"
UPDATE = "VN - Update"
PROMPT = "VN - Senha"
MESSAGE_BOX = "class:#32770"
PASSWORD = "Segredo#12"
# The update window's controls.
LABEL1, LABEL2, LABEL3, LABEL4 = "2001", "2002", "2003", "2004"
PB1, PB2 = "2011", "2012"
CMD_OK, CMD_CANCELAR = "1", "2"
# The main window's "    Atualizar", the prompt's text box.
COMMAND17 = "1017"
PROMPT_TEXT = "101"
VK_RETURN = "13"
WM_LBUTTONDBLCLK = "515"

SYSTEM_DB = "C:\\windows\\syswow64\\user_01.dat"
APP_FOLDER = "C:\\Program Files\\Varnel Quimbar"
UP_DAT = APP_FOLDER + "\\up.dat"
TEMP = "C:\\users\\root\\Temp"
# The installer lands in a folder that the pass makes: TEMP\vq<32 hex digits>.
INSTALLER_NAME = "VarnelQuimbar.exe"
INSTALLER_LOG = "C:\\vq_instalador.log"
CHROME = "Chrome_WidgetWin_1|"
LIST_BLOCKED = "1001"


def make_database(version, patterns=(), compatibility="6", date="20/12/2026"):
    """user_01.dat bytes for a version and "C" title patterns. The maker's tool
    writes no level above the program's; a higher one is put in afterwards."""
    work = tempfile.mkdtemp(dir=os.environ.get("VQ_SESSION_DIR"))
    source, out = os.path.join(work, "sites.txt"), os.path.join(work, "user_01.dat")
    level = compatibility if int(compatibility) <= 6 else "6"
    lines = ["[database]", "version = %s" % version, "date = %s" % date, "compatibility = %s" % level,
             "[titles]"] + ["C " + p for p in patterns]
    with open(source, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    subprocess.run([os.path.join(os.environ["VQ_BUILD"], "host-tools", "vq_mkdb"), source, out], check=True,
                   stdout=subprocess.DEVNULL)
    with open(out, "rb") as f:
        data = f.read()
    return data.replace(b"Compatibilidade=6\r\n", b"Compatibilidade=%s\r\n" % compatibility.encode())


def screenshot(prefix, name):
    """The screen as a PNG under the build folder's screenshots/; returns its path."""
    folder = os.path.join(os.environ.get("VQ_BUILD", "."), "screenshots")
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, name + ".png")
    subprocess.run(["import", "-display", os.environ["DISPLAY"], "-window", "root", path],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=prefix.env)
    return path


OLD_DB = make_database(5, ["zqxw antigo"]) if os.environ.get("VQ_BUILD") else b""


class UpdateCase(unittest.TestCase):
    """A program whose update host is the test's own server, its site database
    version 5, the adult rules on and a password stored."""

    def setUp(self):
        # The server first: its certificate goes into the base prefix.
        self.server = HttpsServer()
        self.addCleanup(self.server.close)
        self.prefix = Prefix("update")
        self.addCleanup(self.prefix.close)
        self.exe = self.prefix.install()
        self.prefix.seed_rules("adulto")
        self.prefix.set_settings({"ServidorAtualizacao": self.server.host})
        self.prefix.store_password(PASSWORD)
        self.prefix.write_file(SYSTEM_DB, OLD_DB)

    def start(self):
        proc = self.prefix.start(self.exe)
        self.assertIsNotNone(self.prefix.find_window(APP_TITLE), "the program did not start")
        return proc

    def ui(self, *args):
        """vq_ui's output: an action that was not done fails the step; a
        question gives None when the tool says no (no such window or control),
        NoAnswer when it gave no answer."""
        out = ui(self.prefix, *args)
        return None if out is None else out.strip()

    def visible(self, window):
        return window_shown(self.prefix, window)

    def open_update_window(self):
        """Through the password prompt, the main window and "    Atualizar"."""
        self.ui("tray", MAIN, WM_LBUTTONDBLCLK)
        self.assertTrue(wait_until(lambda: self.visible(PROMPT), 15), "no password prompt")
        for _ in range(3):
            self.ui("type", PROMPT, PROMPT_TEXT, PASSWORD)
            if wait_until(lambda: self.ui("text", PROMPT, PROMPT_TEXT) == PASSWORD, 3):
                break
        self.ui("key", PROMPT, PROMPT_TEXT, VK_RETURN)
        self.assertTrue(wait_until(lambda: self.visible(MAIN), 15), "the main window did not open")
        self.ui("click", MAIN, COMMAND17)
        self.assertTrue(wait_until(lambda: self.visible(UPDATE), 15), "the update window did not open")

    def text(self, control):
        t = self.ui("text", UPDATE, control)
        # The control breaks lines with CR LF, and the tool's text output adds a
        # CR of its own before the LF.
        return None if t is None else t.replace("\r\r\n", "\r").replace("\r\n", "\r")

    def shown(self, control):
        s = self.ui("state", UPDATE, control)
        return s is not None and s.split()[1] == "1"

    def wait_text(self, control, text, timeout=30):
        return wait_until(lambda: self.text(control) == text, timeout, 0.2)

    def blocked_history(self):
        items = self.prefix.list_items("VarnelQuimbarMW", LIST_BLOCKED)
        self.assertIsNotNone(items, "the main window's history list is not there: %s" % self.prefix.said)
        return [text for _, _, text in items]

    def pass_folders(self):
        """The folders that update passes made in TEMP and left there."""
        temp = self.prefix.unix_path(TEMP)
        return sorted(n for n in os.listdir(temp) if n.lower().startswith("vq") and
                      os.path.isdir(os.path.join(temp, n)))

    def installer(self):
        """The downloaded installer's Windows path, or None."""
        for folder in self.pass_folders():
            path = "%s\\%s\\%s" % (TEMP, folder, INSTALLER_NAME)
            if self.prefix.read_file(path) is not None:
                return path
        return None

    def serve_no_program(self):
        self.server.route("/update.php", b"!*!Varnel Quimbar!*!1.0.0!*!https://%s/downloads/vnsetup.exe!*!%s" %
                          (self.server.host.encode(), b"0" * 64))


def sha256(data):
    return hashlib.sha256(data).hexdigest()
