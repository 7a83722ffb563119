"""Drives the configuration window from outside for the end-to-end tests of its
pages and panels: opens it behind the password, reads and clicks its controls
(through vq_ui, which finds a control anywhere below the window), waits for
message boxes."""
import os
import subprocess
import time
import unittest

from vqwine import Prefix, ui_answered, wait_until, window_shown

MAIN = "class:VarnelQuimbarMW"
APP_TITLE = "Varnel Quimbar"
PROMPT = "VN - Senha"
MESSAGE_BOX = "class:#32770"
PASSWORD = "Segredo123"
WM_LBUTTONDBLCLK = "515"
VK_RETURN = "13"
PROMPT_TEXT, PROMPT_ENTER = "101", "1"
DATA = "C:\\ProgramData\\Config"
SYSTEM32 = "C:\\windows\\syswow64"

# The window's controls.
TAB0 = 1100  # the tabs: TAB0 + page
OK, APPLY, HELP, UPDATE = "1014", "1013", "1005", "1017"
BAR0 = 1200  # the bar buttons: BAR0 + 1 to 4
CHECKEX = "1132"
LABEL13, LABEL18, LABEL22 = "1301", "1302", "1305"
# The keyword panel's.
PIC_EXCECOES, CHECK_LB, TEXT8, COMMAND2, COMMAND1 = "1400", "1411", "1412", "1413", "1414"
CHECK_BL, TEXT7, COMMAND4, COMMAND3, COMMAND15, COMMAND18 = "1421", "1422", "1423", "1424", "1431", "1432"
LABEL_EX0 = 1400
LIST1, LIST3 = "1003", "1004"
# The history panel's.
PICTURE_HISTORICO, COMMAND6, COMMAND7, COMMAND8, COMMAND9 = "1500", "1506", "1507", "1508", "1509"
LABEL11, COMMAND12, LABEL6, IMG_BLOQUEAR, IMG_LIBERAR = "1511", "1512", "1513", "1521", "1522"
LIST_BLOCKED, LIST_VISITED = "1001", "1002"


class WindowCase(unittest.TestCase):
    """A fresh prefix with a stored password and the program installed."""

    name = "window"

    def setUp(self):
        self.prefix = Prefix(self.name)
        self.addCleanup(self.prefix.close)
        self.exe = self.prefix.install()
        self.prefix.store_password(PASSWORD)

    def start(self):
        proc = self.prefix.start(self.exe)
        self.assertIsNotNone(self.prefix.find_window(APP_TITLE), "the program did not start")
        return proc

    def ui(self, *args):
        return ui_answered(self.prefix, *args).rstrip("\r\n")

    def point(self, window, control):
        """The screen point in the middle of a control, once it is shown (a page
        or panel that was just chosen may still be showing it)."""
        def shown():
            out = self.prefix.answer("vq_ui", "point", str(window), str(control))
            return None if out is None else out.split()

        xy = wait_until(shown, 10)
        self.assertTrue(xy, "control %s of %s was not shown: %s" % (control, window, self.prefix.said))
        return xy

    def state(self, control, window=MAIN):
        """(check, visible, enabled)"""
        return tuple(int(x) for x in self.ui("state", window, control).split())

    def visible(self, control):
        return self.state(control)[1] == 1

    def text(self, control, window=MAIN):
        return self.ui("text", window, control)

    def xdotool(self, *args):
        subprocess.run(["xdotool"] + [str(a) for a in args], env=self.prefix.env, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def real_click(self, control, window=MAIN, item=None):
        """A real click of the mouse (through the X server) in the middle of a
        control, or of entry `item` of a list box."""
        if item is None:
            x, y = self.point(window, control)
        else:
            x, y = self.ui("itempoint", window, control, item).split()
        self.xdotool("mousemove", x, y, "sleep", "0.1", "click", "1")
        time.sleep(0.2)

    def hover(self, control, window=MAIN):
        """Moves the real pointer onto a control."""
        x, y = self.point(window, control)
        self.xdotool("mousemove", int(x) - 3, y, "sleep", "0.1", "mousemove", x, y)

    def real_keys(self, *keys):
        """Real key presses (xdotool names: Return, Tab, Escape...) to the window
        that has the keyboard."""
        self.xdotool("key", "--delay", "80", *keys)

    def visible_window(self, window):
        return window_shown(self.prefix, window)

    def wait_visible(self, window, timeout=10):
        self.assertTrue(wait_until(lambda: self.visible_window(window), timeout), "%s did not show" % window)

    def message_box_text(self):
        """The text of the open message box (its static control 65535)."""
        return self.ui("text", MESSAGE_BOX, "65535")

    def dismiss_message_box(self, button="1"):
        """Waits for a message box, presses a button (1 OK, 6 Yes, 7 No); returns its text."""
        self.wait_visible(MESSAGE_BOX)
        text = self.message_box_text()
        self.ui("click", MESSAGE_BOX, button)
        self.assertTrue(wait_until(lambda: not self.visible_window(MESSAGE_BOX), 10))
        # The handler that showed the box goes on after it has gone.
        self.prefix.wait_idle()
        return text

    def open_window(self):
        """The tray double-click, the password, the window."""
        self.ui("tray", MAIN, WM_LBUTTONDBLCLK)
        self.wait_visible(PROMPT)
        tool = self.prefix.tool("vq_ui")

        def typed():
            # Under load the prompt may still be settling when it first shows.
            self.ui("type", PROMPT, PROMPT_TEXT, PASSWORD)
            rc, out = self.prefix.run(tool, "text", PROMPT, PROMPT_TEXT)
            return rc == 0 and out.strip() == PASSWORD
        self.assertTrue(wait_until(typed, 10, 0.3), "the password could not be typed")
        self.ui("click", PROMPT, PROMPT_ENTER)
        self.wait_visible(MAIN)

    def history(self, list_id):
        """[(ticked, text)] top first."""
        items = self.prefix.list_items("VarnelQuimbarMW", list_id)
        self.assertIsNotNone(items, self.prefix.said)
        return [(ticked, text) for _, ticked, text in items]

    def attributes(self, win_path):
        """A file's attributes, or None when the probe says nothing is there."""
        out = self.prefix.answer("vq_probe", "attrib", win_path, timeout=self.prefix.PROBE_TIMEOUT)
        return None if out is None else int(out.strip(), 16)

    def stub_mailer(self):
        """Mail links reach a stub xdg-email; returns the file it writes. Wine tries
        its own list of mail programs (/usr/bin/open first, which some Debian
        machines have): the prefix names the one to use."""
        self.prefix.reg_set_strings(r"HKEY_CURRENT_USER\Software\Wine\WineBrowser", {"Mailers": "xdg-email"})
        return self.stub_in_path("xdg-email")

    def stub_in_path(self, name):
        """A Unix program `name` first in PATH that writes its arguments, one a
        line, to a file; returns that file's path."""
        folder = os.path.join(self.prefix.path, "stubs")
        os.makedirs(folder, exist_ok=True)
        log = os.path.join(folder, name + ".log")
        script = os.path.join(folder, name)
        with open(script, "w") as f:
            f.write('#!/bin/sh\nfor a in "$@"; do printf "%%s\\n" "$a"; done >> "%s"\n' % log)
        os.chmod(script, 0o755)
        self.prefix.env["PATH"] = folder + os.pathsep + self.prefix.env.get("PATH", "")
        return log
