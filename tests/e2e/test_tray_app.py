"""The program as a user installs it: tray mode with a stored password, first-run
mode without one, close requests from outside, the installer's wizard, the end
of the session, a second copy and uninstall mode. Each test has a fresh prefix."""
import os
import shutil
import time
import unittest

from vqwine import APP_EXE, APP_FOLDER, LOAD_FACTOR, Prefix, TestWindows, ui, wait_until

MAIN_CLASS = "VarnelQuimbarMW"
MAIN = "class:" + MAIN_CLASS
APP_TITLE = "Varnel Quimbar"
UNINSTALL_TITLE = "Uninstall"
MAIN_CAPTION = "Varnel Quimbar - Configurações"
PROMPT = "VN - Senha"
PROMPT_TEXT = "101"
PROMPT_OK = "1"
LIST_BLOCKED = "1001"
LIST_VISITED = "1002"
WM_LBUTTONDBLCLK = "515"
IDNO = "7"

PASSWORD = "Segredo123"
CONFIG = r"HKEY_LOCAL_MACHINE\Software\Microsoft\Internet Explorer\Config"
UNINSTALL = r"HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\Varnel Quimbar_is1"
RUN = r"HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Run"
EXPLORER = r"HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Policies\Explorer"
HISTORY = "C:\\ProgramData\\Config\\mw_historico.dat"
INSTALLER_COMMAND = '"%s\\unins000.exe"' % APP_FOLDER
UNINSTALLER = APP_FOLDER + "\\vq_desinstalador.exe"
UNINSTALLER_LOG = APP_FOLDER + "\\desinstalador.log"
WIZARD_CLOSES = "TWizardForm| Varnel Quimbar - programa de instalação"
WIZARD_WAITED = "TWizardForm|Varnel Quimbar - Programa de Instalação"

BLOCKED_PAGE = "fotos da morena - google chrome"
VISITED_PAGE = "morena tropical - google chrome"


class TrayAppCase(unittest.TestCase):
    """The settings are the ones a new installation loads: adult content blocked,
    the tray icon on."""

    def setUp(self):
        self.prefix = Prefix("trayapp")
        self.addCleanup(self.prefix.close)
        self.exe = self.prefix.install()
        # What the installer leaves behind: its own uninstall command.
        self.prefix.reg_set_strings(UNINSTALL, {"UninstallString": INSTALLER_COMMAND})

    # --- the program -------------------------------------------------------
    def store_password(self):
        self.prefix.store_password(PASSWORD)

    def start(self, *args):
        proc = self.prefix.start(self.exe, *args)
        self.assertIsNotNone(self.prefix.find_window(APP_TITLE), "the program did not start")
        return proc

    def ui(self, *args):
        return ui(self.prefix, *args)

    def close_from_outside(self, title):
        """WM_CLOSE posted to a top-level window, as another program posts it."""
        self.prefix.command("vq_probe", "close", title)

    def window(self, cls=None, title=None):
        """The list line of the first top-level window of that class and/or title."""
        for line in self.prefix.windows():
            rest = line.split(" ", 3)[3]
            c, t = rest.split("|", 1)
            if (cls is None or c == cls) and (title is None or t == title):
                return line
        return None

    def visible(self, line):
        return line is not None and line.split(" ")[2] == "1"

    def main_window(self):
        return self.window(MAIN_CLASS)

    def has_tray_icon(self):
        return self.prefix.answer("vq_ui", "trayicon", MAIN) is not None

    def message_box(self):
        line = self.window("#32770")
        return line if self.visible(line) else None

    def unlock(self, password=PASSWORD):
        """The tray double-click and the password prompt."""
        self.ui("tray", MAIN, WM_LBUTTONDBLCLK)
        self.assertTrue(wait_until(lambda: self.visible(self.window(title=PROMPT)), 10), "no password prompt")
        self.ui("type", PROMPT, PROMPT_TEXT, password)
        self.ui("click", PROMPT, PROMPT_OK)

    def history(self, list_id):
        """Titles, newest first; none while the probe says the list is not there."""
        return [text for _, _, text in self.prefix.list_items(MAIN_CLASS, list_id) or []]

    def still_running(self, proc, seconds):
        time.sleep(seconds)
        return proc.poll() is None

    def ended_with(self, proc, seconds=15):
        try:
            return proc.wait(timeout=seconds * LOAD_FACTOR)
        except Exception:
            return None


