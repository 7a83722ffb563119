"""Drives the real program under Wine for end-to-end tests.

Every test gets its own copy of the session's booted Wine prefix (made by
scripts/wine-session.sh), with its own wineserver, so tests never see each
other's windows, registry or files. Text crosses to Windows as cp1252.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

import vqlaunch
from vqlaunch import cp1252, from_cp1252

STAGE = os.environ.get("VQ_STAGE", "")
TESTTOOLS = os.environ.get("VQ_TESTTOOLS", "")
BUILD = os.environ.get("VQ_BUILD", "")
APP_FOLDER = "C:\\Program Files\\Varnel Quimbar"
APP_EXE = APP_FOLDER + "\\VarnelQuimbar.exe"

# Where an administrator's settings live (only an administrator can write HKLM).
CONFIG_KEY = r"HKEY_LOCAL_MACHINE\Software\Microsoft\Internet Explorer\Config"
SETTINGS_KEY = r"HKEY_LOCAL_MACHINE\Software\Microsoft\Internet Explorer\Settings"

# The switches a test can name in Prefix.seed_rules, and the value that stores
# each (the settings window's boxes; "aplicativos" is the application switch).
RULES = {
    "adulto": (CONFIG_KEY, "c1"),
    "batepapo": (CONFIG_KEY, "c2"),
    "som": (CONFIG_KEY, "c3"),
    "aviso": (CONFIG_KEY, "eAviso"),
    "messenger": (CONFIG_KEY, "MSNM"),
    "download": (CONFIG_KEY, "Down"),
    "painel": (SETTINGS_KEY, "Painel"),
    "gerenciador": (CONFIG_KEY, "BTM"),
    "regedit": (CONFIG_KEY, "Reg"),
    "redessociais": (CONFIG_KEY, "ork"),
    "liberacao": (CONFIG_KEY, "exlb"),
    "bloqueio": (CONFIG_KEY, "exbl"),
    "aplicativos": (CONFIG_KEY, "BA"),
}
REDIRECT_KEY = 118  # the redirect address's scrambler key


def scrambled(text, key=REDIRECT_KEY):
    """A text as the scrambler stores it (a shift by the key that wraps at 255)."""
    out = bytearray()
    for b in cp1252(text):
        v = b + key
        out.append(v - 255 if v > 255 else v)
    return from_cp1252(bytes(out))


# How much longer than on an idle machine a wait may take. The machines that run
# these tests are often loaded (many builds and test runs sharing the cores, load
# averages of 20 on 8 cores), and Wine then runs several times slower: a password
# check alone (310000 rounds of PBKDF2) takes a few seconds instead of half of one.
# A limit only bounds a failure: a wait ends as soon as its condition holds.
LOAD_FACTOR = 4


class NoAnswer(AssertionError):
    """A question that a tool never answered: its agent was lost, ended or ran
    out of time (-1), it could not look (12), or it did not take the question
    (11). That is no "no": a check that something is absent fails on it, and a
    wait_until poll looks again instead. An action that got any of these was
    not done, and fails the step the same way."""


def wait_until(predicate, timeout=10.0, step=0.05, exact=False):
    """Polls until predicate() is truthy; returns its last value. `timeout` is
    what an idle machine needs; the wait allows LOAD_FACTOR times as long. A test
    whose limit is itself what it asserts (something must happen before another
    thing would) passes exact=True, or better compares the times it logged.

    A look that raised NoAnswer saw nothing, so it neither ends the wait nor
    counts as the condition failing: the poll looks again, and if the last look
    when the time is up got no answer, that NoAnswer is raised. So a poll for
    "gone" (`lambda: not ...`) never ends as gone on an answer that was lost."""
    end = time.monotonic() + (timeout if exact else timeout * LOAD_FACTOR)
    tries = 0
    while True:
        try:
            value, lost = predicate(), None
        except NoAnswer as e:
            value, lost = None, e
        tries += 1
        # A look that itself outlasted the limit (a tool that Wine was slow to
        # start) is not the only one.
        if value or (time.monotonic() >= end and (exact or tries >= 2)):
            if lost is not None:
                raise lost
            return value
        time.sleep(step)


def assert_opened(proc, opened, address, timeout=5.0):
    """Checks what the shell opened for `address` once the program `proc` is
    seen to have asked for it (WineProcess.shell_requests). Wine hands a web
    address to xdg-open through winebrowser.exe; `opened()` reads what a
    stand-in for xdg-open recorded. That winebrowser is a start the program
    makes and the harness cannot make again, and under load Wine now and then
    never gets such a start going: one whose image the loader never named (the
    program's loader trace and stderr are its children's too) never ran, and
    the program's request then stands alone, with a note. One that ran must
    have opened that address and nothing else."""
    if not wait_until(opened, timeout):
        if proc.loaded("winebrowser.exe"):
            raise AssertionError("winebrowser ran but opened nothing, not %s" % address)
        sys.stderr.write("note: Wine's start of winebrowser.exe never happened; the program's request stands\n")
        return
    if opened() != [address]:
        raise AssertionError("the shell opened %r, not %s alone" % (opened(), address))


class Prefix:
    """A private copy of the session's Wine prefix with its own server."""

    def __init__(self, name):
        base = os.environ.get("VQ_BASE_PREFIX")
        session = os.environ.get("VQ_SESSION_DIR")
        if not base or not session:
            raise unittest.SkipTest("run through scripts/wine-session.sh")
        self.path = tempfile.mkdtemp(prefix="prefix-%s-" % name, dir=session)
        os.rmdir(self.path)
        shutil.copytree(base, self.path, symlinks=True)
        # Wine reads command lines in the Unix locale: UTF-8 keeps accents intact.
        self.env = dict(os.environ, WINEPREFIX=self.path, LC_ALL="C.UTF-8")
        # Requests go straight to the tests' own server on 127.0.0.1.
        for name in list(self.env):
            if name.lower() in ("http_proxy", "https_proxy", "all_proxy", "no_proxy", "ftp_proxy"):
                del self.env[name]
        self.procs = []
        self.said = ""
        # What the Wine processes of this prefix say on stderr, while they run.
        self.scratch = os.path.join(self.path, "harness")
        os.makedirs(self.scratch, exist_ok=True)
        subprocess.run(["wineserver", "-p"], env=self.env, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Wine's services and desktop (with the tray) start with the first program
        # of the prefix; let that be the agent, before any step of the test.
        self.agent = vqlaunch.Agent(self.tool("vq_agente"), env=self.env, scratch=self.scratch)
        if not wait_until(lambda: self.windows_with_class("Shell_TrayWnd"), 10):
            raise AssertionError("Wine's desktop did not start: %s" % self.said)

    # --- paths -------------------------------------------------------------
    def unix_path(self, win_path):
        """The Unix path of a C:\\ path in this prefix, matching names without case."""
        assert win_path[:3].upper() == "C:\\", win_path
        current = os.path.join(self.path, "drive_c")
        for part in [p for p in win_path[3:].split("\\") if p]:
            match = None
            if os.path.isdir(current):
                for entry in os.listdir(current):
                    if entry.lower() == part.lower():
                        match = entry
                        break
            current = os.path.join(current, match or part)
        return current

    @staticmethod
    def z_path(unix_path):
        return "Z:" + os.path.abspath(unix_path).replace("/", "\\")

    def read_file(self, win_path):
        """Bytes of a file in the prefix, or None."""
        p = self.unix_path(win_path)
        if not os.path.isfile(p):
            return None
        with open(p, "rb") as f:
            return f.read()

    def write_file(self, win_path, data):
        p = self.unix_path(win_path)
        os.makedirs(os.path.dirname(p), exist_ok=True)
        with open(p, "wb") as f:
            f.write(data if isinstance(data, bytes) else cp1252(data))

    def install(self):
        """Puts the built program and its files where an installer would, and
        points its updates at a closed port on 127.0.0.1 (tests reach no other
        host); the update tests point them at their own server instead."""
        folder = self.unix_path(APP_FOLDER)
        os.makedirs(folder, exist_ok=True)
        for name in os.listdir(STAGE):
            src = os.path.join(STAGE, name)
            if os.path.isfile(src):
                shutil.copy2(src, os.path.join(folder, name))
        self.set_settings({"ServidorAtualizacao": "127.0.0.1:9"})
        return APP_EXE

    # --- processes ---------------------------------------------------------
    def is_tool(self, exe):
        return os.path.dirname(os.path.abspath(exe)) == os.path.abspath(TESTTOOLS)

    def start(self, exe, *args, log=None):
        """Starts a Windows program and returns it (a vqlaunch.WineProcess, which
        answers poll, wait, returncode and kill as a Popen does) once it is seen
        to run; what it prints goes to `log`."""
        out = open(log, "wb") if log else subprocess.DEVNULL
        try:
            p = vqlaunch.start(exe, args, env=self.env, tool=self.is_tool(exe), stdout=out, scratch=self.scratch)
        finally:
            if log:
                out.close()
        self.procs.append(p)
        return p

    def run(self, exe, *args, timeout=60):
        """Runs a Windows program, or a test tool's command, to its end; returns
        (exit code, stdout as text). What it wrote to stderr (the test tools say
        there why they failed) is kept in self.said until the next run. The
        commands of vq_ui, vq_probe and vq_senha go to this prefix's agent
        instead of a start each. The limit allows for the test tools' own waits
        (vq_ui waits up to a minute for a window) on a loaded machine; a run
        that outlasts it gives exit code -1."""
        name = os.path.splitext(os.path.basename(exe))[0]
        if self.is_tool(exe) and name in AGENT_TOOLS and not (name == "vq_ui" and args[:1] == ("keys",)):
            rc, out, self.said = self.agent.ask(name, args, timeout * LOAD_FACTOR)
        else:
            rc, out, self.said = vqlaunch.run(exe, args, env=self.env, tool=self.is_tool(exe),
                                              timeout=timeout * LOAD_FACTOR, scratch=self.scratch)
        return rc, out

    def ask(self, failure, tool, *args, timeout=60):
        """Runs a tool's command that must succeed; fails the test with what the
        tool said otherwise (a NoAnswer when it gave no answer at all). Returns
        its stdout."""
        rc, out = self.run(self.tool(tool), *args, timeout=timeout)
        if rc != 0:
            kind = AssertionError if rc == TOOL_NO else NoAnswer
            raise kind("%s: %s %s gave %d\n%s" % (failure, tool, " ".join(map(str, args)), rc, self.said))
        return out

    def command(self, tool, *args, timeout=60):
        """One command of a test tool, read by the one rule for every step. A
        command that acts (ACTIONS) gives its stdout once it is done; one that
        was not done fails the step with what the tool said, whatever the tool
        gave instead: its "no" (an AssertionError), "could not", a command it did
        not take or no answer at all (a NoAnswer). Any other command is a question,
        answered as `answer` does."""
        args = [str(a) for a in args]
        if args and args[0] in ACTIONS.get(tool, ()):
            return self.ask("%s was not done" % args[0], tool, *args, timeout=timeout)
        return self.answer(tool, *args, timeout=timeout)

    def answer(self, tool, *args, timeout=60):
        """A tool's answer to a question: its stdout when it says yes, None when
        it says its own no (TOOL_NO). Any other end (the agent lost or out of
        time, a tool that could not look or did not take the question) is no
        answer, and raises NoAnswer with what the tool said."""
        if args and str(args[0]) in ACTIONS.get(tool, ()):
            raise ValueError("%s %s acts, and is no question: it goes through command" % (tool, args[0]))
        rc, out = self.run(self.tool(tool), *args, timeout=timeout)
        if rc == 0:
            return out
        if rc == TOOL_NO:
            return None
        raise NoAnswer("%s %s gave no answer (exit code %d)\n%s" % (tool, " ".join(map(str, args)), rc, self.said))

    def tool(self, name):
        return os.path.join(TESTTOOLS, name + ".exe")

    def store_password(self, password="Segredo123"):
        """Stores a password as the program does; without one the program starts
        in first-run mode, with its scan off."""
        self.ask("the password was not stored", "vq_senha", "salva", password)

    # --- settings ----------------------------------------------------------
    def set_settings(self, config=None, settings=None):
        """Writes settings values as an administrator does, before the program
        starts: `config` under the Config key, `settings` under the Settings key
        (the control-panel box `Painel`), each {name: text}. The program reads them
        at start-up exactly as it reads what its settings window saved; this is
        the one way a test chooses its rules (nothing in the environment or in
        HKCU may change them)."""
        if config:
            self.reg_set_strings(CONFIG_KEY, config)
        if settings:
            self.reg_set_strings(SETTINGS_KEY, settings)

    def seed_rules(self, *switches, redirect=None):
        """Chooses the rules of the next start: the switches named (keys of
        RULES) are stored on and every other one off; with `redirect`, blocked
        pages are answered by opening that address, otherwise they are closed.
        Values the switches do not cover (tray icon, password, lists) are left
        as they are."""
        unknown = [s for s in switches if s not in RULES]
        if unknown:
            raise ValueError("no such switch: %s" % ", ".join(unknown))
        values = {CONFIG_KEY: {}, SETTINGS_KEY: {}}
        for name, (key, value) in RULES.items():
            on = name in switches
            values[key][value] = ("True" if on else "False") if name == "aplicativos" else ("1" if on else "0")
        values[CONFIG_KEY]["Redirect"] = "2" if redirect else "1"
        if redirect:
            values[CONFIG_KEY]["_RedirectPage"] = scrambled(redirect)
        self.set_settings(values[CONFIG_KEY], values[SETTINGS_KEY])

    # Every question the probe answers takes it well under a second.
    PROBE_TIMEOUT = 15

    def probe(self, *args):
        return self.run(self.tool("vq_probe"), *args, timeout=self.PROBE_TIMEOUT)

    def find_window(self, title, timeout=10.0):
        """Waits for a top-level window with this title; returns its list line, or
        None when the probe still says there is none at the end of the wait."""
        def look():
            out = self.answer("vq_probe", "find", title, timeout=self.PROBE_TIMEOUT)
            return None if out is None else out.strip()
        return wait_until(look, timeout, 0.1)

    def windows(self):
        """List lines of every top-level window; NoAnswer when the probe gave
        none (an empty list is only ever the probe's own)."""
        out = self.ask("the windows could not be listed", "vq_probe", "list", timeout=self.PROBE_TIMEOUT)
        return [line for line in out.splitlines() if line.strip()]

    def windows_with_class(self, cls):
        return [line for line in self.windows() if line.split(" ", 3)[-1].split("|", 1)[0] == cls]

    def list_items(self, window_class, list_id):
        """The entries of list box `list_id` in the first window of that class,
        top first, as (item data, ticked, text); None when the probe says there
        is no such list."""
        out = self.answer("vq_probe", "items", window_class, str(list_id), timeout=self.PROBE_TIMEOUT)
        if out is None:
            return None
        items = []
        for line in out.splitlines():
            if line.strip():
                data, ticked, text = line.rstrip("\r").split(" ", 2)
                items.append((int(data), ticked == "1", text))
        return items

    def scans(self):
        """The scans the program has run so far, or None when the probe says there
        is no main window; NoAnswer when one is there and does not answer."""
        out = self.answer("vq_probe", "scans", timeout=self.PROBE_TIMEOUT)
        return None if out is None else int(out.strip())

    def wait_scans(self, count=50):
        """Waits until the program has run `count` more scans: a test that checks
        that something was left alone knows then that the scan has been over it
        many times, however slow the machine. Fails the test when the scans stop."""
        answers = []
        if not wait_until(lambda: answers.append(self.scans()) or answers[-1] is not None, 10):
            raise AssertionError("the program does not answer")
        first = answers[-1]
        if not wait_until(lambda: (self.scans() or 0) >= first + count, count * 0.01 + 5):
            raise AssertionError("the program ran fewer than %d scans" % count)

    def wait_idle(self):
        """Returns once the program's thread has answered a message sent to its
        main window: a handler that was running (one that goes on after a message
        box has closed) has got back to a message loop by then."""
        if not wait_until(lambda: self.scans() is not None, 10):
            raise AssertionError("the program does not answer")

    # --- registry ----------------------------------------------------------
    def reg_export(self, key):
        """Values of one key as {name: value}; strings as str, DWORDs as int,
        other types as bytes. None when the tool says the key does not exist;
        NoAnswer when it gave no answer."""
        out = self.answer("vq_reg", "regdump", key)
        if out is None:
            return None
        values = {}
        for line in out.splitlines():
            kind, name, data = line.split(" ")
            name, data = _unhex(name), _unhex(data)
            kind = int(kind)
            if kind in (REG_SZ, REG_EXPAND_SZ):
                values[from_cp1252(name)] = from_cp1252(data)
            elif kind == REG_DWORD and len(data) == 4:
                values[from_cp1252(name)] = int.from_bytes(data, "little", signed=True)
            else:
                values[from_cp1252(name)] = data
        return values

    def reg_import(self, text):
        """Applies REGEDIT4 text, as an administrator's regedit would, and reads
        every value back: a value that is not what the text says fails the test."""
        wanted = {}
        for op in _parse_regedit4(text):
            if op[0] == "delkey":
                self.ask("a key was not deleted", "vq_reg", "regdelkey", op[1])
                wanted.pop(op[1].lower(), None)
            elif op[0] == "del":
                self.ask("a value was not deleted", "vq_reg", "regdel", op[1], _hex(cp1252(op[2])))
                wanted.setdefault(op[1].lower(), (op[1], {}))[1][op[2]] = None
            else:
                _, key, name, kind, data = op
                self.ask("a value was not written", "vq_reg", "regset", key, _hex(cp1252(name)), str(kind),
                         _hex(data))
                wanted.setdefault(key.lower(), (key, {}))[1][name] = (kind, data)
        for key, values in wanted.values():
            found = self.reg_export(key) or {}
            for name, value in values.items():
                expected = None if value is None else _as_read(*value)
                if found.get(name) != expected:
                    raise AssertionError("the registry did not take %s\\%s: %r, not %r"
                                         % (key, name, found.get(name), expected))

    def reg_set_strings(self, key, values):
        lines = ["REGEDIT4", "", "[%s]" % key]
        for name, value in values.items():
            n = "@" if name == "" else '"%s"' % name.replace("\\", "\\\\").replace('"', '\\"')
            lines.append('%s="%s"' % (n, value.replace("\\", "\\\\").replace('"', '\\"')))
        self.reg_import("\n".join(lines) + "\n")

    # --- end ---------------------------------------------------------------
    def close(self):
        self.agent.close()
        for p in self.procs:
            p.kill()
        subprocess.run(["wineserver", "-k"], env=self.env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        # -k gives up after a while on a slow server; wait until it has gone, so that
        # nothing of this prefix is still running when the next test starts.
        try:
            subprocess.run(["wineserver", "-w"], env=self.env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, timeout=60)
        except subprocess.TimeoutExpired:
            sys.stderr.write("note: the wineserver of %s did not stop within a minute\n" % self.path)
        shutil.rmtree(self.path, ignore_errors=True)


# A test tool's "no" (ferramenta::kNao in tests/tools/ferramenta.h): never 1,
# which is what Wine gives a program it ended before it ran.
TOOL_NO = 10
# The commands of the test tools that act (tests/tools/comandos_ui.h,
# comandos_sonda.h); every other command of theirs is a question.
ACTIONS = {
    "vq_ui": ("type", "click", "clicktext", "press", "key", "keys", "tray", "trayremove", "endsession",
              "dpichanged", "broadcast"),
    "vq_probe": ("close", "launch"),
}
# The tools whose commands the agent answers (tests/tools/vq_agente.cpp); all
# but vq_ui's real keys: typed from the long-lived agent, they close a pop-up
# menu under Wine 8 without choosing its item, so they keep a start of their own.
AGENT_TOOLS = ("vq_ui", "vq_probe", "vq_senha", "vq_reg")
REG_SZ, REG_EXPAND_SZ, REG_BINARY, REG_DWORD = 1, 2, 3, 4


def _hex(data):
    return data.hex() or "-"


def _unhex(field):
    return b"" if field == "-" else bytes.fromhex(field)


def _as_read(kind, data):
    """A value as reg_export gives it back."""
    if kind in (REG_SZ, REG_EXPAND_SZ):
        return from_cp1252(data)
    if kind == REG_DWORD:
        return int.from_bytes(data, "little", signed=True)
    return data


def _parse_regedit4(text):
    """The operations of REGEDIT4 text: ("delkey", KEY), ("del", KEY, NAME) and
    ("set", KEY, NAME, TYPE, DATA BYTES). Strings, dword:, hex: and hex(N):
    values, as regedit takes them; anything else fails the test."""
    lines = text.replace("\r\n", "\n").split("\n")
    joined = []
    for line in lines:
        if joined and joined[-1].endswith("\\"):
            joined[-1] = joined[-1][:-1] + line.strip()
        else:
            joined.append(line)
    ops, key = [], None
    for line in joined:
        line = line.strip()
        if not line or line == "REGEDIT4" or line.startswith(";"):
            continue
        if line.startswith("["):
            if line.startswith("[-"):
                ops.append(("delkey", line[2:-1]))
                key = None
            else:
                key = line[1:-1]
            continue
        m = re.match(r'^(@|"((?:[^"\\]|\\.)*)")=(.*)$', line)
        if not m or key is None:
            raise ValueError("not a REGEDIT4 line: %r" % line)
        name = "" if m.group(1) == "@" else _unescape(m.group(2))
        data = m.group(3)
        if data == "-":
            ops.append(("del", key, name))
        elif data.startswith('"') and data.endswith('"'):
            ops.append(("set", key, name, REG_SZ, cp1252(_unescape(data[1:-1]))))
        elif data.startswith("dword:"):
            ops.append(("set", key, name, REG_DWORD, int(data[6:], 16).to_bytes(4, "little")))
        elif data.startswith("hex"):
            kind_text, body = data.split(":", 1)
            kind = int(kind_text[4:-1], 16) if kind_text.startswith("hex(") else REG_BINARY
            ops.append(("set", key, name, kind, bytes(int(b, 16) for b in body.split(",") if b.strip())))
        else:
            raise ValueError("not a REGEDIT4 value: %r" % line)
    return ops


def _unescape(s):
    return re.sub(r'\\(.)', r'\1', s)


class TestWindows:
    """A running vq_testwin.exe and its log."""

    def __init__(self, prefix, windows, seconds=60):
        fd, self.log = tempfile.mkstemp(suffix=".log", dir=os.environ.get("VQ_SESSION_DIR"))
        os.close(fd)
        args = ["--log", Prefix.z_path(self.log), "--seconds", str(seconds)]
        for w in windows:
            args += ["--window", w]
        self.proc = prefix.start(prefix.tool("vq_testwin"), *args)
        if not wait_until(lambda: any(e[1] == "READY" for e in self.events()), 20):
            raise AssertionError("test windows did not open")

    def events(self):
        """[(ms, EVENT, hwnd, 'class|title')]"""
        try:
            with open(self.log, "rb") as f:
                text = from_cp1252(f.read())
        except FileNotFoundError:
            return []
        out = []
        for line in text.splitlines():
            parts = line.split(" ", 3)
            if len(parts) >= 3:
                out.append((int(parts[0]), parts[1], parts[2], parts[3] if len(parts) > 3 else ""))
        return out

    def received(self, event, title):
        return [e for e in self.events() if e[1] == event and e[3].split("|", 1)[-1] == title]


# --- the program's windows from outside -----------------------------------
MAIN_WINDOW = "class:VarnelQuimbarMW"
WM_RBUTTONUP = "517"
VK_DOWN, VK_RETURN = "40", "13"

# The tray menu's items by their place among the items (separators are passed
# over by the arrow keys). "Pausar a proteção" and "Ativar proteção" share one
# place: only one of them shows.
TRAY_ITEMS = {
    "Configurar o Varnel": 1, "Aplicativos": 2, "Exceções": 3, "Bloquear site...": 4, "Liberar site...": 5,
    "Atualizações Online": 6, "Exibir Ajuda": 7, "Sobre o programa...": 8, "Pausar a proteção": 9,
    "Ativar proteção": 9, "Sair": 10,
}


def ui(prefix, *args):
    """A command of vq_ui, the way every step on a window goes: an action's
    output once it is done, a failed step when it was not; a question's answer,
    None on the tool's own "no" (see Prefix.command)."""
    return prefix.command("vq_ui", *args)


def ui_answered(prefix, *args):
    """vq_ui's output, for a step that needs one: an action that was not done,
    or a question the tool says no to, fails the step."""
    out = ui(prefix, *args)
    if out is None:
        raise AssertionError("a step on the window failed: vq_ui %s said no\n%s"
                             % (" ".join(map(str, args)), prefix.said))
    return out


def control_state(prefix, window, control):
    """(check, visible, enabled) of a control; fails the step when vq_ui gives none."""
    out = prefix.ask("no control %s in %s" % (control, window), "vq_ui", "state", window, control)
    return tuple(int(v) for v in out.split())


def shown_windows(prefix, cls=None, title=None):
    """List lines of the visible top-level windows of that class and/or title.
    Like everything built on it (window_shown, tray_menu_open), it raises
    NoAnswer rather than say "none" when the probe gave no answer."""
    found = []
    for line in prefix.windows():
        parts = line.rstrip("\r").split(" ", 3)
        if len(parts) < 4 or parts[2] != "1":
            continue
        c, t = parts[3].split("|", 1)
        if (cls is None or c == cls) and (title is None or t == title):
            found.append(line)
    return found


def window_shown(prefix, window):
    """Whether a visible top-level window has this title, or this class when
    `window` reads "class:NAME" (the form the tools take)."""
    if window.startswith("class:"):
        return bool(shown_windows(prefix, cls=window[len("class:"):]))
    return bool(shown_windows(prefix, title=window))


def tray_menu_open(prefix):
    return bool(shown_windows(prefix, cls="#32768"))


def tray_menu_choose(prefix, item):
    """Pops up the tray icon's menu as a right-click does and chooses `item` with
    real keys: another process cannot read a pop-up menu's items, but the arrow
    keys move through them (greyed ones included) and Enter chooses."""
    if not wait_until(lambda: not tray_menu_open(prefix), 10):
        raise AssertionError("a menu is still open")
    ui(prefix, "tray", MAIN_WINDOW, WM_RBUTTONUP)
    if not wait_until(lambda: tray_menu_open(prefix), 10):
        raise AssertionError("the tray menu did not open")
    ui(prefix, "keys", "VN-Menu", *([VK_DOWN] * TRAY_ITEMS[item] + [VK_RETURN]))
    if not wait_until(lambda: not tray_menu_open(prefix), 10):
        raise AssertionError("the tray menu did not close")


def real_click(prefix, window, control_id=None):
    """A real click (the X pointer moved there and pressed) in the middle of a
    control, or of the window."""
    args = ["rect", window] + ([str(control_id)] if control_id is not None else [])
    out = ui(prefix, *args)
    if out is None:
        raise AssertionError("no such control: %s %s: %s" % (window, control_id, prefix.said))
    left, top, right, bottom = (int(v) for v in out.split())
    subprocess.run(["xdotool", "mousemove", str((left + right) // 2), str((top + bottom) // 2), "click", "1"],
                   check=True, env=prefix.env)
