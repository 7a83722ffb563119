"""What the end-to-end helpers make of a question that the test tools never
answered: only a tool's own "no" reads as "not there"; an agent that was lost,
a tool that could not look or did not take the question fail the step, and a
poll looks past them but never ends on them. An action has no such "no": every
step that acts fails unless the tool did it. Against a stand-in for a prefix's
agent; needs neither Wine nor a display."""
import os
import sys
import unittest
from unittest import mock

import janela
import test_applist
import test_keyboard
import test_layout
import test_pause
import test_settings
import test_tray_app
import test_traymenu
import vqlaunch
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
# Codes of an action that was not done: lost, the tool's "no", usage, could not.
NOT_DONE = (-1, TOOL_NO, 11, 12)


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


# Where a stand-in prefix keeps its agent for the commands that have a Wine
# start of their own (vqlaunch.run): vq_ui's real keys.
STAND_IN = "stand-in agent"


def prefix(script):
    """A Prefix without Wine: its questions go to a stand-in agent."""
    p = vqwine.Prefix.__new__(vqwine.Prefix)
    p.said = ""
    p.agent = Agent(script)
    p.env, p.scratch = {STAND_IN: p.agent}, None
    return p


def one_shot(exe, args, env=None, timeout=60.0, **_):
    """Stands in for vqlaunch.run: the prefix's stand-in agent answers."""
    return env[STAND_IN].ask(os.path.splitext(os.path.basename(exe))[0], [str(a) for a in args], timeout)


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
    """A test case whose helpers ask the stand-in, without its setUp."""
    test = cls()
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
    ("a question through the one place of every step", ("vq_ui", "text"),
     lambda p: vqwine.ui(p, "text", "VN - Senha", "101"), "errada\n", "errada\n"),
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


def line(cls, title, hwnd=0x10100):
    """A window list line of a shown window."""
    return "%016X 40 1 %s|%s\n" % (hwnd, cls, title)


PROMPT_SHOWN = line("VarnelQuimbarSenha", "VN - Senha", 0x10060)
EVERY_WINDOW = (TRAY_ONLY + MAIN_SHOWN + PROMPT_SHOWN + line("VarnelQuimbarAtualizacao", vqupdate.UPDATE, 0x10070))
BOX = TRAY_ONLY + line("#32770", "Atenção", 0x10080)
MENU = TRAY_ONLY + line("#32768", "", 0x10090)


def world(script, failing=None):
    """What the stand-in answers for a helper to get through: every action done,
    every window it waits for shown (EVERY_WINDOW, unless `script` gives the list
    its own answers), the program answering; `failing`, {command: code}, what the
    actions of that command give instead."""
    answers = {("vq_ui", verb): [(0, "")] for verb in vqwine.ACTIONS["vq_ui"]}
    answers.update({("vq_probe", verb): [(0, "")] for verb in vqwine.ACTIONS["vq_probe"]})
    answers.update({("vq_probe", "list"): [(0, EVERY_WINDOW)], ("vq_probe", "scans"): [(0, "5\n")],
                    ("vq_ui", "focus"): [(0, "101\n")], ("vq_ui", "text"): [(0, "")]})
    answers.update(script)
    for command, code in (failing or {}).items():
        answers[command] = [(code, "")]
    return answers


def text(answer):
    return {("vq_ui", "text"): [(0, answer + "\n")]}


def dismissed_box():
    return {("vq_probe", "list"): [(0, BOX), (0, TRAY_ONLY)]}


TRAY, TYPE, CLICK, KEY, KEYS = (("vq_ui", verb) for verb in ("tray", "type", "click", "key", "keys"))
MAIN, PROMPT = janela.MAIN, janela.PROMPT

