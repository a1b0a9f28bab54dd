"""Start-up, the menu bar and quitting, in the real program."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from terminal_session import TerminalSession  # noqa: E402

MENU_BAR = " Magic Items  NPCs  Dragons  Roll Dice  Character Sheets  Other  Help"


class ShellEndToEnd(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.sessions = []

    def tearDown(self):
        for session in self.sessions:
            session.close()
        self.folder.cleanup()

    def start(self, *args, **kwargs):
        session = TerminalSession(args, cwd=self.folder.name, **kwargs)
        self.sessions.append(session)
        return session

    def test_title_menu_bar_and_quit(self):
        s = self.start()
        self.assertTrue(s.wait_for("Velmorra Tool Kit"), s.text())
        self.assertIn("Hit any key to begin", s.row(19))
        self.assertEqual(s.row(1), "▒" * 80)
        self.assertTrue(s.row(2).startswith("┌" + "─" * 78))
        s.send("x")
        self.assertTrue(s.wait_for(MENU_BAR), s.text())
        self.assertNotIn("Velmorra Tool Kit", s.text())
        s.send("o")
        self.assertTrue(s.wait_for("Printer Setup"), s.text())
        s.send("esc")
        self.assertTrue(s.wait_for("Really quit VELTOOLS (y/N) ?"), s.text())
        s.send("n")
        self.assertTrue(s.wait_for(MENU_BAR))
        self.assertNotIn("Really quit", s.text())
        s.send("esc", "y")
        self.assertEqual(s.wait_exit(), 0)

    def test_help_box_is_printed_and_the_program_ends(self):
        s = self.start("/?")
        self.assertEqual(s.wait_exit(), 0)
        self.assertIn("VEL Tools ■ Command Line Help Information", s.text())
        self.assertIn("Example: VELTOOLS /M/MENU/Q", s.text())

    def test_small_terminal_shows_a_notice_until_enlarged(self):
        s = self.start(rows=20, columns=60)
        self.assertTrue(s.wait_for("80 × 25"), s.text())
        s.resize(25, 80)
        self.assertTrue(s.wait_for("Velmorra Tool Kit"), s.text())
        s.send("x", "esc", "y")
        self.assertEqual(s.wait_exit(), 0)

    def test_terminal_that_cannot_place_the_cursor_is_refused(self):
        # A dumb terminal would otherwise show nothing while the program waits for keys.
        s = self.start(env={"TERM": "dumb"})
        self.assertEqual(s.wait_exit(), 1)
        self.assertIn('The terminal type "dumb" cannot place the cursor', s.text())

    def test_hang_up_ends_the_program(self):
        s = self.start()
        self.assertTrue(s.wait_for("Velmorra Tool Kit"))
        os.kill(s.pid, 1)
        self.assertIsNotNone(s.wait_exit())


if __name__ == "__main__":
    unittest.main()
