"""The journal and the clipboard of the real program: C on each result screen sends OSC 52, read
back from the pseudo-terminal and decoded, holding the journal's text of the shown result, and
shows a notice that any key closes, leaving the screen as it was; under tmux and GNU screen the
sequence is wrapped (and under tmux the notice names the options that let it through); /NOLOG
keeps no journal; --help, -h and --version answer and end."""

import base64
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from feature_session import ProgramTestCase  # noqa: E402
from terminal_session import TerminalSession  # noqa: E402

JOURNAL = "JOURNAL.MD"
OSC52 = re.compile(rb"\x1b\]52;c;([A-Za-z0-9+/=]*)\x07")

# The result screens: the keys that open one from the menu bar and the text that shows it.
SCREENS = [
    ("item", ("m", "s"), "Another of Same Item «SPACEBAR»"),
    ("npc", ("n", "g"), "Generate Another NPC «SPACEBAR»"),
    ("dragon", ("d", "g"), "Generate Another Dragon «SPACEBAR»"),
    ("dice", ("r", "6", "3", "enter"), "When finished, hit ESC"),
]

# C's notice: its window's top row from column 11, and its lines as they stand centred.
NOTICE_TOP = "┌┤ NOTICE! ├" + "─" * 47 + "┐"
SENT = "The result was sent to the terminal's clipboard."
IGNORED = "A terminal that does not take OSC 52 ignores it."
TMUX_LINES = ("Under tmux, let it through: set -g set-clipboard on",
              "or, for passthrough: set -g allow-passthrough on")
GO_ON = "Hit any key to continue"


def centred(text):
    """The column a line of the notice starts in."""
    return (80 - len(text)) // 2 + 1


def last_entry(journal):
    """The heading and the text of the journal's last entry."""
    entry = journal[journal.rindex("\n## ") + 1:] if "\n## " in journal else journal
    heading, _, rest = entry.partition("\n\n")
    assert rest.endswith("\n\n"), repr(rest[-20:])
    return heading, rest[:-1]


class ClipboardEndToEnd(ProgramTestCase):
    env = None
    KINDS = {"item": "Magic item", "npc": "NPC", "dragon": "Dragon", "dice": "Dice roll"}

    def journal(self):
        data = self.file_bytes(JOURNAL)
        return data.decode("utf-8") if data else ""

    def copy(self, keys, shown):
        """Opens the screen, presses C, checks the notice and that a key closes it over the
        screen as it was, and gives back the bytes the program sent for it."""
        s = self.s
        self.choose(keys[0], *keys[1:])
        self.expect(lambda: shown in s.text(), "the result screen did not come")
        s.settle()
        before = [(s.row(row), [s.colors(row, column) for column in range(1, 81)])
                  for row in range(1, 26)]
        mark = len(s.raw)
        s.send("c", pause=0.05)
        self.expect(lambda: OSC52.search(s.raw, mark) or b"\x1bP" in s.raw[mark:],
                    "no sequence after C")
        self.expect_text(10, 11, NOTICE_TOP)
        for row, line in enumerate((SENT, IGNORED, GO_ON), start=11):
            self.expect_text(row, centred(line), line)
        self.assertEqual(s.at(14, 11, 60), "└" + "─" * 58 + "┘")
        self.expect_colors(11, centred(SENT), (15, 4))
        sent = s.raw[mark:]
        s.send("x", pause=0.05)
        self.expect(lambda: s.row(10) == before[9][0], "the notice did not close")
        s.settle()
        for row in range(1, 26):
            self.assertEqual((s.row(row), [s.colors(row, column) for column in range(1, 81)]),
                             before[row - 1], "row %d as it was" % row)
        return sent

    def test_c_copies_the_journal_text_of_each_result_screen(self):
        for name, keys, shown in SCREENS:
            with self.subTest(screen=name):
                sent = self.copy(keys, shown)
                match = OSC52.search(sent)
                self.assertIsNotNone(match, sent[:80])
                copied = base64.b64decode(match.group(1)).decode("utf-8")
                heading, text = last_entry(self.journal())
                kind = " - " + self.KINDS[name]
                if name == "npc":
                    # The NPC's name follows its kind, and begins its summary.
                    self.assertRegex(heading, kind + r" - [A-Z][A-Za-z' -]+$")
                    npc_name = heading[heading.index(kind) + len(kind) + 3:]
                    self.assertTrue(text.startswith(npc_name + ", "), text[:60])
                else:
                    self.assertTrue(heading.endswith(kind), heading)
                self.assertRegex(heading, r"^## \w{3} \d{4}-\d\d-\d\d \d\d:\d\d:\d\d - ")
                self.assertEqual(copied, text)
                if name in ("npc", "dragon"):
                    rows = text.split("```text\n")[1].split("\n```")[0].split("\n")
                    self.assertEqual(len(rows), 25)
                    for row in range(1, 25):
                        self.assertEqual(rows[row - 1], self.s.row(row), "sheet row %d" % row)
                self.leave("esc" if name != "dice" else "x")

    def test_c_on_the_item_screen_keeps_the_item(self):
        s = self.s
        sent = self.copy(("m", "r"), "Another of Same Item «SPACEBAR»")
        item = s.at(11, 8, 66).rstrip()
        entries = self.journal().count("## ")
        s.send("c", pause=0.1)
        self.expect(lambda: SENT in s.text(), "no notice")
        s.send("x", pause=0.1)
        self.expect(lambda: SENT not in s.text(), "the notice did not close")
        s.settle()
        self.assertEqual(s.at(11, 8, 66).rstrip(), item)
        self.assertEqual(self.journal().count("## "), entries, "C makes no new item")
        self.assertEqual(base64.b64decode(OSC52.search(sent).group(1)).decode("utf-8"),
                         "Rings: " + item + "\n")
        self.leave()


