"""velgen's PDFs from outside: a FIFO, a device and standard output take the PDF as a stream and
are never replaced, a PDF made from a private stream file is private, a pipe that closes early
still gets its PDF finished before velgen ends as a closed pipe ends, and an end signal while a
large PDF is written leaves no temporary file. Devices and FIFOs are made in a scratch folder,
never the system's. Every case is bounded in time."""

import os
import shutil
import signal
import stat
import subprocess
import tempfile
import time
import unittest

VELGEN = os.path.join(os.path.dirname(os.environ.get("VELTOOLS_BINARY", "")), "velgen")
HAVE_POPPLER = shutil.which("pdfinfo") is not None


def pdf_pages(path):
    out = subprocess.run(["pdfinfo", path], capture_output=True, text=True, check=True).stdout
    return int(next(line.split()[1] for line in out.splitlines() if line.startswith("Pages:")))


@unittest.skipUnless(os.access(VELGEN, os.X_OK), "velgen is not built")
class VelgenPdfTestCase(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.path = self.folder.name

    def tearDown(self):
        self.folder.cleanup()

    def velgen(self, *args, **kwargs):
        return subprocess.run([VELGEN, *args], cwd=self.path, capture_output=True, timeout=60,
                              **kwargs)

    def hidden(self):
        return [name for name in os.listdir(self.path) if name.startswith(".")]


class PdfDestinations(VelgenPdfTestCase):
    def test_a_fifo_takes_the_pdf_and_stays_a_fifo(self):
        fifo = os.path.join(self.path, "sheets.fifo")
        os.mkfifo(fifo)
        # A reader that is there (one sheet's PDF fits in the pipe), read once velgen is done.
        reader = os.open(fifo, os.O_RDONLY | os.O_NONBLOCK)
        try:
            run = self.velgen("npc", "--seed", "3", "--pdf", fifo)
            got = b""
            while True:
                try:
                    chunk = os.read(reader, 65536)
                except BlockingIOError:
                    break
                if not chunk:
                    break
                got += chunk
        finally:
            os.close(reader)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertTrue(got.startswith(b"%PDF-") and b"%%EOF" in got[-32:], got[:20])
        self.assertTrue(stat.S_ISFIFO(os.lstat(fifo).st_mode))
        # Nobody reads it now: refused at once, never waited for.
        run = self.velgen("npc", "--pdf", fifo)
        self.assertEqual(run.returncode, 1)
        self.assertIn(b"nothing reads it", run.stderr)

    def test_standard_output_takes_the_pdf(self):
        with open(os.path.join(self.path, "VELTOOLS.PRN"), "wb") as f:
            f.write(b"printed\r\n")
        # -o - and a path into velgen's own open files: the PDF goes down the pipe.
        for out in ["-", "/dev/fd/1", "/proc/self/fd/1"]:
            with self.subTest(out=out):
                run = self.velgen("print", "VELTOOLS.PRN", "-o", out)
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertTrue(run.stdout.startswith(b"%PDF-"), run.stdout[:20])
        # --pdf - : standard output holds the PDF alone, without the results' text.
        run = self.velgen("npc", "-n", "2", "--pdf", "-")
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertTrue(run.stdout.startswith(b"%PDF-"), run.stdout[:20])
        self.assertNotIn("╔".encode(), run.stdout)
        self.assertEqual(self.hidden(), [])

    def test_a_device_takes_the_pdf_and_stays_a_device(self):
        null, full = os.path.join(self.path, "null"), os.path.join(self.path, "full")
        try:
            os.mknod(null, 0o666 | stat.S_IFCHR, os.makedev(1, 3))
            os.mknod(full, 0o666 | stat.S_IFCHR, os.makedev(1, 7))
        except PermissionError:
            self.skipTest("device nodes need root")
        run = self.velgen("dragon", "--pdf", null)
        self.assertEqual(run.returncode, 0, run.stderr)
        run = self.velgen("dragon", "--pdf", full)
        self.assertEqual(run.returncode, 1)
        self.assertIn(b"No space left on device", run.stderr)
        for device in (null, full):
            self.assertTrue(stat.S_ISCHR(os.lstat(device).st_mode), device)
        self.assertEqual(self.hidden(), [])

    def test_the_pdf_of_a_private_stream_is_private(self):
        stream = os.path.join(self.path, "secret.prn")
        with open(stream, "wb") as f:
            f.write(b"the referee's eyes only\r\n")
        os.chmod(stream, 0o600)
        run = self.velgen("print", stream, preexec_fn=lambda: os.umask(0o022))
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(stat.S_IMODE(os.stat(os.path.join(self.path, "secret.pdf")).st_mode),
                         0o600)


class EndingEarly(VelgenPdfTestCase):
    @unittest.skipUnless(HAVE_POPPLER, "poppler-utils is not installed")
    def test_a_closed_pipe_gets_the_pdf_finished_first(self):
        # velgen npc -n 200 --pdf sheets.pdf | head -1: far more than the pipe holds.
        with tempfile.TemporaryFile() as said:
            velgen = subprocess.Popen([VELGEN, "npc", "-n", "200", "--seed", "5", "--pdf",
                                       "sheets.pdf"], cwd=self.path, stdout=subprocess.PIPE,
                                      stderr=said)
            velgen.stdout.readline()
            velgen.stdout.close()
            self.assertEqual(velgen.wait(timeout=60), -signal.SIGPIPE)
            said.seek(0)
            self.assertEqual(said.read(), b"", "a closed pipe ends velgen without a message")
        # 200 sheets of 25 rows on 66-line pages, as on continuous paper.
        self.assertEqual(pdf_pages(os.path.join(self.path, "sheets.pdf")), 76)

    def test_an_end_signal_while_the_pdf_is_written_leaves_no_temporary_file(self):
        for _ in range(5):
            velgen = subprocess.Popen([VELGEN, "npc", "-n", "3000", "--pdf", "big.pdf"],
                                      cwd=self.path, stdout=subprocess.DEVNULL)
            # Caught while its temporary file stands in the folder, and held there.
            temporary = None
            while temporary is None and velgen.poll() is None:
                temporary = next(iter(self.hidden()), None)
            if temporary is not None:
                velgen.send_signal(signal.SIGSTOP)
            if temporary is None or not os.path.exists(os.path.join(self.path, temporary)):
                velgen.send_signal(signal.SIGCONT)
                velgen.wait(timeout=60)
                for name in os.listdir(self.path):
                    os.unlink(os.path.join(self.path, name))
                continue
            velgen.send_signal(signal.SIGTERM)
            velgen.send_signal(signal.SIGCONT)
            self.assertEqual(velgen.wait(timeout=10), -signal.SIGTERM)
            self.assertEqual(self.hidden(), [], "the temporary file was left")
            self.assertFalse(os.path.exists(os.path.join(self.path, "big.pdf")))
            return
        self.skipTest("velgen was never caught while it wrote its temporary file")


if __name__ == "__main__":
    unittest.main()