class TrayMode(TrayAppCase):
    def setUp(self):
        super().setUp()
        self.store_password()
        self.proc = self.start()

    def test_runs_hidden_in_the_tray_scans_and_points_the_entries_at_itself(self):
        self.assertFalse(self.visible(self.main_window()))
        self.assertFalse(self.visible(self.window(title=APP_TITLE)))
        self.assertTrue(wait_until(self.has_tray_icon, 10), "no tray icon")

        wins = TestWindows(self.prefix, ["Chrome_WidgetWin_1|" + BLOCKED_PAGE])
        self.assertTrue(wait_until(lambda: wins.received("DESTROYED", BLOCKED_PAGE), 10), "the scan is off")

        entry = self.prefix.reg_export(UNINSTALL)
        self.assertEqual(entry["UninstallString"], APP_EXE + " uninstall")
        self.assertEqual(entry["UninstallStringBk"], INSTALLER_COMMAND)
        self.assertEqual(self.prefix.reg_export(RUN)["QV"], APP_EXE)

    def test_close_from_outside_is_refused(self):
        self.close_from_outside(APP_TITLE)
        self.assertTrue(self.still_running(self.proc, 1.5), "a close from outside ended the program")
        self.assertIsNotNone(self.window(title=APP_TITLE))
        self.assertFalse(self.visible(self.main_window()))

    def test_hidden_window_ignores_clicks_until_the_password_opens_it(self):
        self.ui("clicktext", MAIN, "Remover o Varnel")
        time.sleep(1.5)
        self.assertIsNone(self.message_box(), "a posted click reached the hidden window's button")

        # A wrong password keeps it closed; the right one opens it.
        self.unlock("errada")
        self.assertTrue(wait_until(self.message_box, 10), "no wrong-password message")
        self.ui("click", "class:#32770", "1")
        self.assertTrue(wait_until(lambda: not self.message_box(), 10))
        self.ui("type", PROMPT, PROMPT_TEXT, PASSWORD)
        self.ui("click", PROMPT, PROMPT_OK)
        self.assertTrue(wait_until(lambda: self.visible(self.main_window()), 10), "the window did not open")
        self.assertTrue(wait_until(lambda: self.main_window().endswith("|" + MAIN_CAPTION), 5))
        self.assertIsNone(self.window(title=PROMPT))

        self.ui("clicktext", MAIN, "Remover o Varnel")
        box = wait_until(self.message_box, 10)
        self.assertIsNotNone(box, "the open window's button does not answer")
        self.assertTrue(box.endswith("|" + APP_TITLE))
        self.ui("click", "class:#32770", IDNO)
        self.assertTrue(self.still_running(self.proc, 1.0))
        self.assertEqual(self.prefix.reg_export(UNINSTALL)["UninstallStringBk"], INSTALLER_COMMAND)


class ExitRoads(TrayAppCase):
    """Roads that end the program with its exit steps."""

    def setUp(self):
        super().setUp()
        self.store_password()
        self.proc = self.start()
        self.wins = TestWindows(self.prefix, ["Chrome_WidgetWin_1|" + VISITED_PAGE,
                                              "Chrome_WidgetWin_1|" + BLOCKED_PAGE])
        self.assertTrue(wait_until(lambda: self.wins.received("DESTROYED", BLOCKED_PAGE), 10))
        self.assertTrue(wait_until(lambda: VISITED_PAGE in self.history(LIST_VISITED), 10))
        self.prefix.reg_set_strings(RUN, {"QV": "outro"})

    def assert_exit_steps_ran(self):
        self.assertEqual(self.ended_with(self.proc), 1)
        data = self.prefix.read_file(HISTORY)
        self.assertIsNotNone(data, "no history file")
        self.assertEqual(data.decode("cp1252"), "B:%s\r\nL:%s\r\n" % (BLOCKED_PAGE, VISITED_PAGE))
        self.assertEqual(self.prefix.reg_export(RUN)["QV"], APP_EXE)

    def test_close_from_outside_while_the_installer_wizard_is_open_ends_it(self):
        TestWindows(self.prefix, [WIZARD_CLOSES])
        self.close_from_outside(APP_TITLE)
        self.assert_exit_steps_ran()

    def test_end_of_session_ends_it(self):
        # Its answer to WM_QUERYENDSESSION: "1", yes.
        self.assertEqual(self.ui("endsession", APP_TITLE).strip(), "1")
        self.assert_exit_steps_ran()


