"""The program starts under Wine, another process finds its hidden window
"Varnel Quimbar", and a close request from outside does not end it."""
import time
import unittest

from vqwine import Prefix, TestWindows, wait_until


class Startup(unittest.TestCase):
    def setUp(self):
        self.prefix = Prefix("startup")
        self.addCleanup(self.prefix.close)

    def test_hidden_window_is_found_and_refuses_a_close_from_outside(self):
        exe = self.prefix.install()
        proc = self.prefix.start(exe)
        line = self.prefix.find_window("Varnel Quimbar")
        self.assertIsNotNone(line, "no window titled 'Varnel Quimbar'")
        hwnd, pid, visible, rest = line.split(" ", 3)
        self.assertEqual(visible, "0", "the application window must stay hidden")
        self.prefix.command("vq_probe", "close", "Varnel Quimbar")
        time.sleep(1)
        self.assertIsNone(proc.poll(), "a close from outside ended the program")

    def test_harness_sees_close_messages_of_test_windows(self):
        wins = TestWindows(self.prefix, ["Chrome_WidgetWin_1|conteúdo de teste", "Notepad|fica|refuse"])
        self.prefix.command("vq_probe", "close", "conteúdo de teste")
        self.prefix.command("vq_probe", "close", "fica")
        self.assertTrue(wait_until(lambda: wins.received("WM_CLOSE", "conteúdo de teste")))
        self.assertTrue(wait_until(lambda: wins.received("WM_CLOSE", "fica")))
        self.assertTrue(wait_until(lambda: wins.received("DESTROYED", "conteúdo de teste")))
        self.assertFalse(wins.received("DESTROYED", "fica"))


if __name__ == "__main__":
    unittest.main()
