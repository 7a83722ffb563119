"""The harness's one place of Wine starts (vqlaunch), against a stand-in for
`wine` that can make chosen starts die with exit code 1 or hang before the
program runs: those are started again, and nothing that ran is ever asked again;
what is ended leaves no process behind; every start, and every start made again,
is counted for the session's summary. Also the agent's answers (only a whole
answer line is one) and the text both ways in cp1252. Needs neither Wine nor a
display."""
import contextlib
import io
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
from unittest import mock

import vqlaunch

# The stand-in: `wine EXE ARGS...`. The plan (JSON, {image: [how, ...]}) says how
# each start of an image goes, in order: "die" ends with exit code 1 before the
# program runs, "hang" never gets it going, "late" never gets it going until it is
# sent SIGUSR1, then gives the program's word, "run" (also once the list is used
# up) runs it. With +loaddll every start first prints the loader lines of other
# images (Wine's own programs, and one whose name ends as the program's does);
# before "die" and "hang" it prints lines that hold a tool's word inside longer
# ones. A hang lives in a child process, as the processes Wine begins for a start
# do. Every start is counted in COUNTS/IMAGE; every process of it carries
# STAND_IN_DIR in its environment.
#   tool.exe answer TEXT CODE   says it started, prints TEXT, ends with CODE
#   tool.exe bytes HEX CODE     says it started, writes the bytes on stdout and
#                               on stderr, ends with CODE
#   tool.exe stay               says it started and never ends
#   prog.exe CODE               the loader's word (with +loaddll), ends with CODE
#   vq_agente.exe               says it started, then answers each request line
#                               "vq= 0<TAB><the request's fields joined by +><TAB>";
#                               the request "quit" ends it, "sleep" is never
#                               answered, and these answer as their names say:
#                               cut-out, cut-err (ends inside that field),
#                               raw-newline (a line feed inside the answer), stray
#                               (a line that is no answer instead of the answer),
#                               bad-code (an exit code that is no number)
STAND_IN = r'''#!/usr/bin/env python3
import json, os, signal, sys, time
exe, args = sys.argv[1], sys.argv[2:]
image = exe.replace("\\", "/").split("/")[-1].lower()
here = os.environ["STAND_IN_DIR"]
counts = os.path.join(here, "counts")
os.makedirs(counts, exist_ok=True)
with open(os.path.join(counts, image), "a") as f:
    f.write("x")
n = len(open(os.path.join(counts, image)).read())
plan = json.load(open(os.path.join(here, "plan.json"))).get(image, [])
how = plan[n - 1] if n <= len(plan) else "run"
loader = "+loaddll" in os.environ.get("WINEDEBUG", "")

def say(text):
    sys.stderr.write(text)
    sys.stderr.flush()

def loaded(path):
    say('0124:trace:loaddll:build_module Loaded L"%s" at 0000000140000000: builtin\n' % path.replace("\\", "\\\\"))

def word():
    if image == "prog.exe":
        if loader:
            loaded("C:\\app\\Prog.exe")
    else:
        say("vq-tool: started\n")

def hang():
    child = os.fork()
    if child == 0:
        time.sleep(3600)
        os._exit(0)
    os.waitpid(child, 0)
    sys.exit(0)

if loader:
    for other in ("wineboot", "services", "plugplay", "winedevice", "explorer", "rpcss"):
        loaded("C:\\windows\\system32\\%s.exe" % other)
    loaded("C:\\app\\SetupProg.exe")
if how in ("die", "hang"):
    say("0024:err:process: before vq-tool: started\n")
    say("vq-tool: started? not yet\n")
if how == "die":
    sys.exit(1)
if how == "hang":
    hang()
if how == "late":
    def speak(*_):
        word()
        open(os.path.join(here, "spoke"), "w").close()
    signal.signal(signal.SIGUSR1, speak)
    open(os.path.join(here, "ready"), "w").close()
    hang()
if image == "missing.exe":
    say("wine: cannot find L\"C:\\\\missing.exe\"\n")
    sys.exit(53)
word()
if image == "prog.exe":
    sys.exit(int(args[0]))
if image == "vq_agente.exe":
    answers = {
        b"cut-out": b"vq= 0\tpar",
        b"cut-err": b"vq= 0\tout\tpar",
        b"raw-newline": b"vq= 0\tfirst\nsecond\t\n",
        b"stray": b"hello\n",
        b"bad-code": b"vq= x\t\t\n",
    }
    for line in sys.stdin.buffer:
        fields = line.rstrip(b"\n").split(b"\t")
        if fields[-1] == b"quit":
            sys.exit(0)
        if fields[-1] == b"sleep":
            hang()
        sys.stdout.buffer.write(answers.get(fields[-1], b"vq= 0\t%s\t\n" % b"+".join(fields)))
        sys.stdout.flush()
        if fields[-1].startswith(b"cut-"):
            sys.exit(0)
    sys.exit(0)
if args[0] == "stay":
    hang()
if args[0] == "bytes":
    data = bytes.fromhex(args[1])
    sys.stdout.buffer.write(data)
    sys.stderr.buffer.write(data + b"\n")
else:
    sys.stdout.write(args[1])
    sys.stderr.write("why: %s\n" % args[1])
sys.exit(int(args[2]))
'''


