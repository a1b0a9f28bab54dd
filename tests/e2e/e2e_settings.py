"""The Other menu of the real program: colour setup, printer setup, page eject and quit, with the
settings files they write and the next start that reads them."""

import os
import struct
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from feature_session import (CRLF, FRAME, HIGHLIGHT, INFO_WINDOW, MENU,  # noqa: E402
                             QUICK_LETTER, ProgramTestCase, on_clean_desktop)
from terminal_session import TerminalSession  # noqa: E402

DEFAULT_SCHEME = [9, 0, 15, 0, 0, 3, 14, 0, 14, 3, 15, 4]


class OtherMenuTestCase(ProgramTestCase):
    info_window = INFO_WINDOW  # the colours of information windows on this terminal
    cursor_control = True  # the terminal can hide and show the cursor

    def quit_program(self):
        s = self.s
        self.choose("o", "q")
        self.expect(lambda: "Really quit VELTOOLS (y/N) ?" in s.row(11), "no quit question")
        if self.info_window:
            self.expect_colors(11, 25, self.info_window)
        before = len(s.raw)
        s.send("y", pause=0.02)
        self.assertEqual(s.wait_exit(), 0)
        # The program leaves a cleared screen with the cursor shown (a terminal with an alternate
        # screen then shows what was there before the program started).
        self.assertTrue(all(s.row(r).strip() == "" for r in range(1, 26)), s.text())
        if self.cursor_control:
            self.assertIn(b"\x1b[?25h", s.raw[before:])

    def restart(self):
        type(self).start_program()
        self.s = self.session
        return self.s


class ColorSetupEndToEnd(OtherMenuTestCase):
    def open_changer(self):
        self.choose("o", "c")
        self.expect(lambda: " Color Changer " in self.s.row(4), "no colour changer")

    def test_saved_colours_repaint_the_desktop_and_are_used_at_the_next_start(self):
        s = self.s
        self.choose("o", "c")
        self.expect(lambda: "A small problem..." in s.row(12), "no notice for the missing file")
        self.assertIn("The file VELTOOLS.CLR which contains the color information", s.row(13))
        self.expect_colors(13, 40, INFO_WINDOW)
        s.send("x", pause=0.02)
        self.expect(lambda: " Color Changer " in s.row(4), "no colour changer")
        self.expect_text(5, 8, "Now changing the FOREGROUND of")
        self.expect_colors(5, 8, (14, 0))
        self.expect_colors(5, 25, (14, 1))
        self.expect_text(7, 11, "Normal Menu Items")
        self.expect_colors(7, 11, (11, 0))
        self.expect_text(6, 42, " Magic Items  NPCs  Dragons")
        self.expect_colors(6, 42, MENU)
        self.expect_colors(6, 43, QUICK_LETTER)
        self.expect_colors(12, 52, INFO_WINDOW)  # the model's "Longsword +1"

        # Normal menu items: foreground 0 -> 1, then background 3 -> 4, shown in the model.
        s.send("right", pause=0.02)
        self.expect(lambda: s.colors(6, 42) == (1, 3), "the model kept its colours")
        s.send("+", pause=0.02)
        self.expect_text(5, 25, "BACKGROUND")
        s.send("right", pause=0.02)
        self.expect(lambda: s.colors(6, 42) == (1, 4), "the model kept its background")
        self.assertIsNone(self.file_bytes("VELTOOLS.CLR"))
        self.leave("f2")
        saved = DEFAULT_SCHEME[:4] + [1, 4] + DEFAULT_SCHEME[6:]
        data = self.file_bytes("VELTOOLS.CLR")
        self.assertEqual(len(data), 24)
        self.assertEqual(list(struct.unpack("<12h", data)), saved)
        self.expect_colors(1, 1, (1, 4))  # the bar in the new colours
        self.expect_colors(2, 1, FRAME)

        # ESC puts back what was changed; the file stays as saved.
        self.open_changer()
        s.send("down", "right", pause=0.02)  # the highlight's foreground
        self.expect(lambda: s.colors(8, 43) == (15, 0), "the model's highlight kept its colour")
        self.leave("esc")
        self.expect_colors(1, 3, HIGHLIGHT)
        self.assertEqual(list(struct.unpack("<12h", self.file_bytes("VELTOOLS.CLR"))), saved)

        self.quit_program()
        self.restart()
        self.expect_colors(1, 1, (1, 4))
        self.expect_colors(1, 3, HIGHLIGHT)
        self.open_changer()  # the file is there now: no notice
        self.expect_colors(6, 42, (1, 4))
        self.leave("esc")


class MonochromeColorSetupEndToEnd(OtherMenuTestCase):
    env = {"TERM": "vt100"}  # a terminal without colours: a monochrome display
    info_window = None
    cursor_control = False

    def open_sets(self):
        self.choose("o", "c")
        self.expect(lambda: "Color Set 2" in self.s.row(7), "no colour set menu")

    def test_the_set_menu_writes_the_set_number(self):
        s = self.s
        self.open_sets()
        self.expect_text(6, 56, " Color Set 1")
        self.expect_text(7, 56, "►Color Set 2")
        self.assertEqual(s.at(5, 54, 1) + s.at(8, 69, 1), "┌┘")
        self.leave("esc")
        self.assertIsNone(self.file_bytes("VELTOOLS.MON"))
        self.open_sets()
        self.leave("1")
        self.assertEqual(self.file_bytes("VELTOOLS.MON"), b"\x01\x00")
        self.open_sets()
        self.expect_text(6, 56, "►Color Set 1")
        self.expect_text(7, 56, " Color Set 2")
        self.leave("esc")
        self.quit_program()  # this terminal has no alternate screen: the cleared one stays


