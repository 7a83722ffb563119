"""The harness's one place of Wine starts (vqlaunch), against a stand-in for
`wine` that can make chosen starts die with exit code 1 or hang before the
program runs: those are started again, and nothing that ran is ever asked again.
Needs neither Wine nor a display."""
import contextlib
import io
import json
import os
import shutil
import sys
import tempfile
import unittest

import vqlaunch

# The stand-in: `wine EXE ARGS...`. The plan (JSON, {image: [how, ...]}) says how
# each start of an image goes, in order: "die" ends with exit code 1 before the
# program runs, "hang" never gets it going, "run" (also once the list is used up)
# runs it. Every start is counted in COUNTS/IMAGE.
#   tool.exe answer TEXT CODE   says it started, prints TEXT, ends with CODE
#   tool.exe stay               says it started and never ends
#   prog.exe CODE               the loader's word (with +loaddll), ends with CODE
#   vq_agente.exe               says it started, then answers each request line
#                               "vq= 0<TAB><the request's fields joined by +><TAB>";
#                               the request "quit" ends it, "sleep" is never answered
STAND_IN = r'''#!/usr/bin/env python3
import json, os, sys, time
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
if how == "die":
    sys.exit(1)
if how == "hang":
    time.sleep(3600)
if image == "missing.exe":
    sys.stderr.write("wine: cannot find L\"C:\\\\missing.exe\"\n")
    sys.exit(53)
if image == "prog.exe":
    if "+loaddll" in os.environ.get("WINEDEBUG", ""):
        sys.stderr.write('0124:trace:loaddll:build_module Loaded L"C:\\\\app\\\\Prog.exe" at 0000000140000000: native\n')
        sys.stderr.flush()
    sys.exit(int(args[0]))
sys.stderr.write("vq-tool: started\n")
sys.stderr.flush()
if image == "vq_agente.exe":
    for line in sys.stdin.buffer:
        fields = line.rstrip(b"\n").split(b"\t")
        if fields[-1] == b"quit":
            sys.exit(0)
        if fields[-1] == b"sleep":
            time.sleep(3600)
        sys.stdout.buffer.write(b"vq= 0\t%s\t\n" % b"+".join(fields))
        sys.stdout.flush()
    sys.exit(0)
if args[0] == "stay":
    time.sleep(3600)
sys.stdout.write(args[1])
sys.stderr.write("why: %s\n" % args[1])
sys.exit(int(args[2]))
'''


class Launch(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="vq-harness-")
        self.addCleanup(shutil.rmtree, self.dir, ignore_errors=True)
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

    def run_tool(self, *args, timeout=20.0):
        return vqlaunch.run("Z:\\tools\\tool.exe", args, env=self.env, tool=True, timeout=timeout,
                            scratch=self.dir, limit=1.0, wine=self.wine)

    def test_a_start_that_never_happened_is_started_again_and_noted(self):
        for first in (["die"], ["hang"], ["die", "hang"]):
            with self.subTest(first=first):
                self.setUp()
                self.plan({"tool.exe": first})
                self.assertEqual(self.run_tool("answer", "hello", "0"), (0, "hello", "why: hello"))
                self.assertEqual(self.starts("tool.exe"), len(first) + 1)
                self.assertEqual(self.notes.getvalue().count("never happened"), len(first))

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

    def test_a_program_is_started_again_only_when_it_never_ran(self):
        # The product cannot say a word of its own; the loader's trace of its
        # image tells that it ran, and its exit code 1 is then its answer.
        for plan, starts in (([], 1), (["die"], 2), (["hang", "die"], 3)):
            with self.subTest(plan=plan):
                self.setUp()
                self.plan({"prog.exe": plan})
                rc, _, _ = vqlaunch.run("C:\\app\\Prog.exe", ["1"], env=self.env, tool=False, timeout=20,
                                        scratch=self.dir, limit=1.0, wine=self.wine)
                self.assertEqual(rc, 1)
                self.assertEqual(self.starts("prog.exe"), starts)

    def test_starts_that_never_happen_end_after_a_bounded_number_of_tries(self):
        self.plan({"tool.exe": ["die", "hang", "die", "die"]})
        with self.assertRaises(vqlaunch.NeverStarted) as failure:
            self.run_tool("answer", "x", "0")
        self.assertEqual(self.starts("tool.exe"), vqlaunch.TRIES)
        self.assertIn("try 3", str(failure.exception))

    def test_a_program_wine_cannot_find_is_not_started_again(self):
        with self.assertRaises(vqlaunch.NeverStarted) as failure:
            vqlaunch.run("C:\\missing.exe", env=self.env, tool=False, scratch=self.dir, limit=1.0, wine=self.wine)
        self.assertIn("exit code 53", str(failure.exception))
        self.assertEqual(self.starts("missing.exe"), 1)

    def test_the_agent_answers_many_commands_from_one_start(self):
        self.plan({"vq_agente.exe": ["die", "hang"]})
        agent = vqlaunch.Agent("Z:\\tools\\vq_agente.exe", env=self.env, scratch=self.dir, wine=self.wine,
                               limit=1.0)
        self.addCleanup(agent.close)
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


if __name__ == "__main__":
    sys.exit(unittest.main())