class TmuxClipboardEndToEnd(ProgramTestCase):
    env = {"TMUX": "/tmp/tmux-0/default,1,0"}

    def test_under_tmux_the_sequence_is_passed_through_then_sent_plainly(self):
        s = self.s
        self.choose("m", "s")
        self.expect(lambda: "Another of Same Item" in s.text(), "no item")
        s.settle()
        mark = len(s.raw)
        s.send("c", pause=0.1)
        self.expect(lambda: OSC52.search(s.raw, mark), "no sequence after C")
        sent = s.raw[mark:]
        wrapped = re.search(rb"\x1bPtmux;\x1b\x1b\]52;c;([A-Za-z0-9+/=]*)\x07\x1b\\", sent)
        self.assertIsNotNone(wrapped, sent[:120])
        plain = OSC52.search(sent, wrapped.end())
        self.assertIsNotNone(plain)
        self.assertEqual(plain.group(1), wrapped.group(1))
        _, text = last_entry(self.file_bytes(JOURNAL).decode("utf-8"))
        self.assertEqual(base64.b64decode(wrapped.group(1)).decode("utf-8"), text)
        # The notice names the tmux options, one line each below the first.
        for row, line in enumerate((SENT,) + TMUX_LINES + (GO_ON,), start=11):
            self.expect_text(row, centred(line), line)
        self.assertEqual(s.at(15, 11, 1) + s.at(15, 70, 1), "└┘")
        # The emulator here is no tmux: it shows the passed-through string instead of taking it,
        # so the screen it keeps is no longer the program's. The class's program ends here.
        s.send("x", pause=0.05)
        s.send("esc", pause=0.05)