class SecondCopy(TrayAppCase):
    def test_second_copy_ends_at_once_and_the_running_copy_asks_for_the_password(self):
        self.store_password()
        # Another program's window titled "VN" is never told to quit.
        stranger = TestWindows(self.prefix, ["Stranger|VN"])
        first = self.start()
        # The running copy may still be busy with its start-up (on a loaded
        # machine it often is): it answers once it gets to the request, and the
        # second copy waits for that answer.
        started = time.monotonic()
        rc, _ = self.prefix.run(self.exe, timeout=60)
        self.assertEqual(rc, 1)
        # Ended by the answer, long before its own half-minute limit.
        self.assertLess(time.monotonic() - started, 20)
        self.assertIsNone(first.poll(), "the running copy ended")
        self.assertTrue(wait_until(lambda: self.visible(self.window(title=PROMPT)), 10),
                        "the running copy did not open its password prompt")
        self.assertFalse(stranger.received("WM_QUIT", "VN"))

    def test_second_copy_ends_without_a_word_while_the_running_copys_prompt_is_open(self):
        self.store_password()
        first = self.start()
        self.ui("tray", MAIN, WM_LBUTTONDBLCLK)
        self.assertTrue(wait_until(lambda: self.window(title=PROMPT), 10))
        rc, _ = self.prefix.run(self.exe, timeout=30)
        self.assertEqual(rc, 1)
        self.assertTrue(self.still_running(first, 1.0))
        self.assertEqual(len([w for w in self.prefix.windows() if w.endswith("|" + PROMPT)]), 1)


class FirstRun(TrayAppCase):
    def test_without_a_password_the_window_opens_and_the_scan_stays_off(self):
        proc = self.start()
        self.assertTrue(wait_until(lambda: self.visible(self.main_window()), 10), "the window did not open")
        self.assertTrue(wait_until(lambda: self.main_window().endswith("|" + MAIN_CAPTION), 5))
        wins = TestWindows(self.prefix, ["Chrome_WidgetWin_1|" + BLOCKED_PAGE])
        time.sleep(1.5)
        self.assertFalse(wins.received("WM_CLOSE", BLOCKED_PAGE), "the scan runs without a password")
        self.assertFalse(self.has_tray_icon())
        # Alt+F4 and the like: refused.
        self.close_from_outside(MAIN_CAPTION)
        self.assertTrue(self.still_running(proc, 1.0))
        self.assertTrue(self.visible(self.main_window()))

    def test_the_window_waits_for_the_installer_wizard_to_close(self):
        wizard = TestWindows(self.prefix, [WIZARD_WAITED + "|refuse"])
        self.start()
        time.sleep(1.5)
        self.assertFalse(self.visible(self.main_window()), "the window opened over the installer")
        wizard.proc.kill()
        self.assertTrue(wait_until(lambda: self.visible(self.main_window()), 10))