# How long the tests' starts may take to give their word. The stand-in gives it
# at once; a loaded machine may take a second or more to start a Python, and a
# start taken for a hang would be counted twice.
LIMIT = 3.0


class Launch(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="vq-harness-")
        self.addCleanup(shutil.rmtree, self.dir, ignore_errors=True)
        self.addCleanup(self.end_what_is_left, self.dir)
        self.wine = os.path.join(self.dir, "wine")
        with open(self.wine, "w") as f:
            f.write(STAND_IN)
        os.chmod(self.wine, 0o755)
        self.env = dict(os.environ, STAND_IN_DIR=self.dir)
        self.plan({})
        self.notes = io.StringIO()
        redirect = contextlib.redirect_stderr(self.notes)
        redirect.__enter__()
        self.addCleanup(redirect.__exit__, None, None, None)

    def plan(self, plan):
        with open(os.path.join(self.dir, "plan.json"), "w") as f:
            json.dump(plan, f)

    def starts(self, image):
        try:
            with open(os.path.join(self.dir, "counts", image)) as f:
                return len(f.read())
        except FileNotFoundError:
            return 0

    def left(self, stand_in_dir=None):
        """The stand-in's processes that still run (a dead one that nobody has
        reaped yet has no environment to read)."""
        mark = ("STAND_IN_DIR=" + (stand_in_dir or self.dir)).encode()
        found = []
        for pid in os.listdir("/proc"):
            if not pid.isdigit():
                continue
            try:
                with open("/proc/%s/environ" % pid, "rb") as f:
                    if mark in f.read().split(b"\0"):
                        found.append(int(pid))
            except OSError:
                continue
        return found

    def assertNothingLeft(self):
        """Nothing the stand-in started still runs. A SIGKILL ends a process
        soon but not at once, so this waits for it."""
        end = time.monotonic() + 30
        while self.left():
            if time.monotonic() >= end:
                self.fail("still running: %s" % ", ".join(_command_line(pid) for pid in self.left()))
            time.sleep(0.05)

    def end_what_is_left(self, stand_in_dir):
        for pid in self.left(stand_in_dir):
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass

    def wait_for_file(self, name):
        path = os.path.join(self.dir, name)
        end = time.monotonic() + 30
        while not os.path.exists(path):
            self.assertLess(time.monotonic(), end, "the stand-in never wrote " + name)
            time.sleep(0.02)

    def run_tool(self, *args, timeout=20.0):
        return vqlaunch.run("Z:\\tools\\tool.exe", args, env=self.env, tool=True, timeout=timeout,
                            scratch=self.dir, limit=LIMIT, wine=self.wine)

    def agent(self):
        agent = vqlaunch.Agent("Z:\\tools\\vq_agente.exe", env=self.env, scratch=self.dir, wine=self.wine,
                               limit=LIMIT)
        self.addCleanup(agent.close)
        return agent

    def test_a_start_that_never_happened_is_started_again_and_noted(self):
        # Before dying or hanging, the stand-in prints lines that hold the tool's
        # word inside longer ones: only the word's own line says that it ran. A
        # hang lives in a child, which only a kill of the process group ends.
        for first in (["die"], ["hang"], ["die", "hang"]):
            with self.subTest(first=first):
                self.setUp()
                self.plan({"tool.exe": first})
                self.assertEqual(self.run_tool("answer", "hello", "0"), (0, "hello", "why: hello"))
                self.assertEqual(self.starts("tool.exe"), len(first) + 1)
                self.assertEqual(self.notes.getvalue().count("never happened"), len(first))
                self.assertNothingLeft()

    def test_every_start_and_every_start_made_again_is_counted_as_the_session_counts_them(self):
        # The session's summary counts the lines of VQ_WINE_STARTS with grep, one
        # pattern for the starts and one for those that never happened.
        with open(os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "wine-session.sh")) as f:
            script = f.read()
        patterns = re.findall(r"grep -c '([^']*)' \"\$VQ_WINE_STARTS\"", script)
        self.assertEqual(len(patterns), 2, "the session's summary counts otherwise: %s" % patterns)
        starts, retries = patterns

        counted = os.path.join(self.dir, "wine-starts.log")
        self.plan({"tool.exe": ["die", "hang"]})
        with mock.patch.dict(os.environ, VQ_WINE_STARTS=counted):
            self.assertEqual(self.run_tool("answer", "hello", "0")[0], 0)
            rc, _, _ = vqlaunch.run("C:\\app\\Prog.exe", ["0"], env=self.env, tool=False, timeout=20,
                                    scratch=self.dir, limit=LIMIT, wine=self.wine)
            self.assertEqual(rc, 0)
        count = lambda pattern: subprocess.run(["grep", "-c", pattern, counted], stdout=subprocess.PIPE,
                                               text=True).stdout.strip()
        # Three starts of the tool, the first two made again, and one of the program.
        self.assertEqual(count(starts), "4")
        self.assertEqual(count(retries), "2")
        with open(counted) as f:
            lines = f.read().splitlines()
        self.assertEqual([l for l in lines if re.match(retries, l)],
                         ["retry tool.exe ended with exit code 1 before it ran",
                          "retry tool.exe no word from it within %d s" % LIMIT])

    def test_a_tools_real_answer_is_never_asked_again(self):
        cases = [
            (("answer", "", "10"), 10, "why: "),          # the tool's own "no"
            (("answer", "1", "1"), 1, "why: 1"),          # 1 after its first word: an answer
            (("stay",), -1, "tool.exe did not end"),      # ran, then hung: a failure, not a stall
        ]
        for args, code, said in cases:
            with self.subTest(args=args):
                self.setUp()
                rc, _, what = self.run_tool(*args, timeout=2.0)
                self.assertEqual(rc, code)
                self.assertIn(said, what)
                self.assertEqual(self.starts("tool.exe"), 1)
                self.assertNotIn("never happened", self.notes.getvalue())
                # A run past its timeout is ended with all it began.
                self.assertNothingLeft()

    def test_a_program_is_started_again_only_when_it_never_ran(self):
        # The product cannot say a word of its own; the loader's trace of its
        # image tells that it ran, and its exit code 1 is then its answer. The
        # loader lines of other images come first and tell nothing.
        for plan, starts in (([], 1), (["die"], 2), (["hang", "die"], 3)):
            with self.subTest(plan=plan):
                self.setUp()
                self.plan({"prog.exe": plan})
                rc, _, _ = vqlaunch.run("C:\\app\\Prog.exe", ["1"], env=self.env, tool=False, timeout=20,
                                        scratch=self.dir, limit=LIMIT, wine=self.wine)
                self.assertEqual(rc, 1)
                self.assertEqual(self.starts("prog.exe"), starts)
                self.assertNothingLeft()

    def test_a_word_given_as_the_start_is_ended_is_not_started_again(self):
        # The tool gives its word after the harness last looked and before its
        # kill: it ran, so it is reported, never started a second time.
        self.plan({"tool.exe": ["late"]})
        kill = vqlaunch._kill_group

        def kill_after_the_word(popen):
            self.wait_for_file("ready")
            os.kill(popen.pid, signal.SIGUSR1)
            self.wait_for_file("spoke")
            kill(popen)
        with mock.patch.object(vqlaunch, "_kill_group", kill_after_the_word):
            rc, _, said = self.run_tool("answer", "hello", "0")
        self.assertEqual(rc, -1)
        self.assertIn("only as it was ended", said)
        self.assertEqual(self.starts("tool.exe"), 1)
        self.assertNotIn("never happened", self.notes.getvalue())
        self.assertNothingLeft()

    def test_starts_that_never_happen_end_after_a_bounded_number_of_tries(self):
        self.plan({"tool.exe": ["die", "hang", "die", "die"]})
        with self.assertRaises(vqlaunch.NeverStarted) as failure:
            self.run_tool("answer", "x", "0")
        self.assertEqual(self.starts("tool.exe"), vqlaunch.TRIES)
        self.assertIn("try 3", str(failure.exception))
        self.assertNothingLeft()

    def test_a_program_wine_cannot_find_is_not_started_again(self):
        with self.assertRaises(vqlaunch.NeverStarted) as failure:
            vqlaunch.run("C:\\missing.exe", env=self.env, tool=False, scratch=self.dir, limit=LIMIT,
                         wine=self.wine)
        self.assertIn("exit code 53", str(failure.exception))
        self.assertEqual(self.starts("missing.exe"), 1)

    def test_the_agent_answers_many_commands_from_one_start(self):
        self.plan({"vq_agente.exe": ["die", "hang"]})
        agent = self.agent()
        for i in range(5):
            self.assertEqual(agent.ask("vq_ui", ["text", "tab\there", "é%d" % i], 10),
                             (0, "vq_ui+text+tab\there+é%d" % i, ""))
        self.assertEqual(self.starts("vq_agente.exe"), 3)

        # A command the agent takes and never answers is not asked again; the
        # next command gets a new agent.
        rc, _, said = agent.ask("vq_ui", ["sleep"], 1.0)
        self.assertEqual(rc, -1)
        self.assertIn("no answer from the agent", said)
        self.assertEqual(agent.ask("vq_probe", ["list"], 10)[0], 0)
        self.assertEqual(self.starts("vq_agente.exe"), 4)
        # An agent that ends (a test ends every program of its prefix) is started
        # again at the next command.
        self.assertEqual(agent.ask("vq_ui", ["quit"], 10)[0], -1)
        self.assertEqual(agent.ask("vq_probe", ["list"], 10)[0], 0)
        self.assertEqual(self.starts("vq_agente.exe"), 5)
        agent.close()
        self.assertNothingLeft()

    def test_an_agent_answer_that_is_not_one_whole_answer_line_is_no_answer(self):
        # Said at once, not after the whole wait; the agent is not asked again,
        # since what it sends next may belong to the broken answer.
        cases = [
            ("cut-out", "ended inside its answer"),
            ("cut-err", "ended inside its answer"),
            ("raw-newline", "malformed"),
            ("stray", "malformed"),
            ("bad-code", "malformed"),
        ]
        for request, why in cases:
            with self.subTest(request=request):
                self.setUp()
                agent = self.agent()
                rc, out, said = agent.ask("vq_ui", [request], 60)
                self.assertEqual((rc, out), (-1, ""))
                self.assertIn(why, said)
                self.assertEqual(agent.ask("vq_probe", ["list"], 10), (0, "vq_probe+list", ""))
                self.assertEqual(self.starts("vq_agente.exe"), 2)
                agent.close()
                self.assertNothingLeft()

    def test_every_byte_crosses_as_the_one_character_it_stands_for(self):
        every_byte = bytes(range(256))
        text = vqlaunch.from_cp1252(every_byte)
        self.assertEqual(vqlaunch.cp1252(text), every_byte)
        for byte, char in [(0x41, "A"), (0x80, "€"), (0x81, "\x81"), (0x8D, "\x8d"), (0x8F, "\x8f"),
                           (0x90, "\x90"), (0x9D, "\x9d"), (0x9F, "Ÿ"), (0xE9, "é"), (0xFF, "ÿ")]:
            with self.subTest(byte=byte):
                self.assertEqual(vqlaunch.from_cp1252(bytes([byte])), char)
                self.assertEqual(vqlaunch.cp1252(char), bytes([byte]))
        # A character with no byte of its own is refused, never sent as a byte
        # that reads back as another one.
        for char in ["\x80", "\x9f", "\u0100", "\u2192"]:
            with self.subTest(char=char), self.assertRaises(UnicodeEncodeError):
                vqlaunch.cp1252("a" + char)

        with self.subTest("a tool's output"):
            rc, out, said = self.run_tool("bytes", every_byte.hex(), "0")
            self.assertEqual((rc, out), (0, text))
            self.assertIn(vqlaunch.from_cp1252(bytes(range(0x80, 0x100))), said)
        with self.subTest("a question to the agent and its answer"):
            self.assertEqual(self.agent().ask("vq_ui", [text], 10), (0, "vq_ui+" + text, ""))


