"""Every menu item of the real program reached from the menu bar: its first screen, its colours,
what it prints into VELTOOLS.PRN, and the way back to the menu."""

import os
import re
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from feature_session import (CRLF, HIGHLIGHT, INFO_WINDOW, MENU, QUICK_LETTER,  # noqa: E402
                             ProgramTestCase)

HELP_SOURCE = os.path.join(os.path.dirname(__file__), "..", "..", "data", "help",
                           "veltools_help.txt")

# The printed frame of a printer without box-drawing characters.
PLAIN_FRAME = str.maketrans("╔╗╚╝╦╩╠╣║═", "++++++++|-")


def printed_lines(data):
    """Bytes of a printout as its lines, each without its CR LF."""
    assert data.endswith(CRLF), data[-40:]
    return data[:-2].split(CRLF)


class MagicItemsEndToEnd(ProgramTestCase):
    COMMANDS = "Print This Item «P»   Another of Same Item «SPACEBAR»   Menu «ESC»"
    # Item number and the key that chooses it. "Miscellaneous Wea^pons" shares P with "^Potions"
    # and, being the later item, takes it; Potions is the highlighted first item (Enter).
    ITEMS = [(1, "enter"), (2, "s"), (3, "r"), (4, "w"), (5, "m"), (6, "1"), (7, "2"), (8, "3"),
             (9, "4"), (10, "5"), (11, "a"), (12, "o"), (13, "p"), (14, "i")]

    def item_lines(self):
        """The lines of the item window as shown, when all of them are in view."""
        s = self.s
        s.settle()
        bottom = next(r for r in range(11, 23) if s.at(r, 6, 1) == "└")
        if bottom >= 20:
            return None
        return [s.at(r, 8, 66).rstrip() for r in range(11, bottom)]

    def test_every_item_shows_an_item_window_with_the_command_line(self):
        s = self.s
        for item, key in self.ITEMS:
            with self.subTest(item=item):
                self.choose("m", key)
                self.expect_text(21, 8, self.COMMANDS)
                self.assertEqual(s.at(10, 6, 2), "┌─")
                self.assertEqual(s.at(20, 6, 2), "┌─")
                self.assertNotEqual(s.at(11, 8, 20).strip(), "", "no item text")
                self.expect_colors(11, 8, INFO_WINDOW)
                self.expect_colors(21, 8, INFO_WINDOW)
                # The chosen item keeps the highlight bar in the pull-down (column 2 stays in
                # view beside the item window).
                self.expect_colors(2 + item, 2, HIGHLIGHT)
                other = 3 if item != 1 else 4
                self.expect_colors(other, 2, MENU)
                self.leave()

    def test_space_shows_another_item_and_p_prints_the_one_shown(self):
        s = self.s
        self.choose("m", "o")
        self.expect_text(21, 8, self.COMMANDS)
        lines = self.item_lines()
        while lines is None:  # a sword of nine or ten lines hides its last ones: take another
            s.send("space", pause=0.1)
            self.expect_text(21, 8, self.COMMANDS)
            lines = self.item_lines()
        start = self.printout_size()
        expected = b"  " + b"-" * 76 + CRLF
        expected += b"".join(b"    " + line.strip().encode("cp437") + CRLF for line in lines)
        expected += CRLF
        s.send("p", pause=0.05)
        # The generic printer has no reset codes, so the first printout starts with the rule. A
        # line that breaks at a double blank ends in a blank, which the screen cannot show.
        printed = re.sub(b" +\r\n", b"\r\n", self.wait_printout(start))
        self.assertEqual(printed, expected)
        self.expect_text(21, 8, self.COMMANDS)
        self.leave()


