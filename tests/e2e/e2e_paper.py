"""Printouts on today's paper with the real program: PDF.PRD keeps VELTOOLS.PDF beside
VELTOOLS.PRN, and a definition with PORT = PRINTER:queue hands each printout to lp as a PDF (a
stand-in lp on PATH keeps what it gets). The PDFs are read back with poppler-utils."""

import os
import random
import shutil
import signal
import stat
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import terminal_session  # noqa: E402
from e2e_hostile import HostileTestCase  # noqa: E402
from feature_session import ProgramTestCase  # noqa: E402

NPC_PROMPT = " Print This NPC «P»  Generate Another NPC «SPACEBAR»  Menu «ESC» "
HAVE_POPPLER = all(shutil.which(tool) for tool in ("pdftotext", "pdfinfo"))


def pdf_pages(path):
    out = subprocess.run(["pdfinfo", path], capture_output=True, text=True, check=True).stdout
    return int(next(line.split()[1] for line in out.splitlines() if line.startswith("Pages:")))


def pdf_text(path):
    # The pitch of the page's columns on A4: 7.2 points scaled into the 10 mm margins.
    return subprocess.run(["pdftotext", "-layout", "-fixed", "6.7323", path, "-"],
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


class EndSignalWhileDrawing(HostileTestCase):
    """An end signal, or the terminal going away, while the run's first PDF draws a long stream
    file: the program ends at once (it used to wait until the PDF was done), and the old PDF and
    the stream file, with the printout in it, stay whole."""

    PAGES = 1500
    OLD_PDF = b"%PDF- the PDF before"

    def setUp(self):
        super().setUp()
        rng = random.Random(1990)
        # Pages full of box-drawing characters that hardly join: seconds to draw.
        self.stream = bytes(rng.randrange(179, 224) for _ in range(self.PAGES * 66 * 80))
        self.write("VELTOOLS.PRN", self.stream)
        self.write("VELTOOLS.PDF", self.OLD_PDF)
        self.write("VELTOOLS.DAT", "PDF.PRD\r\nOFF\r\n")

    def print_npc_and_end(self, end):
        s = self.start()
        self.to_menu_bar()
        s.send("n", pause=0.05)
        self.assertTrue(s.wait_for("Generate"), s.text())
        s.send("g", pause=0.05)
        self.assertTrue(s.wait_until(lambda: NPC_PROMPT in s.row(25)), s.text())
        s.send("p", pause=0.0)
        prn = os.path.join(self.path, "VELTOOLS.PRN")
        deadline = time.time() + 10
        while os.path.getsize(prn) == len(self.stream) and time.time() < deadline:
            s.pump(0.01)
        s.pump(0.3)
        self.assertIsNone(s.exit_status)
        self.assertEqual(self.file_bytes("VELTOOLS.PDF"), self.OLD_PDF, "drawing was over already")
        signalled = time.time()
        status = end(s)
        took = time.time() - signalled
        self.assertLess(took, 1.0, "the program took %.2f s to end" % took)
        self.assertEqual(self.file_bytes("VELTOOLS.PDF"), self.OLD_PDF)
        stream = self.file_bytes("VELTOOLS.PRN")
        self.assertEqual(stream[:len(self.stream)], self.stream)
        # The reset codes with their line end, and the sheet's 25 rows of 80 and line ends.
        self.assertEqual(len(stream), len(self.stream) + 7 + 25 * 82)
        self.assertEqual([n for n in os.listdir(self.path) if n.startswith(".")], [])
        return status

    def file_bytes(self, name):
        with open(os.path.join(self.path, name), "rb") as f:
            return f.read()

    def test_sigterm_and_sigint(self):
        for number in (signal.SIGTERM, signal.SIGINT):
            with self.subTest(signal=number):
                def end(s):
                    os.kill(s.pid, number)
                    return s.wait_exit(timeout=5)
                self.assertEqual(self.print_npc_and_end(end), 128 + number)
                self.write("VELTOOLS.PRN", self.stream)

    def test_a_lost_terminal(self):
        def end(s):
            os.close(s.fd)
            deadline = time.time() + 5
            while time.time() < deadline:
                pid, raw = os.waitpid(s.pid, os.WNOHANG)
                if pid:
                    s.exit_status = os.waitstatus_to_exitcode(raw)
                    return s.exit_status
                time.sleep(0.01)
            return None
        self.assertEqual(self.print_npc_and_end(end), 128 + signal.SIGHUP)


if __name__ == "__main__":
    unittest.main()