class PrinterSetupEndToEnd(OtherMenuTestCase):
    DRIVERS = ["EPSON.PRD   ", "GENERIC.PRD ", "HPPCL.PRD   ", "PDF.PRD     ", "PRINTER.PRD ",
               "PROPRINT.PRD"]
    # The column of each entry's quick-access letter: the first letter not taken before it.
    QUICK_COLUMNS = [32, 32, 32, 32, 33, 34]
    EPSON_RESET = b"\x1b@\x1bt\x01"

    def open_quality_menu(self):
        self.choose("o", "p")
        self.expect_text(6, 42, "Set Print Quality")
        self.s.send("q", pause=0.02)
        self.expect(lambda: "Draft Quality" in self.s.row(8), "no quality menu")

    def test_quality_driver_eject_and_the_next_start(self):
        s = self.s
        self.choose("o", "p")
        self.expect_text(6, 42, "Set Print Quality")
        self.expect_text(7, 42, "Select Printer Driver")
        self.expect_colors(6, 42, HIGHLIGHT)
        self.expect_colors(7, 42, MENU)
        self.expect_colors(7, 57, QUICK_LETTER)
        s.send("q", pause=0.02)
        self.expect_text(8, 27, "►Draft Quality")
        self.expect_text(9, 27, " Near-Letter Quality")
        # Without a VELTOOLS.DAT the quality is written under an empty first line.
        self.leave("n")
        self.assertEqual(self.file_bytes("VELTOOLS.DAT"), b"\r\nON\r\n")

        # The driver list holds the definitions shipped in the program's data folder.
        self.choose("o", "p", "d")
        self.expect_text(8, 32, self.DRIVERS[0])
        for row, (name, quick) in enumerate(zip(self.DRIVERS, self.QUICK_COLUMNS), start=8):
            self.expect_text(row, 32, name)
            if row > 8:
                self.expect_colors(row, quick, QUICK_LETTER)
                self.expect_colors(row, quick + 1, MENU)
        self.leave("e")
        self.assertEqual(self.file_bytes("VELTOOLS.DAT"), b"EPSON.PRD   \r\nON\r\n")

        self.open_quality_menu()
        self.expect_text(9, 27, "►Near-Letter Quality")
        self.leave("esc")
        self.assertEqual(self.file_bytes("VELTOOLS.DAT"), b"EPSON.PRD   \r\nON\r\n")

        # Eject Page sends the form feed alone, without the reset codes.
        self.choose("o", "e")
        self.expect(lambda: on_clean_desktop(s), "the desktop did not come back")
        self.assertEqual(self.wait_printout(0, 3), b"\x0c\r\n")
        self.assertIn("Ejecting page from printer".encode(), s.raw)

        # The first item of the run: the reset codes, then at once the double rule. The "@" and
        # "t" of the codes print nothing and take no column, so the item's text follows on the
        # next line, with no empty line between.
        self.choose("m", "enter")
        self.expect(lambda: "Print This Item «P»" in s.row(21), "no item")
        s.send("p", pause=0.05)
        rule = self.EPSON_RESET + b"  " + b"\xcd" * 76 + CRLF + b"    "
        self.assertEqual(self.wait_printout(3, len(rule))[:len(rule)], rule)
        self.leave()

        # A record sheet in near-letter quality, with bold codes around its title.
        start = self.printout_size()
        self.choose("c", "s")
        self.expect_text(6, 32, "Number to print")
        s.send("1", "enter", pause=0.02)
        self.expect(lambda: "Hit any key when ready." in s.row(11), "no paper request")
        s.send("x", pause=0.02)
        data = self.wait_printout(start)
        self.assertTrue(data.startswith(b"\x1bx\x01" + b" " * 19 + b"\x1bEV E L"), data[:40])
        self.assertTrue(data.endswith(b"\x0c\r\n\x1bx\x00"), data[-20:])
        self.assertIn(b"       \xc9\xcd\xcd\xcd\xbb" + CRLF, data)
        self.expect(lambda: on_clean_desktop(s), "the desktop did not come back")

        # The next start loads the definition and rewrites VELTOOLS.DAT in draft quality.
        self.quit_program()
        s = self.restart()
        line1, line2, rest = self.file_bytes("VELTOOLS.DAT").split(CRLF)
        self.assertEqual((line1.strip(), line2, rest), (b"EPSON.PRD", b"OFF", b""))
        self.open_quality_menu()
        self.expect_text(8, 27, "►Draft Quality")
        self.leave("esc")
        start = self.printout_size()
        self.choose("m", "enter")
        self.expect(lambda: "Print This Item «P»" in s.row(21), "no item")
        s.send("p", pause=0.05)
        self.assertEqual(self.wait_printout(start, len(rule))[:len(rule)], rule)
        self.leave()


class MissingPrinterDefinitionEndToEnd(unittest.TestCase):
    def test_start_up_notice_then_the_generic_printer(self):
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "VELTOOLS.DAT"), "wb") as f:
                f.write(b"gone.prd\r\nOFF\r\n")
            s = TerminalSession(cwd=folder)
            self.addCleanup(s.close)
            self.assertTrue(s.wait_for("NOTICE!"), s.text())
            self.assertIn('The Printer Definition File "GONE.PRD"', s.row(11))
            self.assertIn("is not on disk.  Using default GENERIC.PRD.", s.row(12))
            self.assertIn("Hit any key to continue", s.row(13))
            self.assertEqual(s.colors(12, 30), (15, 0))
            s.send("x", pause=0.05)
            self.assertTrue(s.wait_for("Hit any key to begin"), s.text())
            self.assertNotIn("NOTICE!", s.text())
            s.send("x", pause=0.05)
            self.assertTrue(s.wait_until(lambda: on_clean_desktop(s)), s.text())


if __name__ == "__main__":
    unittest.main()
