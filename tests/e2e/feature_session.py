"""A test case that drives one running program from its menu bar, shared by the feature tests."""

import os
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from terminal_session import TerminalSession  # noqa: E402

MENU_BAR = " Magic Items  NPCs  Dragons  Roll Dice  Character Sheets  Other  Help"
DESKTOP_TOP = "┌" + "─" * 78 + "┐"
DESKTOP_ROW = "│" + "▒" * 78 + "│"

# The default colour scheme as (foreground, background) PC colour numbers.
FRAME = (9, 0)
BACKGROUND = (15, 0)
MENU = (0, 3)
HIGHLIGHT = (14, 0)
QUICK_LETTER = (14, 3)
INFO_WINDOW = (15, 4)

PRINTOUT = "VELTOOLS.PRN"
CRLF = b"\r\n"

# The first item of each pull-down, as it shows on row 3 from column 3.
FIRST_ITEMS = {"m": "Potions", "n": "Class", "d": "Hit Dice", "r": "d4", "c": "Simple Character",
               "o": "Color Setup", "h": "Magic Items"}


def on_clean_desktop(s):
    """The menu bar over the desktop, with no pull-down or window left on it."""
    return (s.row(1).startswith(MENU_BAR) and s.row(2) == DESKTOP_TOP
            and all(s.row(r) == DESKTOP_ROW for r in range(3, 25)) and s.row(25).startswith("└─"))


class ProgramTestCase(unittest.TestCase):
    """One program for all tests of a class, started in an empty folder of its own.

    Every test begins on the menu bar over a clean desktop and leaves the program there; when a
    test fails half-way, the next one starts a fresh program in the same folder."""

    args = ()
    env = None

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.path = cls.folder.name
        cls.prepare_folder(cls.path)
        cls.session = None
        cls.start_program()

    @classmethod
    def prepare_folder(cls, path):
        """Puts the files a class needs into its folder before the program starts."""

    @classmethod
    def start_program(cls):
        if cls.session is not None:
            cls.session.close()
        s = cls.session = TerminalSession(cls.args, cwd=cls.path, env=cls.env)
        if not s.wait_for("Hit any key to begin"):
            raise AssertionError("no title screen:\n" + s.text())
        s.send("x", pause=0.05)
        if not s.wait_until(lambda: on_clean_desktop(s)):
            raise AssertionError("no menu bar after the title:\n" + s.text())

    @classmethod
    def tearDownClass(cls):
        cls.session.close()
        cls.folder.cleanup()

    def setUp(self):
        if not on_clean_desktop(self.session):
            type(self).start_program()
        self.s = self.session

    # Keys and screens

    def choose(self, menu_key, *item_keys):
        """Opens a pull-down by its title letter and chooses an item with the given keys."""
        s = self.s
        s.send(menu_key, pause=0.02)
        first = FIRST_ITEMS[menu_key]
        self.expect(lambda: first in s.row(3), "the pull-down did not open")
        s.send(*item_keys, pause=0.02)

    def expect(self, condition, message, timeout=10.0):
        self.assertTrue(self.s.wait_until(condition, timeout), message + ":\n" + self.s.text())

    def expect_text(self, row, column, text, timeout=10.0):
        """Waits until the text stands at the row and column."""
        s = self.s
        self.expect(lambda: s.at(row, column, len(text)) == text,
                    "expected %r at row %d, column %d" % (text, row, column), timeout)

    def expect_colors(self, row, column, colors):
        self.assertEqual(self.s.colors(row, column), colors,
                         "colours at row %d, column %d" % (row, column))

    def leave(self, key="esc"):
        """Presses the key that ends a feature and waits for the clean desktop."""
        self.s.send(key, pause=0.02)
        self.expect(lambda: on_clean_desktop(self.s), "the desktop did not come back")

    # Files

    def file_bytes(self, name):
        try:
            with open(os.path.join(self.path, name), "rb") as f:
                return f.read()
        except FileNotFoundError:
            return None

    def printout_size(self):
        data = self.file_bytes(PRINTOUT)
        return len(data) if data else 0

    def wait_printout(self, start, length=None, timeout=10.0):
        """The bytes added to VELTOOLS.PRN after offset `start`: `length` of them, or whatever has
        arrived once the file has stopped growing."""
        end = time.time() + timeout
        last, steady_since = None, time.time()
        while time.time() < end:
            self.s.pump(0.03)
            data = (self.file_bytes(PRINTOUT) or b"")[start:]
            if length is not None and len(data) >= length:
                return data
            if data != last:
                last, steady_since = data, time.time()
            elif length is None and data and time.time() - steady_since > 0.3:
                return data
        return last or b""