@unittest.skipUnless(shutil.which("tmux"), "tmux is not installed")
class RealTmuxEndToEnd(unittest.TestCase):
    """The program in a real tmux with set-clipboard on: C puts the text into tmux's buffer and
    the passed-through copy leaves nothing on the pane."""

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.tmux = ["tmux", "-S", os.path.join(self.folder.name, "socket"), "-f", "/dev/null"]
        binary = os.environ["VELTOOLS_BINARY"]
        subprocess.run(self.tmux + ["new-session", "-d", "-x", "80", "-y", "25", "-s", "t",
                                    "-c", self.folder.name, "env", "TERM=xterm-256color",
                                    "SDL_AUDIODRIVER=dummy", binary, "/Q"], check=True)
        subprocess.run(self.tmux + ["set", "-g", "set-clipboard", "on"], check=True)

    def tearDown(self):
        subprocess.run(self.tmux + ["kill-server"], capture_output=True)
        self.folder.cleanup()

    def pane(self):
        return subprocess.run(self.tmux + ["capture-pane", "-t", "t", "-p"], capture_output=True,
                              text=True).stdout

    def wait_for(self, text, timeout=10.0):
        end = time.time() + timeout
        while time.time() < end:
            if text in self.pane():
                return True
            time.sleep(0.05)
        self.fail("%r did not show:\n%s" % (text, self.pane()))

    def keys(self, *keys):
        for key in keys:
            subprocess.run(self.tmux + ["send-keys", "-t", "t", key], check=True)
            time.sleep(0.1)

    def test_c_fills_the_tmux_buffer_with_the_journal_text(self):
        self.wait_for("Hit any key to begin")
        self.keys("x")
        self.wait_for("Magic Items")
        self.keys("m", "s")
        self.wait_for("Another of Same Item")
        before = self.pane()
        self.keys("c")
        end = time.time() + 10
        buffer = ""
        while time.time() < end and not buffer:
            buffer = subprocess.run(self.tmux + ["show-buffer"], capture_output=True,
                                    text=True).stdout
            time.sleep(0.05)
        with open(os.path.join(self.folder.name, JOURNAL), encoding="utf-8") as f:
            _, text = last_entry(f.read())
        self.assertEqual(buffer, text)
        self.wait_for(TMUX_LINES[0])
        self.keys("x")
        end = time.time() + 10
        while time.time() < end and self.pane() != before:
            time.sleep(0.05)
        self.assertEqual(self.pane(), before,
                         "once the notice closes, the pane shows nothing of the sequence")


class ScreenClipboardEndToEnd(ProgramTestCase):
    env = {"STY": "1234.pts-0.host"}

    def test_under_screen_the_sequence_is_passed_through_in_pieces(self):
        s = self.s
        self.choose("n", "g")
        self.expect(lambda: "Generate Another NPC" in s.text(), "no NPC")
        s.settle()
        mark = len(s.raw)
        s.send("c", pause=0.2)
        self.expect(lambda: b"\x07\x1b\\" in s.raw[mark:], "no sequence after C")
        sent = s.raw[mark:]
        start = sent.index(b"\x1bP\x1b]52;c;")
        end = sent.index(b"\x07\x1b\\", start)
        pieces = sent[start + len(b"\x1bP\x1b]52;c;"):end].split(b"\x1b\\\x1bP")
        self.assertGreater(len(pieces), 1)
        self.assertTrue(all(len(piece) <= 76 for piece in pieces))
        _, text = last_entry(self.file_bytes(JOURNAL).decode("utf-8"))
        self.assertEqual(base64.b64decode(b"".join(pieces)).decode("utf-8"), text)
        self.expect(lambda: IGNORED in s.text(), "no notice, or one with the tmux options")
        s.send("x", pause=0.05)
        self.leave()


class NoLogEndToEnd(ProgramTestCase):
    args = ("/NOLOG",)

    def test_no_journal_is_kept(self):
        s = self.s
        self.choose("m", "s")
        self.expect(lambda: "Another of Same Item" in s.text(), "no item")
        s.send("space", pause=0.1)
        self.leave()
        self.assertIsNone(self.file_bytes(JOURNAL))


class ConventionalOptionsEndToEnd(unittest.TestCase):
    def run_program(self, *args):
        with tempfile.TemporaryDirectory() as folder:
            s = TerminalSession(args, cwd=folder)
            try:
                status = s.wait_exit(timeout=2.0)
                return status, s.raw.decode("utf-8", "replace")
            finally:
                s.close()

    def test_version_prints_the_version_and_ends(self):
        status, out = self.run_program("--version")
        self.assertEqual(status, 0)
        self.assertRegex(out, r"^veltools \d+\.\d+\.\d+\r\n$")

    def test_help_options_print_the_help_box_and_end_at_once(self):
        for option in ("--help", "-h"):
            with self.subTest(option=option):
                status, out = self.run_program(option)
                self.assertEqual(status, 0)
                self.assertIn("VEL Tools ■ Command Line Help Information", out)
                self.assertIn("/NOLOG", out)
                self.assertIn("/NONAMES", out)
                self.assertNotIn("Invalid command line parameter", out)


if __name__ == "__main__":
    unittest.main()