# What the product's stderr holds around its shell requests, as Wine 8 writes it
# with -all,+loaddll,trace+exec: each request's first line names its file; the
# lines after it name the same file, or others, while Wine carries it out.
SHELL_TRACE = r"""0124:trace:loaddll:build_module Loaded L"C:\\Program Files\\Varnel Quimbar\\VarnelQuimbar.exe" at 0000000140000000: native
0124:fixme:exec:SHELL_execute flags ignored: 0x00000100
0124:trace:exec:SHELL_execute mask=0x00000000 hwnd=0000000000010062 verb=L"open" file=L"http://127.0.0.1:9/bloqueado.html" parm=L"" dir=L"" show=0x00000001 class=not used
0124:trace:exec:ShellExecute_FromContextMenu L"http://127.0.0.1:9/bloqueado.html"
0124:trace:exec:SHELL_execute execute:L"http://127.0.0.1:9/bloqueado.html",L"",L""
0124:trace:exec:execute_from_key got cmd: L"\"C:\\windows\\system32\\winebrowser.exe\" \"%1\""
0124:trace:exec:SHELL_ExecuteW Execute L"\"C:\\windows\\system32\\winebrowser.exe\" \"http://127.0.0.1:9/bloqueado.html\"" from directory L""
0124:trace:exec:SHELL_execute retval 33
0130:trace:loaddll:build_module Loaded L"C:\\windows\\system32\\winebrowser.exe" at 0000000140000000: builtin
0124:trace:exec:SHELL_execute mask=0x00000000 hwnd=0000000000000000 verb=L"open" file=L"C:\\Program Files\\Varnel Quimbar\\ajuda \"nova\".chm" parm=(null) dir=(null) show=0x00000001 class=not used
0124:trace:exec:SHELL_execute mask=0x00000000 hwnd=0000000000000000 verb=(null) file=L"https://localhost:8443/p\\\00e1gina\00e9.htm?a=1&b=\00ff" parm=L"/silent" dir=L"" show=0x00000000 class=not used
0124:err:module:import_dll Library MSVCP140.dll not found
"""


