"""The real program under conditions the headless tests cannot make: a spooler that hangs, a FIFO
as the printer, a file-size limit, a terminal that goes away while hang-ups are ignored, a
terminal that stops reading, a flood of keys with clicks on, huge and small windows, Ctrl-S, a
stop and continue, unknown escape sequences, a library that writes to the standard error stream,
and what the program loads. Every case is bounded in time."""

import os
import resource
import signal
import stat
import struct
import subprocess
import sys
import tempfile
import termios
import fcntl
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from feature_session import MENU_BAR, on_clean_desktop  # noqa: E402
from terminal_session import TerminalSession  # noqa: E402

PROBLEM = " Minor problem... "


def process_gone(pid, timeout=5.0):
    end = time.time() + timeout
    while time.time() < end:
        try:
            os.kill(pid, 0)
        except ProcessLookupError:
            return True
        # A zombie that nobody collects still has its number; its state says it is dead.
        try:
            with open("/proc/%d/stat" % pid) as f:
                if f.read().split(") ")[1].startswith("Z"):
                    return True
        except (FileNotFoundError, IndexError):
            return True
        time.sleep(0.05)
    return False


def resident_mb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024.0
    return 0.0


def in_write(pid):
    """True while the process waits in the write system call."""
    try:
        with open("/proc/%d/syscall" % pid) as f:
            return f.read().split()[0] == str(WRITE_SYSCALL)
    except (OSError, IndexError):
        return False


# The number of write(2) on the machines the tests run on.
WRITE_SYSCALL = {"x86_64": 1, "aarch64": 64}.get(os.uname().machine, 1)


def open_to_others(path):
    """The first of the file and the folders above it that someone else may change (a group or
    everyone may write it, or another user owns it), or None. A sticky folder that others may
    write, such as /tmp, lets them replace only their own entries: the ones below it were checked
    to be ours or root's."""
    below = False
    while True:
        st = os.stat(path)
        writable = st.st_mode & (stat.S_IWGRP | stat.S_IWOTH)
        sticky = below and stat.S_ISDIR(st.st_mode) and st.st_mode & stat.S_ISVTX
        if st.st_uid not in (0, os.getuid()) or (writable and not sticky):
            return path
        if path == "/":
            return None
        path = os.path.dirname(path)
        below = True


def set_window(fd, rows, columns):
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))


class HostileTestCase(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.path = self.folder.name
        self.sessions = []

    def tearDown(self):
        for session in self.sessions:
            session.close()
        self.folder.cleanup()

    def write(self, name, data, mode=None):
        full = os.path.join(self.path, name)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "wb") as f:
            f.write(data if isinstance(data, bytes) else data.encode())
        if mode is not None:
            os.chmod(full, mode)
        return full

    def use_port(self, port):
        self.write("TEST.PRD", "PORT = %s\r\n" % port)
        self.write("VELTOOLS.DAT", "TEST.PRD\r\nOFF\r\n")

    def start(self, *args, **kwargs):
        # No journal: its own notices would stand between the keys and what they test.
        s = TerminalSession(("/NOLOG",) + args, cwd=self.path, **kwargs)
        self.sessions.append(s)
        self.s = s
        return s

    def to_menu_bar(self):
        s = self.s
        self.assertTrue(s.wait_for("Hit any key to begin"), s.text())
        s.send("x", pause=0.05)
        self.assertTrue(s.wait_until(lambda: on_clean_desktop(s)), s.text())

    def print_potion(self):
        """Opens Magic Items, Potions and presses P."""
        s = self.s
        s.send("m", pause=0.05)
        self.assertTrue(s.wait_for("Potions"), s.text())
        s.send("enter", pause=0.05)
        self.assertTrue(s.wait_for("Print This Item"), s.text())
        s.send("p", pause=0.05)

    def expect_problem(self, text, timeout):
        s = self.s
        self.assertTrue(s.wait_until(lambda: PROBLEM in s.text() and text in s.text(), timeout),
                        s.text())