class DragonsEndToEnd(ProgramTestCase):
    PROMPT = " Print This Dragon «P»  Generate Another Dragon «SPACEBAR»  Menu «ESC» "

    def reset_presets(self):
        self.choose("d", "h")
        self.expect_text(6, 32, "Enter hit dice")
        self.s.send("0", "enter", pause=0.02)
        self.expect(lambda: "Enter hit dice" not in self.s.text(), "hit dice not taken")
        self.choose("d", "a")
        self.expect_text(15, 32, "Random")
        self.s.send("r", pause=0.02)

    def test_presets_show_in_the_menu_and_on_every_dragon(self):
        s = self.s
        self.addCleanup(self.reset_presets)
        self.choose("d", "h")
        self.expect_text(6, 32, "Enter hit dice (=<15, 0 for random): ")
        self.expect_colors(6, 32, MENU)
        s.send("16", "enter", pause=0.05)  # above 15: the field asks again
        self.expect_text(6, 69, "  ")
        s.send("12", "enter", pause=0.02)
        self.expect(lambda: "Enter hit dice" not in s.text(), "12 was not taken")
        self.choose("d", "a")
        names = ["Lawful Evil", "Lawful Neutral", "Lawful Good", "Neutral Evil", "Neutral",
                 "Neutral Good", "Chaotic Evil", "Chaotic Neutral", "Chaotic Good", "Random"]
        for row, name in enumerate(names, start=6):
            self.expect_text(row, 32, name)
        self.expect_colors(6, 32, HIGHLIGHT)
        self.expect_colors(7, 32, MENU)
        s.send("o", pause=0.02)  # Cha^otic Good
        self.expect(lambda: "Chaotic Neutral" not in s.text(), "the alignment menu stayed")
        s.send("d", pause=0.02)
        self.expect(lambda: "│ Hit Dice  (12)" in s.row(3), "hit dice not in the menu")
        self.assertIn("│ Alignment (Chaotic Good) │", s.row(4))
        s.send("g", pause=0.02)
        self.expect_text(25, 5, self.PROMPT)
        self.assertEqual(s.row(1), "╔" + "═" * 9 + "╦" + "═" * 21 + "╦" + "═" * 46 + "╗")
        self.assertEqual(s.row(7), "╠" + "═" * 9 + "╩" + "═" * 21 + "╩" + "═" * 9 + "╦"
                         + "═" * 36 + "╣")
        self.assertEqual(s.at(5, 34, 16), " Hit Dice   : 12")
        self.assertEqual(s.at(6, 12, 16), " Alignment : C/G")
        self.expect_colors(5, 34, INFO_WINDOW)
        self.expect_colors(25, 5, MENU)
        self.expect_colors(25, 1, INFO_WINDOW)

        # P prints the dragon on the screen, framed for the generic printer, then shows another.
        s.settle()
        sheet = [s.row(r) for r in range(1, 25)] + ["╚" + "═" * 78 + "╝"]
        start = self.printout_size()
        expected = (CRLF if start == 0 else b"")  # the run's first printout: the empty reset line
        expected += b"".join(row.translate(PLAIN_FRAME).encode("cp437") + CRLF for row in sheet)
        expected += CRLF
        s.send("p", pause=0.05)
        self.assertEqual(self.wait_printout(start, len(expected)), expected)
        self.expect_text(25, 5, self.PROMPT)
        s.send("space", pause=0.05)
        self.expect_text(25, 5, self.PROMPT)
        s.settle()
        self.assertEqual(s.at(5, 34, 16), " Hit Dice   : 12")
        self.assertEqual(s.at(6, 12, 16), " Alignment : C/G")
        self.leave()


