"""The real program in a pseudo-terminal, read back through a terminal emulator (pyte)."""

import os
import pty
import select
import signal
import struct
import fcntl
import termios
import time

import pyte

ROWS, COLUMNS = 25, 80
BINARY = os.environ.get("VELTOOLS_BINARY", "")

KEYS = {
    "enter": b"\r", "esc": b"\x1b", "backspace": b"\x7f", "space": b" ",
    "up": b"\x1b[A", "down": b"\x1b[B", "right": b"\x1b[C", "left": b"\x1b[D",
    "home": b"\x1b[H", "end": b"\x1b[F", "pgup": b"\x1b[5~", "pgdn": b"\x1b[6~", "f2": b"\x1bOQ",
}


class TerminalSession:
    def __init__(self, args=(), cwd=None, rows=ROWS, columns=COLUMNS, env=None):
        self.screen = pyte.Screen(columns, rows)
        self.stream = pyte.ByteStream(self.screen)
        self.raw = b""
        self.exit_status = None
        environment = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8", LC_ALL="C.UTF-8",
                           SDL_AUDIODRIVER="dummy")
        environment.update(env or {})
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            if cwd:
                os.chdir(cwd)
            os.execve(BINARY, [BINARY, *args], environment)
        self.resize(rows, columns)

    def resize(self, rows, columns):
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
        if (rows, columns) != (self.screen.lines, self.screen.columns):
            self.screen.resize(rows, columns)
        os.kill(self.pid, signal.SIGWINCH)

    def pump(self, seconds=0.05):
        """Reads whatever the program has written within the given time."""
        end = time.time() + seconds
        while True:
            left = end - time.time()
            if left <= 0:
                return
            ready, _, _ = select.select([self.fd], [], [], left)
            if not ready:
                return
            try:
                data = os.read(self.fd, 65536)
            except OSError:
                return
            if not data:
                return
            self.raw += data
            self.stream.feed(data)

    def send(self, *keys, pause=0.15):
        for key in keys:
            os.write(self.fd, KEYS.get(key, key.encode("utf-8") if isinstance(key, str) else key))
            self.pump(pause)

    def row(self, row):
        """Row 1..25 as text."""
        return self.screen.display[row - 1]

    def text(self):
        return "\n".join(self.screen.display)

    def cell(self, row, column):
        return self.screen.buffer[row - 1][column - 1]

    def wait_for(self, text, timeout=10.0):
        end = time.time() + timeout
        while time.time() < end:
            self.pump(0.05)
            if text in self.text():
                return True
        return False

    def wait_exit(self, timeout=10.0):
        end = time.time() + timeout
        while time.time() < end:
            self.pump(0.05)
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                self.exit_status = os.waitstatus_to_exitcode(status)
                self.pump(0.1)
                return self.exit_status
        return None

    def close(self):
        if self.exit_status is None:
            try:
                os.kill(self.pid, signal.SIGKILL)
                os.waitpid(self.pid, 0)
            except (ProcessLookupError, ChildProcessError):
                pass
        try:
            os.close(self.fd)
        except OSError:
            pass