class PrintingNeverFreezes(HostileTestCase):
    def fake_lp(self, body):
        self.write("bin/lp", "#!/bin/sh\n" + body, mode=0o755)
        return {"PATH": os.path.join(self.path, "bin") + ":" + os.environ.get("PATH", "")}

    def lp_pid(self):
        end = time.time() + 5
        while time.time() < end:
            try:
                with open(os.path.join(self.path, "lp.pid")) as f:
                    return int(f.read())
            except (FileNotFoundError, ValueError):
                time.sleep(0.05)
        self.fail("the stand-in lp did not start")

    def test_a_spooler_that_hangs_is_given_up_and_stopped(self):
        env = self.fake_lp("echo $$ > lp.pid\ncat > /dev/null\nexec sleep 1000\n")
        self.use_port("SPOOLER")
        self.start(env=env)
        self.to_menu_bar()
        self.print_potion()
        hung = self.lp_pid()
        self.expect_problem("lp did not finish", timeout=20)
        self.assertTrue(process_gone(hung), "the hung lp outlived its deadline")
        self.s.send("x", pause=0.05)
        self.assertTrue(self.s.wait_for("Print This Item"), self.s.text())

    def test_an_end_signal_while_the_spooler_hangs_ends_the_program(self):
        env = self.fake_lp("echo $$ > lp.pid\nexec sleep 1000\n")
        self.use_port("SPOOLER")
        s = self.start(env=env)
        self.to_menu_bar()
        self.print_potion()
        hung = self.lp_pid()
        before = len(s.raw)
        os.kill(s.pid, signal.SIGTERM)
        self.assertEqual(s.wait_exit(timeout=3), 128 + signal.SIGTERM)
        # The terminal is given back: the cursor is shown again.
        self.assertIn(b"\x1b[?25h", s.raw[before:])
        self.assertTrue(process_gone(hung), "lp outlived the program")

    def test_a_fifo_that_nobody_reads_or_that_stops_reading(self):
        fifo = os.path.join(self.path, "printer.fifo")
        os.mkfifo(fifo)
        self.use_port(fifo)
        s = self.start()
        self.to_menu_bar()
        # Nobody reads it: the open does not wait for a reader.
        self.print_potion()
        self.expect_problem("does not take data", timeout=3)
        s.send("x", pause=0.05)
        self.assertTrue(s.wait_until(lambda: PROBLEM not in s.text()), s.text())
        # A reader that has stopped reading, its pipe full.
        reader = os.open(fifo, os.O_RDONLY | os.O_NONBLOCK)
        filler = os.open(fifo, os.O_WRONLY | os.O_NONBLOCK)
        try:
            while True:
                os.write(filler, b"x" * 4096)
        except BlockingIOError:
            pass
        try:
            s.send("p", pause=0.05)
            self.expect_problem("does not take data", timeout=12)
            s.send("x", pause=0.05)
            s.send("esc", pause=0.05)
            self.assertTrue(s.wait_until(lambda: on_clean_desktop(s)), s.text())
        finally:
            os.close(filler)
            os.close(reader)

    def test_a_file_size_limit_is_a_failed_write(self):
        # Room for 20 bytes: neither a printout nor a colour save fits.
        def limit():
            resource.setrlimit(resource.RLIMIT_FSIZE, (20, 20))

        s = self.start(preexec=limit)
        self.to_menu_bar()
        self.print_potion()
        self.expect_problem("File too large", timeout=5)
        s.send("x", "esc", pause=0.1)
        self.assertTrue(s.wait_until(lambda: on_clean_desktop(s)), s.text())
        self.assertEqual(os.path.getsize(os.path.join(self.path, "VELTOOLS.PRN")), 0)
        # Colour setup: the notice for the missing file, a change, then F2.
        s.send("o", pause=0.05)
        self.assertTrue(s.wait_for("Color Setup"), s.text())
        s.send("c", pause=0.1)
        s.send("x", pause=0.1)
        self.assertTrue(s.wait_for("Color Changer"), s.text())
        s.send("right", "f2", pause=0.1)
        self.assertTrue(s.wait_for("could not be written: File too large"), s.text())
        self.assertEqual(sorted(os.listdir(self.path)), ["VELTOOLS.PRN"])
        s.send("x", pause=0.1)
        self.assertTrue(s.wait_until(lambda: on_clean_desktop(s)), s.text())
        self.assertIsNone(s.exit_status)


