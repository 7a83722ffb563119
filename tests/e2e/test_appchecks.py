"""The running program closes other programs' windows by the administrator's
application words, and the task manager and registry editor by their own rules,
and leaves every other window alone."""
import unittest

from vqwine import Prefix, TestWindows, wait_until


class AppChecks(unittest.TestCase):
    def setUp(self):
        self.prefix = Prefix("appchecks")
        self.addCleanup(self.prefix.close)

    def start(self, rules, words=None):
        """Starts the program with these rules and, when given, the stored
        application words."""
        if words is not None:
            self.prefix.set_settings({"LA": words})
        self.prefix.seed_rules(*rules)
        self.prefix.store_password()
        proc = self.prefix.start(self.prefix.install())
        self.assertIsNotNone(self.prefix.find_window("Varnel Quimbar"), "the program did not start")
        return proc

    def assertLeftAlone(self, wins, title):
        for event in ("WM_QUIT", "WM_CLOSE", "DESTROYED"):
            self.assertEqual(wins.received(event, title), [], "%s got %s" % (title, event))

    def test_task_manager_and_registry_editor_rules(self):
        wins = TestWindows(self.prefix, [
            "TaskManagerWindow|Gerenciador de Tarefas", "TaskManagerWindow|gerenciador de tarefas - x",
            "RegEdit_RegEdit|Editor do Registro", "RegEdit_Other|Editor do Registro 2"])
        proc = self.start(("gerenciador", "regedit", "aviso"))
        self.assertTrue(wait_until(lambda: wins.received("WM_QUIT", "Gerenciador de Tarefas"), 15))
        self.assertTrue(wait_until(lambda: wins.received("DESTROYED", "Editor do Registro"), 15))
        self.prefix.wait_scans()
        self.assertLeftAlone(wins, "gerenciador de tarefas - x")
        self.assertLeftAlone(wins, "Editor do Registro 2")
        self.assertIsNone(proc.poll(), "the program ended")

    def test_application_word_quits_then_closes_whole_word_titles_only(self):
        wins = TestWindows(self.prefix, ["Notepad|Bloco de Notas - note", "Notepad|notes"])
        self.start(("aplicativos", "aviso"), ";note")
        self.assertTrue(wait_until(lambda: wins.received("DESTROYED", "Bloco de Notas - note"), 15))
        events = [e[1] for e in wins.events() if e[3].endswith("|Bloco de Notas - note")]
        self.assertIn("WM_QUIT", events)
        self.assertIn("WM_CLOSE", events)
        self.assertLess(events.index("WM_QUIT"), events.index("WM_CLOSE"), events)
        self.prefix.wait_scans()
        self.assertLeftAlone(wins, "notes")

    def test_empty_application_word_closes_nothing_and_program_keeps_running(self):
        wins = TestWindows(self.prefix, ["Notepad|abc - def", "Notepad|note"])
        proc = self.start(("aplicativos",), ";note;")
        # The word still works, so the scan has been over these windows.
        self.assertTrue(wait_until(lambda: wins.received("DESTROYED", "note"), 15))
        self.prefix.wait_scans()
        self.assertLeftAlone(wins, "abc - def")
        self.assertIsNone(proc.poll(), "the program ended")
        self.assertIsNotNone(self.prefix.find_window("Varnel Quimbar", timeout=2))


if __name__ == "__main__":
    unittest.main()