# Every helper that acts: (name, the step, the commands it acts with, what the
# stand-in must answer besides for it to get through).
ACTION_STEPS = [
    ("vqwine.ui " + verb, lambda p, verb=verb: vqwine.ui(p, verb, MAIN, "1", "2"), [("vq_ui", verb)], {})
    for verb in vqwine.ACTIONS["vq_ui"]
] + [
    ("a window closed from outside", lambda p: p.command("vq_probe", "close", "Varnel Quimbar"),
     [("vq_probe", "close")], {}),
    ("tray_menu_choose", lambda p: vqwine.tray_menu_choose(p, "Sair"), [TRAY, KEYS],
     {("vq_probe", "list"): [(0, TRAY_ONLY), (0, MENU), (0, TRAY_ONLY)]}),
    ("janela: ui", lambda p: case(janela.WindowCase, p).ui("click", MAIN, janela.OK), [CLICK], {}),
    ("janela: open_window", lambda p: case(janela.WindowCase, p).open_window(), [TRAY, TYPE, CLICK],
     text(janela.PASSWORD)),
    ("janela: dismiss_message_box", lambda p: case(janela.WindowCase, p).dismiss_message_box(), [CLICK],
     dismissed_box()),
    ("vqupdate: ui", lambda p: case(vqupdate.UpdateCase, p).ui("click", vqupdate.UPDATE, vqupdate.CMD_OK), [CLICK],
     {}),
    ("vqupdate: open_update_window", lambda p: case(vqupdate.UpdateCase, p).open_update_window(),
     [TRAY, TYPE, KEY, CLICK], text(vqupdate.PASSWORD)),
    ("test_applist: unlock", lambda p: case(test_applist.AppListCase, p).unlock(), [TRAY, TYPE, CLICK], {}),
    ("test_pause: unlock", lambda p: case(test_pause.PauseCase, p).unlock(), [TRAY, TYPE, CLICK], {}),
    ("test_pause: dismiss_message", lambda p: case(test_pause.PauseCase, p).dismiss_message(), [KEYS],
     dismissed_box()),
    ("test_traymenu: answer_prompt", lambda p: case(test_traymenu.TrayMenuCase, p).answer_prompt("errada"),
     [TYPE, CLICK], {}),
    ("test_keyboard: open_prompt", lambda p: case(test_keyboard.KeyboardCase, p).open_prompt(), [TRAY], {}),
    ("test_keyboard: keys", lambda p: case(test_keyboard.KeyboardCase, p).keys(PROMPT, "9"), [KEYS], {}),
    ("test_tray_app: unlock", lambda p: case(test_tray_app.TrayAppCase, p).unlock(), [TRAY, TYPE, CLICK], {}),
    ("test_tray_app: close_from_outside", lambda p: case(test_tray_app.TrayAppCase, p).close_from_outside("VN"),
     [("vq_probe", "close")], {}),
    ("test_layout: ui", lambda p: case(test_layout.Layout, p).ui(p, "click", MAIN, "1014"), [CLICK], {}),
    ("test_settings: open_prompt", lambda p: case(test_settings.SettingsCase, p).open_prompt(), [TRAY], {}),
    ("test_settings: enter", lambda p: case(test_settings.SettingsCase, p).enter("errada"), [TYPE, CLICK],
     text("errada")),
    ("test_settings: enter with Enter", lambda p: case(test_settings.SettingsCase, p).enter("errada", key=True),
     [TYPE, KEY], text("errada")),
    ("test_settings: dismiss_message_box", lambda p: case(test_settings.SettingsCase, p).dismiss_message_box(),
     [CLICK], dismissed_box()),
]