class TerminalUnderStrain(HostileTestCase):
    def test_a_terminal_that_goes_away_ends_the_program_with_hang_ups_ignored(self):
        s = self.start(preexec=lambda: signal.signal(signal.SIGHUP, signal.SIG_IGN))
        self.to_menu_bar()
        os.close(s.fd)
        end, status = time.time() + 5, None
        while time.time() < end and status is None:
            pid, raw = os.waitpid(s.pid, os.WNOHANG)
            if pid:
                status = os.waitstatus_to_exitcode(raw)
            time.sleep(0.05)
        s.exit_status = status
        self.assertEqual(status, 128 + signal.SIGHUP, "the program spun on the lost terminal")

    def test_a_key_flood_with_clicks_does_not_queue_sound(self):
        s = self.start()  # clicks on, through SDL's dummy driver, which plays in real time
        self.to_menu_bar()
        s.send("r", pause=0.05)
        self.assertTrue(s.wait_for("d4"), s.text())
        s.send("enter", pause=0.1)
        self.assertTrue(s.wait_for("Number of rolls:"), s.text())
        before = resident_mb(s.pid)
        # 20,000 accepted keys in the count field, each with its click, then a Backspace in the
        # empty field (its tune, which sounds before the field goes on), then a count.
        flood = b"1\x7f" * 10000 + b"\x7f" + b"3\r"
        started = time.time()
        writer = threading.Thread(target=lambda: os.write(s.fd, flood))
        writer.start()
        while writer.is_alive():
            s.pump(0.05)
        writer.join()
        self.assertTrue(s.wait_for("When finished, hit ESC", timeout=20), s.text())
        # 20,000 clicks of 11 ms queued one after another would hold the tune for 220 s.
        self.assertLess(time.time() - started, 15.0)
        self.assertLess(resident_mb(s.pid) - before, 10.0)
        s.send("x", pause=0.1)
        self.assertTrue(s.wait_until(lambda: on_clean_desktop(s)), s.text())

    def test_huge_and_tiny_windows(self):
        def huge_at_start():
            set_window(0, 40000, 40000)

        s = self.start(preexec=huge_at_start)
        self.assertTrue(s.wait_for("Hit any key to begin"), s.text())
        self.assertLess(resident_mb(s.pid), 60.0)
        for rows, columns in [(65535, 65535), (32768, 80), (25, 32768), (1, 1), (10000, 10000)]:
            set_window(s.fd, rows, columns)
            os.kill(s.pid, signal.SIGWINCH)
            s.pump(0.3)
            self.assertIsNone(s.wait_exit(timeout=0.1), "ended at %d x %d" % (rows, columns))
            self.assertLess(resident_mb(s.pid), 60.0, "%d x %d" % (rows, columns))
        s.resize(25, 80)
        self.assertTrue(s.wait_for("Hit any key to begin"), s.text())
        s.send("x", "esc", "y")
        self.assertEqual(s.wait_exit(), 0)

    def test_a_small_terminal_is_asked_once_to_become_80_by_25(self):
        s = self.start(rows=24, columns=80)
        self.assertTrue(s.wait_for("80 × 25"), s.text())
        self.assertIn("at least 25 rows", " ".join(s.text().split()))
        s.resize(20, 60)
        self.assertTrue(s.wait_for("60 × 20"), s.text())
        self.assertIn("80 columns and 25 rows", " ".join(s.text().split()))
        self.assertEqual(s.raw.count(b"\x1b[8;25;80t"), 1)
        # A terminal that honours the request grows, and the program goes on.
        s.resize(25, 80)
        self.assertTrue(s.wait_for("Hit any key to begin"), s.text())
        self.assertEqual(s.raw.count(b"\x1b[8;25;80t"), 1)

    def test_ctrl_s_is_just_a_key(self):
        s = self.start()
        self.to_menu_bar()
        s.send(b"\x13", pause=0.1)
        s.send("m")
        self.assertTrue(s.wait_for("Potions", timeout=3), "the screen froze after Ctrl-S")
        s.send(b"\x11", "esc")
        self.assertTrue(s.wait_for("Really quit VELTOOLS (y/N) ?"), s.text())
        s.send("y")
        self.assertEqual(s.wait_exit(), 0)

    def test_stop_and_continue_draw_the_whole_screen_anew(self):
        s = self.start()
        self.to_menu_bar()
        os.kill(s.pid, signal.SIGSTOP)
        # What a shell writes meanwhile.
        s.stream.feed(b"\x1b[H\x1b[2J$ jobs\r\n[1]+  Stopped  veltools\r\n$ fg\r\n")
        self.assertFalse(on_clean_desktop(s))
        os.kill(s.pid, signal.SIGCONT)
        self.assertTrue(s.wait_until(lambda: on_clean_desktop(s), timeout=5), s.text())

    def test_a_printout_to_the_terminal_is_drawn_over(self):
        self.use_port("/dev/tty")
        s = self.start()
        self.to_menu_bar()
        self.print_potion()
        rule = "-" * 76
        # The printout reaches the terminal, then the screen is drawn anew over it.
        self.assertTrue(s.wait_until(lambda: rule.encode() in s.raw), "nothing was printed")
        self.assertTrue(s.wait_until(
            lambda: rule not in s.text() and "Print This Item" in s.row(21)), s.text())

    def test_an_end_signal_ends_the_program_while_the_terminal_reads_nothing(self):
        s = self.start()
        self.to_menu_bar()
        # The terminal stops reading (frozen, or its tmux client suspended) while the program
        # has a whole screen to draw again and again: its writes fill the terminal and wait.
        blocked, end = False, time.time() + 10
        while not blocked and time.time() < end:
            os.kill(s.pid, signal.SIGCONT)
            time.sleep(0.02)
            blocked = in_write(s.pid) and (time.sleep(0.3) or in_write(s.pid))
        if not blocked:
            self.skipTest("the program's writes to the terminal never waited here")
        sent = time.time()
        os.kill(s.pid, signal.SIGTERM)
        status, gone = None, time.time() + 5
        while status is None and time.time() < gone:
            pid, raw = os.waitpid(s.pid, os.WNOHANG)
            if pid:
                status = os.waitstatus_to_exitcode(raw)
            time.sleep(0.01)
        took = time.time() - sent
        s.exit_status = status
        self.assertEqual(status, 128 + signal.SIGTERM, "SIGTERM waited for the terminal")
        self.assertLess(took, 1.0)
        # The terminal's modes are given back: it echoes and reads lines again.
        modes = termios.tcgetattr(s.fd)
        self.assertTrue(modes[3] & termios.ECHO and modes[3] & termios.ICANON, modes[3])

    def test_library_messages_never_reach_the_screen(self):
        # fontconfig, its cache folder unwritable (a file stands where a folder should be),
        # complains on the standard error stream as the PDF is drawn.
        self.write("cache", "a file, not a folder")
        conf = self.write("fonts.conf",
                          '<?xml version="1.0"?>\n<fontconfig>\n'
                          "<dir>/usr/share/fonts</dir>\n"
                          "<cachedir>%s/cache/fontconfig</cachedir>\n</fontconfig>\n" % self.path)
        self.write("VELTOOLS.DAT", "PDF.PRD\r\nOFF\r\n")
        s = self.start(env={"FONTCONFIG_FILE": conf})
        self.to_menu_bar()
        self.print_potion()
        pdf = os.path.join(self.path, "VELTOOLS.PDF")
        self.assertTrue(s.wait_until(lambda: os.path.exists(pdf), timeout=20), s.text())
        s.settle()
        self.assertIn("Print This Item", s.row(21))
        self.assertNotIn(b"Fontconfig", s.raw, "a library wrote over the screen")
        s.send("esc", pause=0.1)
        self.assertTrue(s.wait_until(lambda: on_clean_desktop(s)), s.text())
        s.send("esc", "y")
        self.assertEqual(s.wait_exit(), 0)
        # What the library said is shown below the screen once it is gone.
        said = s.raw.find(b"Fontconfig")
        self.assertGreater(said, s.raw.rfind(b"\x1b[?1049l"), s.raw[-300:])

    def test_nothing_the_program_maps_comes_from_a_folder_others_can_write(self):
        # The program's own code, the libraries and their plug-ins (SDL's audio back ends), the
        # fonts and fontconfig's caches: every file mapped after a PDF printout.
        self.write("VELTOOLS.DAT", "PDF.PRD\r\nOFF\r\n")
        # SDL looks for its usual audio back ends (the tests' dummy driver is left out).
        s = self.start(env={"SDL_AUDIODRIVER": ""})
        self.to_menu_bar()
        self.print_potion()
        pdf = os.path.join(self.path, "VELTOOLS.PDF")
        self.assertTrue(s.wait_until(lambda: os.path.exists(pdf), timeout=20), s.text())
        s.settle()
        with open("/proc/%d/maps" % s.pid) as f:
            mapped = {line.split(None, 5)[5].strip() for line in f if len(line.split()) == 6}
        files = sorted(p for p in mapped if p.startswith("/") and os.path.isfile(p))
        self.assertTrue(any("libharfbuzz" in p for p in files), files)
        # The font files are read once, for the subsets, and are no longer mapped: they are the
        # ones fontconfig finds.
        fonts = [subprocess.run(["fc-match", "-f", "%{file}", face], capture_output=True,
                                text=True).stdout for face in ("DejaVu Sans Mono",
                                                               "DejaVu Sans Mono:bold")]
        self.assertTrue(all(font.endswith(".ttf") for font in fonts), fonts)
        for path in files + fonts:
            self.assertIsNone(open_to_others(path), path)

    def test_unknown_escape_sequences_are_dropped_whole(self):
        s = self.start()
        self.to_menu_bar()
        s.send("r", pause=0.05)
        self.assertTrue(s.wait_for("d4"), s.text())
        s.send("enter", pause=0.1)
        self.assertTrue(s.wait_for("Number of rolls:"), s.text())
        # An unknown key, a mouse report in both forms, a colour answer: none of them types.
        s.send(b"\x1b[9;9X", b"1", b"\x1b[<0;57;9M", b"2", b"\x1b]11;rgb:0000/0000/0000\x07",
               b"\x1b[M !!", b"3", pause=0.1)
        s.settle()
        self.assertEqual(s.at(11, 51, 4), "123 ", s.row(11))


if __name__ == "__main__":
    unittest.main()
