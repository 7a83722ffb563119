"""The hourly site-database update end to end, with the administrator's test
setting MinutosHoraTeste making an hour one minute long (the hour rule itself is
proved with a fake clock in tests/unit/atualizacao_horaria_test.cpp): with the
server down nothing changes; at the next hour with the server up the database
is replaced and the engine blocks by it; later hours ask nothing."""
import time
import unittest

from vqupdate import APP_FOLDER, CHROME, OLD_DB, SYSTEM_DB, UP_DAT, UpdateCase, make_database
from vqwine import CONFIG_KEY, TestWindows, wait_until

NEW_TITLE = "janela da atualizacao horaria - google chrome"
# The hourly update's own download file (the update window's is UP_DAT).
UP_AUTO = APP_FOLDER + "\\upauto.dat"
NEW_DB = make_database(6, ["zqxw antigo", "atualizacao horaria"]) if OLD_DB else b""


def next_minute():
    """Seconds on the wall clock until the next whole minute."""
    return 60 - time.time() % 60


class Hourly(UpdateCase):
    def test_offline_hour_then_an_update_then_no_more_checks(self):
        self.prefix.reg_import('REGEDIT4\n\n[%s]\n"MinutosHoraTeste"=dword:00000001\n' % CONFIG_KEY)
        self.server.route("/downloads/up.dat", NEW_DB)
        self.server.down()
        # Start well inside a minute, so that the first tick (which only notes the
        # minute) and the next minute's check are told apart.
        if not 5 < 60 - next_minute() < 40:
            time.sleep(next_minute() + 5)
        self.start()
        wins = TestWindows(self.prefix, [CHROME + NEW_TITLE], seconds=300)

        # The next minute: the server is down; nothing changes, and the scan runs on.
        time.sleep(next_minute() + 8)
        self.assertEqual(self.prefix.read_file(SYSTEM_DB), OLD_DB)
        self.assertIsNone(self.prefix.read_file(UP_AUTO))
        self.assertFalse(wins.received("WM_CLOSE", NEW_TITLE))
        self.assertEqual(self.server.requests(), [])

        # The minute after: up again, so the database is replaced and reloaded.
        self.server.up()
        self.assertTrue(wait_until(lambda: self.server.requests("/downloads/up.dat"), next_minute() + 15),
                        "no check in the next hour")
        self.assertTrue(wait_until(lambda: self.prefix.read_file(SYSTEM_DB) == NEW_DB, 10), "not replaced")
        self.assertTrue(wait_until(lambda: wins.received("WM_CLOSE", NEW_TITLE), 10), "the engine did not reload")
        self.assertTrue(wait_until(lambda: self.prefix.read_file(UP_AUTO) is None, 10), "upauto.dat stayed")
        self.assertIsNone(self.prefix.read_file(UP_DAT))

        # One download succeeded: later hours ask nothing.
        time.sleep(next_minute() + 8)
        self.assertEqual(self.server.requests(), ["/downloads/up.dat"])


if __name__ == "__main__":
    unittest.main()
