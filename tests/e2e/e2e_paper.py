"""Printouts on today's paper with the real program: PDF.PRD keeps VELTOOLS.PDF beside
VELTOOLS.PRN, and a definition with PORT = PRINTER:queue hands each printout to lp as a PDF (a
stand-in lp on PATH keeps what it gets). The PDFs are read back with poppler-utils."""

import os
import shutil
import stat
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import terminal_session  # noqa: E402
from feature_session import ProgramTestCase  # noqa: E402

NPC_PROMPT = " Print This NPC «P»  Generate Another NPC «SPACEBAR»  Menu «ESC» "
HAVE_POPPLER = all(shutil.which(tool) for tool in ("pdftotext", "pdfinfo"))


def pdf_pages(path):
    out = subprocess.run(["pdfinfo", path], capture_output=True, text=True, check=True).stdout
    return int(next(line.split()[1] for line in out.splitlines() if line.startswith("Pages:")))


def pdf_text(path):
    return subprocess.run(["pdftotext", "-layout", "-fixed", "7.2", path, "-"],
                          capture_output=True, text=True, check=True).stdout


class PaperTestCase(ProgramTestCase):
    def wait_file(self, name, condition, timeout=10.0):
        """Waits until the file exists and `condition` holds for its path."""
        path = os.path.join(self.path, name)
        end = time.time() + timeout
        while time.time() < end:
            self.s.pump(0.05)
            if os.path.exists(path) and condition(path):
                return path
        self.fail("%s did not come:\n%s" % (name, self.s.text()))

    def print_npc_sheets(self, count):
        """Generates an NPC, prints it `count` times and returns the sheet's class line."""
        s = self.s
        self.choose("n", "g")
        self.expect(lambda: NPC_PROMPT in s.row(25), "no NPC sheet")
        s.settle()
        class_line = s.at(9, 3, 24).rstrip()
        for _ in range(count):
            s.send("p", pause=0.3)
        self.leave()
        return class_line


@unittest.skipUnless(HAVE_POPPLER, "poppler-utils is not installed")
class PdfDefinitionEndToEnd(PaperTestCase):
    @classmethod
    def prepare_folder(cls, path):
        with open(os.path.join(path, "VELTOOLS.DAT"), "wb") as f:
            f.write(b"PDF.PRD\r\nOFF\r\n")

    def test_every_printout_shows_in_the_pdf_beside_the_stream(self):
        class_line = self.print_npc_sheets(3)
        pdf = self.wait_file("VELTOOLS.PDF", lambda p: pdf_pages(p) == 2)
        text = pdf_text(pdf)
        self.assertEqual(text.count(class_line), 3, text)
        self.assertEqual(text.count("╔════════════╦"), 3, text)
        # The stream file holds the printouts as for any printer: the reset codes once.
        stream = self.file_bytes("VELTOOLS.PRN")
        self.assertTrue(stream.startswith(b"\x1b@\x1bt\x01\r\n\xc9"), stream[:20])
        self.assertEqual(stream.count(b"\x1b@"), 1)
        leftovers = [name for name in os.listdir(self.path) if name.startswith(".")]
        self.assertEqual(leftovers, [], "a temporary file was left")


@unittest.skipUnless(HAVE_POPPLER, "poppler-utils is not installed")
class SystemPrinterEndToEnd(PaperTestCase):
    bin_folder = None

    @classmethod
    def prepare_folder(cls, path):
        with open(os.path.join(path, "OFFICE.PRD"), "wb") as f:
            f.write(b"XASCII = ON\r\nPORT = PRINTER:desk\r\n")
        with open(os.path.join(path, "VELTOOLS.DAT"), "wb") as f:
            f.write(b"OFFICE.PRD\r\nOFF\r\n")
        cls.bin_folder = os.path.join(path, "bin")
        os.mkdir(cls.bin_folder)
        lp = os.path.join(cls.bin_folder, "lp")
        with open(lp, "w") as f:
            f.write("#!/bin/sh\n"
                    "n=$(ls '%s' | grep -c 'args$')\n"
                    "printf '%%s\\n' \"$@\" > \"%s/job$n.args\"\n"
                    "cat > \"%s/job$n.pdf\"\n" % (path, path, path))
        os.chmod(lp, os.stat(lp).st_mode | stat.S_IXUSR)
        cls.env = dict(os.environ, PATH=cls.bin_folder + os.pathsep + os.environ["PATH"])

    def test_each_printout_is_one_pdf_job_on_the_queue(self):
        class_line = self.print_npc_sheets(2)
        second = self.wait_file("job1.args", lambda p: os.path.getsize(p) > 0)
        with open(second) as f:
            self.assertEqual(f.read(), "-d\ndesk\n-t\nVEL Tools\n")
        pdf = self.wait_file("job1.pdf", lambda p: pdf_pages(p) == 1)
        self.assertIn(class_line, pdf_text(pdf))
        self.assertIsNone(self.file_bytes("VELTOOLS.PRN"), "nothing goes to the stream file")


if __name__ == "__main__":
    unittest.main()