@mock.patch.object(vqlaunch, "run", one_shot)
# A poll that acts (a password typed again until it reads back) looks past an
# action that got no answer until its limit: here that limit is short.
@mock.patch.object(vqwine, "LOAD_FACTOR", 0.01)
class AnActionNotDoneFailsTheStep(unittest.TestCase):
    def test_every_action_step_fails_unless_the_tool_did_it(self):
        for name, step, actions, script in ACTION_STEPS:
            with self.subTest(name, code=0):
                p = prefix(world(script))
                step(p)
                for action in actions:
                    self.assertIn(action, p.agent.asked, "the step did not act")
            for action in actions:
                for code in NOT_DONE:
                    with self.subTest(name, action=action, code=code):
                        p = prefix(world(script, {action: code}))
                        with self.assertRaises(AssertionError) as failure:
                            step(p)
                        self.assertIn("stand-in gave %d" % code, str(failure.exception), "what the tool said is lost")

    def test_an_action_is_never_read_as_a_question(self):
        p = prefix(world({}))
        for verb in vqwine.ACTIONS["vq_ui"]:
            with self.subTest(verb):
                self.assertRaises(ValueError, p.answer, "vq_ui", verb, MAIN, "1")


def asked_after(p, command, nth):
    """What the stand-in was asked after the nth time it was asked `command`."""
    seen = [i for i, c in enumerate(p.agent.asked) if c == command]
    return p.agent.asked[seen[nth - 1] + 1:] if len(seen) >= nth else None


@mock.patch.object(vqlaunch, "run", one_shot)
class TheActionBeforeAnAbsenceCheck(unittest.TestCase):
    """Two checks pass when an action had no effect: a click posted to the hidden
    window opens no pause dialog, and a tray double-click opens no prompt while
    the about box is open. An action that was not done must fail its step
    before such a check is reached; a done one goes on to the check."""

    def run_until(self, test, script, action, nth, code):
        """Runs the test on the stand-in until the action (its nth time) fails,
        or, when it was done, until the step after the absence check, which the
        script makes fail with the tool's "no"; returns what was asked after the
        action."""
        p = prefix(script)
        with self.assertRaises(AssertionError) as failure:
            test(p)
        after = asked_after(p, action, nth)
        self.assertIsNotNone(after, "the action was not asked: %s" % failure.exception)
        self.assertIn("stand-in gave %d" % (code or TOOL_NO), str(failure.exception))
        return after

    def test_the_click_posted_to_the_hidden_window(self):
        test = lambda p: case(test_pause.PauseFromTheTray, p) \
            .test_the_password_pauses_blocking_and_ativar_protecao_resumes_it()
        for code in (0,) + NOT_DONE:
            with self.subTest(code=code):
                script = {
                    ("vq_reg", "regdump"): [(0, "4 31383033 03000000\n")],  # downloads blocked
                    ("vq_ui", "press"): [(code, "")],
                    ("vq_probe", "list"): [(0, TRAY_ONLY)],
                    # Ends the test after the check.
                    ("vq_ui", "tray"): [(TOOL_NO, "")],
                }
                after = self.run_until(test, script, ("vq_ui", "press"), 1, code)
                self.assertEqual(("vq_probe", "list") in after, code == 0, after)

    def test_the_tray_double_click_while_the_about_box_is_open(self):
        test = lambda p: case(test_traymenu.AboutAndHelp, p) \
            .test_about_box_has_a_title_bar_and_the_version_and_the_tray_waits_for_it()
        about = TRAY_ONLY + line("VarnelQuimbarSobre", test_traymenu.ABOUT)
        for code in (0,) + NOT_DONE:
            with self.subTest(code=code):
                script = {
                    ("vq_probe", "list"): [(0, TRAY_ONLY), (0, MENU), (0, about)],
                    # The menu's right-click, then the double-click.
                    ("vq_ui", "tray"): [(0, ""), (code, "")],
                    ("vq_ui", "keys"): [(0, "")],
                    ("vq_ui", "style"): [(0, "16cf0000 00000000\n")],
                    ("vq_ui", "text"): [(0, "v 1.0\n")],
                    # Ends the test after the check.
                    ("vq_ui", "rect"): [(TOOL_NO, "")],
                }
                after = self.run_until(test, script, ("vq_ui", "tray"), 2, code)
                self.assertEqual(("vq_probe", "list") in after, code == 0, after)


if __name__ == "__main__":
    sys.exit(unittest.main())