class ShellRequests(unittest.TestCase):
    """What the product asked the shell to open, read from Wine's exec trace in
    its stderr: the file of each request's own line, exactly, and nothing of the
    lines of other channels or of how Wine carried a request out."""

    def requests(self, text):
        fd, path = tempfile.mkstemp(prefix="vq-trace-")
        self.addCleanup(os.unlink, path)
        with os.fdopen(fd, "wb") as f:
            f.write(vqlaunch.cp1252(text))
        return vqlaunch.WineProcess(None, "VarnelQuimbar.exe", path)

    def test_each_request_gives_its_file_as_the_program_passed_it(self):
        proc = self.requests(SHELL_TRACE)
        self.assertEqual(proc.shell_requests(), [
            "http://127.0.0.1:9/bloqueado.html",
            'C:\\Program Files\\Varnel Quimbar\\ajuda "nova".chm',
            "https://localhost:8443/p\\áginaé.htm?a=1&b=ÿ",
        ])
        self.assertTrue(proc.loaded("winebrowser.exe"))
        self.assertEqual(proc.said(), "0124:err:module:import_dll Library MSVCP140.dll not found")
        self.assertEqual(self.requests("").shell_requests(), [])

    def test_a_file_that_cannot_be_read_whole_is_an_error_not_another_name(self):
        line = ('0124:trace:exec:SHELL_execute mask=0x00000000 hwnd=0000000000000000 verb=L"open" file=%s '
                'parm=L"" dir=L"" show=0x00000001 class=not used\n')
        for file in ['L"http://127.0.0.1:9/%s"...' % ("a" * 280),  # cut short by Wine's buffer
                     "(null)", 'L"http://127.0.0.1:9/\\x00e9"', 'L"C:\\Program Files"']:
            with self.subTest(file=file), self.assertRaises(ValueError):
                self.requests(SHELL_TRACE + line % file).shell_requests()


def _command_line(pid):
    try:
        with open("/proc/%d/cmdline" % pid, "rb") as f:
            return "%d (%s)" % (pid, f.read().replace(b"\0", b" ").decode(errors="replace").strip())
    except OSError:
        return str(pid)


if __name__ == "__main__":
    sys.exit(unittest.main())
