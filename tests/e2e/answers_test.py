"""What the end-to-end helpers make of a question that the test tools never
answered: only a tool's own "no" reads as "not there"; an agent that was lost,
a tool that could not look or did not take the question fail the step, and a
poll looks past them but never ends on them. Against a stand-in for a prefix's
agent; needs neither Wine nor a display."""
import sys
import unittest

import janela
import vqupdate
import vqwine
from vqwine import TOOL_NO, NoAnswer

# A window list line: "<hwnd> <pid> <visible> <class>|<title>".
MAIN_SHOWN = "0000000000010040 40 1 VarnelQuimbarMW|Varnel Quimbar - Configurações\n"
TRAY_ONLY = "0000000000010020 32 1 Shell_TrayWnd|\n"
MAIN_HIDDEN = "0000000000010040 40 0 VarnelQuimbarMW|Varnel Quimbar - Configurações\n"

# Codes that are no answer: the agent lost, ended or out of time; could not;
# usage; anything else.
NO_ANSWER = (-1, 12, 11, 1)


class Agent:
    """Stands in for a prefix's agent (vqlaunch.Agent): answers each command
    (tool, first argument) from its script, one (exit code, stdout) after the
    other and the last one for ever, and says on stderr which code it gave."""

    def __init__(self, script):
        self.script = {command: list(answers) for command, answers in script.items()}
        self.asked = []

    def ask(self, tool, args, timeout):
        command = (tool, args[0])
        self.asked.append(command)
        answers = self.script[command]
        rc, out = answers.pop(0) if len(answers) > 1 else answers[0]
        return rc, out, "stand-in gave %d" % rc


def prefix(script):
    """A Prefix without Wine: its questions go to a stand-in agent."""
    p = vqwine.Prefix.__new__(vqwine.Prefix)
    p.said = ""
    p.agent = Agent(script)
    return p


def listing(*answers):
    return prefix({("vq_probe", "list"): answers})


# Checks that read the window list, each with what it gives when the list holds
# only the tray (the probe's real "none").
WINDOW_CHECKS = [
    ("shown_windows", lambda p: vqwine.shown_windows(p, cls="VarnelQuimbarMW"), []),
    ("window_shown by title", lambda p: vqwine.window_shown(p, "VN - Senha"), False),
    ("window_shown by class", lambda p: vqwine.window_shown(p, janela.MAIN), False),
    ("windows_with_class", lambda p: p.windows_with_class("#32768"), []),
    ("tray_menu_open", vqwine.tray_menu_open, False),
]


def case(cls, p):
    """A WindowCase or UpdateCase whose helpers ask the stand-in, without its setUp."""
    test = cls.__new__(cls)
    test.prefix = p
    return test


# Questions whose "no" means "not there": (name, the command asked, the question,
# stdout of a yes, what the yes gives). The tool's "no" gives None.
QUESTIONS = [
    ("reg_export", ("vq_reg", "regdump"), lambda p: p.reg_export(vqwine.CONFIG_KEY),
     "1 6331 31\n4 4e6f 01000000\n", {"c1": "1", "No": 1}),
    ("reg_export of a key without values", ("vq_reg", "regdump"), lambda p: p.reg_export(vqwine.CONFIG_KEY),
     "", {}),
    ("find_window", ("vq_probe", "find"), lambda p: p.find_window("Varnel Quimbar", 0.05),
     MAIN_SHOWN, MAIN_SHOWN.strip()),
    ("scans", ("vq_probe", "scans"), lambda p: p.scans(), "42\n", 42),
    ("list_items", ("vq_probe", "items"), lambda p: p.list_items("VarnelQuimbarMW", 1001),
     "7 1 fotos da morena\n0 0 \n", [(7, True, "fotos da morena"), (0, False, "")]),
    ("a window's file attributes", ("vq_probe", "attrib"),
     lambda p: case(janela.WindowCase, p).attributes("C:\\ProgramData\\Config\\personal.idx"), "22\n", 0x22),
    ("the update window's text", ("vq_ui", "text"),
     lambda p: case(vqupdate.UpdateCase, p).ui("text", vqupdate.UPDATE, vqupdate.LABEL1), "Conectando\n",
     "Conectando"),
]


class NoAnswerIsNoNo(unittest.TestCase):
    def assert_no_answer(self, question, p, code):
        with self.assertRaises(NoAnswer) as failure:
            question(p)
        self.assertIn("stand-in gave %d" % code, str(failure.exception), "what the tool said is lost")

    def test_a_question_gives_none_only_on_the_tools_no(self):
        for name, command, question, yes, value in QUESTIONS:
            with self.subTest(name, answer="yes"):
                self.assertEqual(question(prefix({command: [(0, yes)]})), value)
            with self.subTest(name, answer="no"):
                self.assertIsNone(question(prefix({command: [(TOOL_NO, "")]})))
            for code in NO_ANSWER:
                with self.subTest(name, code=code):
                    self.assert_no_answer(question, prefix({command: [(code, "")]}), code)

    def test_the_window_list_and_every_check_built_on_it_fail_without_an_answer(self):
        checks = WINDOW_CHECKS + [("windows", lambda p: p.windows(), None)]
        for name, check, _ in checks:
            for code in NO_ANSWER:
                with self.subTest(name, code=code):
                    self.assert_no_answer(check, listing((code, "")), code)
            # The list never says no: a "no" is no list either.
            with self.subTest(name, code=TOOL_NO):
                with self.assertRaises(AssertionError):
                    check(listing((TOOL_NO, "")))

    def test_an_answered_list_still_tells_shown_from_not_there(self):
        for name, check, none in WINDOW_CHECKS:
            with self.subTest(name):
                self.assertEqual(check(listing((0, TRAY_ONLY))), none)
        p = listing((0, TRAY_ONLY + MAIN_HIDDEN))
        self.assertFalse(vqwine.window_shown(p, janela.MAIN), "a hidden window reads as shown")
        self.assertTrue(vqwine.window_shown(listing((0, TRAY_ONLY + MAIN_SHOWN)), janela.MAIN))

    def test_a_poll_for_gone_ends_as_gone_only_on_a_real_no(self):
        shown, gone = (0, TRAY_ONLY + MAIN_SHOWN), (0, TRAY_ONLY)
        lost, could_not = (-1, ""), (12, "")
        cases = [
            # (the window list's answers, one a look; how the poll ends)
            ([shown, lost], NoAnswer),
            ([lost, could_not], NoAnswer),
            ([shown, lost, could_not, gone], True),
            ([shown], False),
        ]
        for answers, ends in cases:
            with self.subTest(answers=answers):
                p = listing(*answers)
                gone_poll = lambda: vqwine.wait_until(lambda: not vqwine.window_shown(p, janela.MAIN), 0.05, 0.01)
                if ends is NoAnswer:
                    self.assertRaises(NoAnswer, gone_poll)
                else:
                    self.assertIs(gone_poll(), ends)
                    if ends:
                        self.assertEqual(len(p.agent.asked), len(answers), "the poll stopped before the real no")

    def test_a_poll_for_there_looks_past_a_lost_answer(self):
        p = prefix({("vq_probe", "find"): [(-1, ""), (12, ""), (0, MAIN_SHOWN)]})
        self.assertEqual(p.find_window("Varnel Quimbar", 0.05), MAIN_SHOWN.strip())


if __name__ == "__main__":
    sys.exit(unittest.main())