class UninstallMode(TrayAppCase):
    def setUp(self):
        super().setUp()
        shutil.copy(self.prefix.tool("vq_desinstalador"), self.prefix.unix_path(UNINSTALLER))
        self.prefix.reg_set_strings(UNINSTALL, {"UninstallString": APP_EXE + " uninstall",
                                                "UninstallStringBk": '"%s"' % UNINSTALLER})
        self.prefix.reg_set_strings(CONFIG, {"c1": "0", "TrayIcon": "0", "c3": "1", "_RedirectPage": "x"})
        self.prefix.write_file(HISTORY, "B:velho\r\n")
        self.store_password()

    def uninstaller_log(self):
        data = self.prefix.read_file(UNINSTALLER_LOG)
        return data.decode("cp1252") if data else ""

    def confirm_uninstall(self, uninstall_mode_ended, running):
        """The password at uninstall mode's prompt: both copies end with exit code
        1 (uninstall_mode_ended() gives uninstall mode's) and the installer's
        uninstaller is started with "0"."""
        self.assertTrue(wait_until(lambda: self.visible(self.window(title=PROMPT)), 10), "no password prompt")
        self.ui("type", PROMPT, PROMPT_TEXT, PASSWORD)
        self.ui("click", PROMPT, PROMPT_OK)
        self.assertEqual(uninstall_mode_ended(), 1)
        self.assertEqual(self.ended_with(running), 1)
        self.assertTrue(wait_until(lambda: self.uninstaller_log(), 10), "the uninstaller was not started")
        self.assertEqual(self.uninstaller_log(), "STARTED 0\r\n")

    def test_uninstall_mode_quits_the_running_copy_starts_the_uninstaller_and_resets(self):
        running = self.start()
        proc = self.prefix.start(self.exe, "uninstall")
        self.confirm_uninstall(lambda: self.ended_with(proc), running)
        config = self.prefix.reg_export(CONFIG)
        for name, value in {"s5": "", "c1": "1", "TrayIcon": "1", "c3": "0", "eAviso": "1",
                            "_RedirectPage": ""}.items():
            self.assertEqual(config[name], value, name)
        self.assertEqual(self.prefix.reg_export(EXPLORER)["NoControlPanel"], 0)
        self.assertIsNone(self.prefix.read_file(HISTORY))

    def test_the_stored_command_run_as_windows_runs_it_starts_uninstall_mode(self):
        """Windows' list of programs runs the entry's command as it is stored:
        unquoted, with the blanks of the program's folder."""
        running = self.start()
        command = self.prefix.reg_export(UNINSTALL)["UninstallString"]
        self.assertEqual(command, APP_EXE + " uninstall")
        printed = os.path.join(self.prefix.scratch, "launch.out")
        launcher = self.prefix.start(self.prefix.tool("vq_probe"), "launch", command, log=printed)
        self.assertTrue(wait_until(lambda: self.window(title=UNINSTALL_TITLE), 10), "not in uninstall mode")
        self.confirm_uninstall(lambda: self.launched_ended(launcher, printed), running)

    def launched_ended(self, launcher, printed):
        """The exit code of what vq_probe's launch started: the probe prints it
        once that has ended, and ends with 0 itself."""
        self.assertEqual(self.ended_with(launcher), 0, launcher.said())
        with open(printed, "rb") as f:
            words = f.read().decode("cp1252").split()
        self.assertTrue(words, "vq_probe launch printed no exit code")
        return int(words[-1])

    def test_an_uninstaller_that_does_not_start_changes_nothing(self):
        self.prefix.reg_set_strings(UNINSTALL, {"UninstallStringBk": APP_FOLDER + "\\nada.exe /x"})
        proc = self.prefix.start(self.exe, "uninstall")
        self.assertTrue(wait_until(lambda: self.visible(self.window(title=PROMPT)), 10))
        self.ui("type", PROMPT, PROMPT_TEXT, PASSWORD)
        self.ui("click", PROMPT, PROMPT_OK)
        self.assertTrue(wait_until(self.message_box, 10), "the failure was not reported")
        self.ui("click", "class:#32770", "1")
        # It carries on as the program.
        self.assertTrue(wait_until(lambda: self.window(title=APP_TITLE), 10))
        self.assertTrue(self.still_running(proc, 1.0))
        config = self.prefix.reg_export(CONFIG)
        self.assertNotEqual(config["s5"], "")
        self.assertEqual(config["c1"], "0")
        self.assertIsNotNone(self.prefix.read_file(HISTORY))


if __name__ == "__main__":
    unittest.main()