class NpcsEndToEnd(ProgramTestCase):
    PROMPT = " Print This NPC «P»  Generate Another NPC «SPACEBAR»  Menu «ESC» "

    def reset_choices(self):
        for key in ("c", "r", "a"):
            self.choose("n", key)
            self.expect(lambda: "Random" in self.s.text(), "no list")
            self.leave("r")
        self.choose("n", "l")
        self.expect_text(8, 26, "Enter experience level")
        self.s.send("0", "enter", pause=0.02)

    def test_fixed_choices_show_in_the_menu_and_on_the_sheet(self):
        s = self.s
        self.addCleanup(self.reset_choices)
        self.choose("n", "c")
        classes = ["Cleric", "Druid", "Fighter", "Ranger", "Paladin", "Magic-User", "Illusionist",
                   "Thief", "Monk", "Assassin", "Random"]
        for row, name in enumerate(classes, start=7):
            self.expect_text(row, 26, name)
        self.expect_colors(7, 26, HIGHLIGHT)
        self.expect_colors(8, 26, QUICK_LETTER)
        self.leave("d")

        # A druid's level goes up to 14.
        self.choose("n", "l")
        self.expect_text(8, 26, "Enter experience level (=<14, 0 for random): ")
        self.expect_colors(8, 26, MENU)
        s.send("15", "enter", pause=0.05)
        self.expect_text(8, 71, "  ")
        s.send("5", "enter", pause=0.02)
        self.expect(lambda: "Enter experience level" not in s.text(), "5 was not taken")

        self.choose("n", "r")
        races = ["Dwarf", "Elf", "Gnome", "Half-Elf", "Halfling", "Half-Orc", "Human", "Random"]
        for row, name in enumerate(races, start=7):
            self.expect_text(row, 26, name)
        self.leave("u")

        self.choose("n", "a")
        alignments = ["Lawful Evil", "Lawful Neutral", "Lawful Good", "Neutral Evil", "Neutral",
                      "Neutral Good", "Chaotic Evil", "Chaotic Neutral", "Chaotic Good", "Random"]
        for row, name in enumerate(alignments, start=7):
            self.expect_text(row, 26, name)
        self.leave("e")

        s.send("n", pause=0.02)
        self.expect(lambda: "│ Class     (Druid)" in s.row(3), "the class is not in the menu")
        for row, label in enumerate(["Level     (5)", "Race      (Human)", "Alignment (Neutral)",
                                     "Generate"], start=4):
            self.assertIn("│ " + label, s.row(row))
        s.send("g", pause=0.02)
        self.expect(lambda: self.PROMPT in s.row(25), "no NPC sheet")
        s.settle()
        # The NPC's name stands centred in the top line, between blanks.
        top = s.row(1)
        self.assertRegex(top, r"^╔═{12}╦═+ [A-Z][A-Za-z' -]+ ═+╗$")
        name = top.strip("╔╦═╗").strip()
        start = top.index(" " + name + " ")
        self.assertEqual(start, (80 - len(name) - 2) // 2, top)
        self.assertEqual(s.row(8), "╠" + "═" * 12 + "╩" + "═" * 12 + "╦" + "═" * 23 + "╦"
                         + "═" * 28 + "╣")
        self.assertEqual(s.at(9, 3, 24), "Class: Druid            ")
        self.assertEqual(s.at(10, 3, 12), "Race : Human")
        self.assertEqual(s.at(11, 3, 14), "Align: Neutral")
        self.assertEqual(s.at(12, 3, 8), "Level: 5")
        for row, label in enumerate(["Possessions   :", "Gen Appearance:", "Apparent Age  :",
                                     "Sanity        :"], start=15):
            self.assertEqual(s.at(row, 3, len(label)), label)
        self.expect_colors(9, 3, INFO_WINDOW)
        prompt_column = s.row(25).index(self.PROMPT) + 1
        self.expect_colors(25, prompt_column, MENU)

        # P prints 25 rows of 80 characters framed for the generic printer.
        start = self.printout_size()
        reset = CRLF if start == 0 else b""
        s.send("p", pause=0.05)
        data = self.wait_printout(start, len(reset) + 25 * 82)
        self.assertTrue(data.startswith(reset))
        rows = printed_lines(data[len(reset):])
        self.assertEqual(len(rows), 25)
        self.assertTrue(all(len(row) == 80 for row in rows), rows)
        # The printout's first row holds the name shown, in the printer's frame.
        plain_top = top.replace("╔", "+").replace("╦", "+").replace("═", "-").replace("╗", "+")
        self.assertEqual(rows[0], plain_top.encode())
        self.assertEqual(rows[8][:26], b"| Class: Druid            ")
        self.assertEqual(rows[24], b"+" + b"-" * 78 + b"+")
        self.expect(lambda: self.PROMPT in s.row(25), "no NPC sheet after printing")
        self.leave()


class NoNamesEndToEnd(ProgramTestCase):
    args = ("/NONAMES",)

    def test_the_sheet_has_its_plain_top_line(self):
        s = self.s
        self.choose("n", "g")
        self.expect(lambda: NpcsEndToEnd.PROMPT in s.row(25), "no NPC sheet")
        s.settle()
        self.assertEqual(s.row(1), "╔" + "═" * 12 + "╦" + "═" * 65 + "╗")
        self.leave()


class NameListEndToEnd(ProgramTestCase):
    @classmethod
    def prepare_folder(cls, path):
        with open(os.path.join(path, "names.txt"), "w") as f:
            f.write("# Dwarf male\nBorrik\n# Dwarf uncles\nThrain\n")

    def test_a_malformed_name_list_is_reported_once(self):
        s = self.s
        self.choose("n", "g")
        self.expect(lambda: "Minor problem" in s.text(), "no window for the name list")
        self.assertIn('names.txt, line 3: "uncles" is not a list;', s.text())
        s.send("x", pause=0.05)
        self.expect(lambda: NpcsEndToEnd.PROMPT in s.row(25), "no NPC sheet after the window")
        self.leave()
        self.choose("n", "g")
        self.expect(lambda: NpcsEndToEnd.PROMPT in s.row(25), "no NPC sheet")
        s.settle()
        self.assertNotIn("Minor problem", s.text())
        self.leave()


class RollDiceEndToEnd(ProgramTestCase):
    # Item, key and sides. The quick letters of "d1^0" and "d^12" are 0 and 1.
    DICE = [(1, "4", 4), (2, "6", 6), (3, "8", 8), (4, "0", 10), (5, "1", 12), (6, "2", 20),
            (7, "%", 100)]

    def roll_values(self, first_row, count, first_roll):
        values = []
        for i in range(count):
            text = self.s.at(first_row + i, 7, 15)
            match = re.fullmatch(r"Roll (\d+): (-?\d+) *", text)
            self.assertIsNotNone(match, text)
            self.assertEqual(int(match.group(1)), first_roll + i)
            values.append(int(match.group(2)))
        return values

    def test_standard_dice_list_three_rolls(self):
        s = self.s
        for item, key, sides in self.DICE:
            with self.subTest(sides=sides):
                self.choose("r", key)
                self.expect_text(11, 34, "Number of rolls:")
                self.assertEqual(s.at(10, 32, 1), "┌")
                self.expect_colors(11, 34, MENU)
                s.send("3", pause=0.02)
                self.expect_text(11, 51, "3")
                self.expect_colors(11, 51, INFO_WINDOW)
                s.send("enter", pause=0.02)
                self.expect_text(7, 24, "When finished, hit ESC")
                self.assertEqual(s.at(4, 5, 1) + s.at(6, 22, 1) + s.at(8, 22, 1), "┌├┴")
                values = self.roll_values(5, 3, 1)
                self.assertTrue(all(1 <= v <= sides for v in values), values)
                self.expect_colors(5, 7, INFO_WINDOW)
                self.leave("x")

    def test_notation_typed_explained_printed_and_its_odds(self):
        s = self.s
        self.choose("r", "n")
        self.expect_text(11, 8, "Dice:")
        self.expect_colors(11, 8, MENU)
        s.send("4d6kq3", "enter", pause=0.05)
        self.expect_text(13, 8, "unknown modifier 'q' at column 5")
        self.assertEqual(s.at(12, 18, 1), "^")
        s.send("backspace", "backspace", "h3", "enter", pause=0.05)
        self.expect(lambda: re.match(r"4d6kh3: \[", s.at(11, 8, 9)), "no explained roll")
        line = s.at(11, 8, 66).rstrip()
        match = re.fullmatch(r"4d6kh3: \[(.*)\] = (\d+)", line)
        self.assertIsNotNone(match, line)
        dice = match.group(1).split(", ")
        self.assertEqual(len(dice), 4)
        kept = [int(d) for d in dice if not d.startswith("(")]
        self.assertEqual(len(kept), 3, dice)
        self.assertEqual(sum(kept), int(match.group(2)))
        self.expect_text(21, 9, "Print «P»  Copy «C»  Odds «O»  Roll Again «SPACEBAR»  Menu «ESC»")
        start = self.printout_size()
        s.send("p", pause=0.05)
        printed = printed_lines(self.wait_printout(start))
        self.assertEqual(printed[-2:], [("    " + line).encode("ascii"), b""])
        s.send("o", pause=0.05)
        self.expect_text(4, 8, "Odds of 4d6kh3")
        self.expect_text(5, 8, "Exact odds over 1296 equally likely outcomes.")
        self.assertIn("Mean 12.2446", s.row(20))
        self.assertIn("█", s.text())
        s.send("esc", pause=0.05)
        self.expect_text(11, 8, line)
        s.send(" ", pause=0.05)  # rolls again: a second entry in the journal
        self.expect(lambda: (self.file_bytes("JOURNAL.MD") or b"").count(b"`4d6kh3`") >= 2,
                    "the second roll is not in the journal")
        self.leave()
        journal = (self.file_bytes("JOURNAL.MD") or b"").decode("utf-8")
        self.assertIn("- Roll: `" + line + "`", journal)
        self.assertGreaterEqual(journal.count("- Notation: `4d6kh3`"), 2)
        # The notation is recalled with Up the next time.
        self.choose("r", "n")
        self.expect_text(11, 8, "Dice:")
        s.send("up", pause=0.05)
        self.expect_text(11, 14, "4d6kh3")
        self.leave()

    def test_special_die_with_a_scrolling_list(self):
        s = self.s
        self.choose("r", "s")
        self.expect_text(9, 34, "Lowest value on die:")
        s.send("3", "enter", pause=0.02)
        self.expect_text(10, 34, "Highest value on die (=>4):")
        s.send("3", "enter", pause=0.3)  # not above the lowest: asked again
        self.assertNotIn("Number of rolls:", s.text())
        s.send("6", "enter", pause=0.02)
        self.expect_text(11, 34, "Number of rolls:")
        s.send("257", "enter", pause=0.3)  # more than 256: asked again
        self.assertNotIn("Roll 1:", s.text())
        s.send("40", "enter", pause=0.02)
        self.expect_text(21, 24, "To navigate, use ↑ ↓ → ← PgUp PgDn Home End ESC")
        self.assertTrue(all(3 <= v <= 6 for v in self.roll_values(5, 17, 1)))
        s.send("pgdn", pause=0.02)
        self.expect_text(5, 7, "Roll 17:")
        self.roll_values(5, 17, 17)
        s.send("end", pause=0.02)
        self.expect_text(5, 7, "Roll 24:")
        self.assertTrue(all(3 <= v <= 6 for v in self.roll_values(5, 17, 24)))
        s.send("home", pause=0.02)
        self.expect_text(5, 7, "Roll 1: ")
        s.send("down", pause=0.02)
        self.expect_text(5, 7, "Roll 2: ")
        self.leave()


class CharacterSheetsEndToEnd(ProgramTestCase):
    TITLE = b" " * 19 + b"V E L   C H A R A C T E R   R E C O R D"
    PAPER = "Set printer to top of page.  Hit any key when ready."

    def print_sheets(self, item_key, count):
        s = self.s
        self.choose("c", item_key)
        self.expect_text(6, 32, "Number to print (<=99, 0 to quit):")
        self.expect_colors(6, 32, MENU)
        s.send(str(count), pause=0.02)
        self.expect_text(6, 67, str(count))
        self.expect_colors(6, 67, INFO_WINDOW)
        start = self.printout_size()
        s.send("enter", pause=0.02)
        self.expect(lambda: self.PAPER in s.row(11), "no paper request")
        self.expect_colors(11, 30, INFO_WINDOW)
        s.send("x", pause=0.02)
        self.expect(lambda: self.PAPER not in s.row(11), "the paper request stayed")
        reset = CRLF if start == 0 else b""
        data = self.wait_printout(start)
        self.assertTrue(data.startswith(reset))
        sheets = data[len(reset):].split(b"\x0c" + CRLF)
        self.assertEqual(sheets[-1], b"")
        self.assertEqual(len(sheets) - 1, count)
        for sheet in sheets[:-1]:
            lines = printed_lines(sheet)
            self.assertEqual(len(lines), 58)
            self.assertEqual(lines[0], self.TITLE)
            self.assertEqual(lines[3], b"  Character's Name: " + b"_" * 42)
            self.assertEqual(lines[9], b"       +---+")
            self.assertEqual(lines[57][:3], b"  +")
        self.expect(lambda: "Number to print" not in s.text(), "the sheets window stayed")
        return sheets[0]

    def test_simple_and_detailed_sheets(self):
        lines = printed_lines(self.print_sheets("s", 1))
        self.assertEqual(lines[10], b"  STR  |   |   Class: " + b"_" * 57)
        self.assertEqual(lines[35][:24], b"  +- Possessions/Money -")
        lines = printed_lines(self.print_sheets("d", 2))
        self.assertEqual(lines[10][:28], b"  STR  |   |   +Hit/+Dam ___")
        self.assertEqual(lines[23][55:], b"+-- Proficiencies: --+")

    def test_no_sheets_for_zero_or_escape(self):
        s = self.s
        start = self.printout_size()
        for keys in (["0", "enter"], ["esc"]):
            with self.subTest(keys=keys):
                self.choose("c", "s")
                self.expect_text(6, 32, "Number to print")
                s.send(*keys, pause=0.02)
                self.expect(lambda: "Number to print" not in s.text(), "the window stayed")
                self.assertNotIn(self.PAPER, s.text())
                self.assertEqual(self.printout_size(), start)


class TablesEndToEnd(ProgramTestCase):
    """Roll Dice, Tables: a table file of the folder listed before the shipped pack, rolled,
    printed, explained and kept in the journal."""

    COMMANDS = "Print «P»  Another «SPACEBAR»  Explain «E»  Copy «C»  List «ESC»"

    @classmethod
    def prepare_folder(cls, path):
        os.mkdir(os.path.join(path, "TABLES"))
        with open(os.path.join(path, "TABLES", "inn.md"), "w", encoding="utf-8") as f:
            f.write("# The Inn\n\n## Beast\n\n- Boar, a beast of [Colour] bristles\n\n"
                    "## Colour\n\n- grey\n")
        # A home folder of its own: no tables of the user's own data are read.
        cls.env = {"HOME": path}

    def test_a_table_is_listed_rolled_printed_explained_and_kept(self):
        s = self.s
        self.choose("r", "t")
        self.expect(lambda: "┤ Tables ├" in s.row(6), "no list of tables")
        self.assertEqual(s.at(7, 22, 30), "The Inn                 Beast ")
        self.expect_colors(7, 22, HIGHLIGHT)
        # The shipped pack follows.
        self.assertEqual(s.at(9, 22, 33), "Roadside                Encounter")
        self.expect_colors(9, 22, MENU)
        s.send("enter", pause=0.02)
        self.expect_text(21, 9, self.COMMANDS)
        self.assertEqual(s.at(11, 8, 32), "Boar, a beast of grey bristles  ")
        self.expect_colors(11, 8, INFO_WINDOW)
        start = self.printout_size()
        s.send("p", pause=0.02)
        printed = printed_lines(self.wait_printout(start))
        self.assertEqual(printed[-2:], [b"    Boar, a beast of grey bristles", b""])
        s.send("e", pause=0.02)
        self.expect(lambda: "┤ Explanation ├" in s.row(2), "no explanation")
        self.assertEqual(s.at(3, 8, 26), "Beast: d1: [1] = 1 -> row ")
        self.assertEqual(s.at(4, 8, 28), "  Colour: d1: [1] = 1 -> row")
        s.send("esc", pause=0.02)
        self.expect_text(21, 9, self.COMMANDS)
        s.send("esc", pause=0.02)
        self.expect(lambda: "┤ Tables ├" in s.row(6), "not back on the list")
        self.leave()
        journal = self.file_bytes("JOURNAL.MD").decode("utf-8")
        self.assertIn("- Table\n\nThe Inn: Beast\n\nBoar, a beast of grey bristles\n\n```text\n"
                      "Beast: d1: [1] = 1 -> row 1 of 1\n  Colour: d1: [1] = 1 -> row 1 of 1\n```\n",
                      journal)


class HelpEndToEnd(ProgramTestCase):
    # Topic, the keys that choose it, and the name in its window title. "Printer ^Driver" takes D
    # from "^Dragons", which is reached with the arrow keys.
    TOPICS = [(1, ["m"], "Magic Items"), (2, ["n"], "NPCs"), (3, ["down", "down", "enter"], "Dragons"),
              (4, ["r"], "Roll Dice"), (5, ["c"], "Character Sheets"), (6, ["o"], "Color Setup"),
              (7, ["p"], "Printer Quality"), (8, ["d"], "Printer Driver"), (9, ["e"], "Eject a Page"),
              (10, ["u"], "Using the Menu"), (11, ["q"], "Quitting"), (12, ["a"], "About VELTOOLS"),
              (13, ["j"], "Journal and Clipboard"), (14, ["f"], "PDF and System Printer"),
              (15, ["s"], "NPC Names"), (16, ["i"], "Dice Notation"),
              (17, ["t"], "Tables")]

    @staticmethod
    def topic_texts():
        """Each topic's paragraph from the source of VELTOOLS.HLP."""
        texts, current = {}, None
        with open(HELP_SOURCE, encoding="ascii") as f:
            for line in f:
                line = line.rstrip("\n")
                heading = re.fullmatch(r"\[(\d+) .*\]", line)
                if heading:
                    current = int(heading.group(1))
                    texts[current] = []
                elif current and line.strip() and not line.startswith(";"):
                    texts[current].append(line.strip())
        return {topic: " ".join(words) for topic, words in texts.items()}

    def test_every_topic_shows_its_text(self):
        s = self.s
        texts = self.topic_texts()
        for topic, keys, name in self.TOPICS:
            with self.subTest(topic=topic):
                self.choose("h", *keys)
                self.expect(lambda: " Return to VELTOOLS ■ Hit any key " in s.row(22), "no help")
                self.assertIn("┤ Help on %s ├" % name, s.row(4))
                self.assertEqual(s.at(4, 10, 1) + s.at(22, 70, 1), "┌┘")
                first_line = s.at(6, 13, 54).rstrip()
                self.assertGreater(len(first_line), 20)
                self.assertTrue(texts[topic].startswith(first_line), first_line)
                self.expect_colors(6, 13, INFO_WINDOW)
                self.expect_colors(4, 10, INFO_WINDOW)
                self.leave("x")


if __name__ == "__main__":
    unittest.main()
