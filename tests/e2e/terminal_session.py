"""The real program in a pseudo-terminal, read back through a terminal emulator (pyte)."""

import atexit
import os
import pty
import shutil
import tempfile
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

# What an xterm sends for the cursor keys once the program has switched it to application cursor
# keys (DECCKM, which curses does when it turns the keypad on).
APPLICATION_KEYS = {
    "up": b"\x1bOA", "down": b"\x1bOB", "right": b"\x1bOC", "left": b"\x1bOD",
    "home": b"\x1bOH", "end": b"\x1bOF",
}

# Private mode 1 (DECCKM) as pyte keeps it in Screen.mode.
_APPLICATION_CURSOR_MODE = 1 << 5

# pyte colour names as PC text colours 0 to 15. The program's colour pair 0 is black on black, so
# the terminal's default colours stand for 0 as well.
PC_COLORS = {
    "black": 0, "blue": 1, "green": 2, "cyan": 3, "red": 4, "magenta": 5, "brown": 6, "white": 7,
    "brightblack": 8, "brightblue": 9, "brightgreen": 10, "brightcyan": 11, "brightred": 12,
    "brightmagenta": 13, "brightbrown": 14, "brightwhite": 15, "default": 0,
}

_BRIGHT_FG = {90 + i: "bright" + name for i, name in enumerate(
    ["black", "red", "green", "brown", "blue", "magenta", "cyan", "white"])}
_BRIGHT_BG = {100 + i: "bright" + name for i, name in enumerate(
    ["black", "red", "green", "brown", "blue", "magenta", "cyan", "white"])}


class PcScreen(pyte.Screen):
    """A pyte screen that keeps the bright colours 8 to 15 apart from 0 to 7, and knows the
    xterm sequences curses uses to scroll a region (SU, SD) and to repeat a character (REP).

    Plain pyte shows bright colours as the dark colour with a bold flag that stays set afterwards;
    here they get names of their own ("brightbrown" for yellow) and the bold flag is left alone.
    """

    _last_drawn = " "

    def draw(self, data):
        super().draw(data)
        if data:
            self._last_drawn = data[-1]

    def repeat_character(self, count=1, *args, **kwargs):
        self.draw(self._last_drawn * max(count, 1))

    def _blank_line(self):
        # Like xterm (back colour erase), new lines take the current background.
        return pyte.screens.StaticDefaultDict(self.cursor.attrs._replace(data=" "))

    def scroll_up(self, count=1, *args, **kwargs):
        """SU: the lines of the scrolling region move up; blank lines come in at its bottom."""
        top, bottom = self.margins or (0, self.lines - 1)
        count = max(count, 1)
        for y in range(top, bottom + 1):
            self.buffer[y] = self.buffer[y + count] if y + count <= bottom else self._blank_line()
        self.dirty.update(range(self.lines))

    def scroll_down(self, count=1, *args, **kwargs):
        """SD: the lines of the scrolling region move down; blank lines come in at its top."""
        top, bottom = self.margins or (0, self.lines - 1)
        count = max(count, 1)
        for y in range(bottom, top - 1, -1):
            self.buffer[y] = self.buffer[y - count] if y - count >= top else self._blank_line()
        self.dirty.update(range(self.lines))

    def select_graphic_rendition(self, *attrs):
        if any(a in (38, 48) for a in attrs):
            super().select_graphic_rendition(*attrs)
            return
        rest = []
        for attr in attrs:
            if attr in _BRIGHT_FG or attr in _BRIGHT_BG:
                if rest:
                    super().select_graphic_rendition(*rest)
                    rest = []
                key = "fg" if attr in _BRIGHT_FG else "bg"
                name = _BRIGHT_FG.get(attr) or _BRIGHT_BG.get(attr)
                self.cursor.attrs = self.cursor.attrs._replace(**{key: name})
            else:
                rest.append(attr)
        if rest or not attrs:
            super().select_graphic_rendition(*rest)


class PcStream(pyte.ByteStream):
    csi = dict(pyte.ByteStream.csi, S="scroll_up", T="scroll_down", b="repeat_character")
    events = pyte.ByteStream.events | {"scroll_up", "scroll_down", "repeat_character"}


# The user's data folder of every run: an empty one, so that no name list of the user's takes
# part (a test gives its own with env={"XDG_DATA_HOME": ...}).
NO_USER_DATA = tempfile.mkdtemp(prefix="veltools-e2e-data-")
atexit.register(shutil.rmtree, NO_USER_DATA, True)


class TerminalSession:
    def __init__(self, args=(), cwd=None, rows=ROWS, columns=COLUMNS, env=None, preexec=None):
        """`preexec`, when given, runs in the child just before the program starts (to set a
        limit or a signal disposition the program inherits)."""
        self.screen = PcScreen(columns, rows)
        self.stream = PcStream(self.screen)
        self.raw = b""
        self.exit_status = None
        environment = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8", LC_ALL="C.UTF-8",
                           SDL_AUDIODRIVER="dummy", XDG_DATA_HOME=NO_USER_DATA)
        environment.update(env or {})
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            if cwd:
                os.chdir(cwd)
            if preexec:
                preexec()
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

    def key_bytes(self, key):
        if isinstance(key, bytes):
            return key
        if key in APPLICATION_KEYS and _APPLICATION_CURSOR_MODE in self.screen.mode:
            return APPLICATION_KEYS[key]
        return KEYS.get(key, key.encode("utf-8"))

    def send(self, *keys, pause=0.15):
        """Types each key in turn; a key is a name of KEYS, or text that is typed at once."""
        for key in keys:
            os.write(self.fd, self.key_bytes(key))
            self.pump(pause)

    def row(self, row):
        """Row 1..25 as text."""
        return self.screen.display[row - 1]

    def at(self, row, column, length):
        """The text of `length` cells from row and column (both counted from 1)."""
        return self.row(row)[column - 1:column - 1 + length]

    def text(self):
        return "\n".join(self.screen.display)

    def cell(self, row, column):
        return self.screen.buffer[row - 1][column - 1]

    def colors(self, row, column):
        """The PC foreground and background colour numbers of one cell."""
        cell = self.cell(row, column)
        return PC_COLORS.get(cell.fg, -1), PC_COLORS.get(cell.bg, -1)

    def wait_for(self, text, timeout=10.0):
        return self.wait_until(lambda: text in self.text(), timeout)

    def wait_until(self, condition, timeout=10.0):
        """Reads the program's output until condition() holds; False when the time runs out."""
        end = time.time() + timeout
        while True:
            self.pump(0.03)
            if condition():
                return True
            if time.time() >= end:
                return False

    def settle(self, quiet=0.15, timeout=5.0):
        """Reads until the program has written nothing for `quiet` seconds, so that a screen it
        is redrawing is read whole."""
        end = time.time() + timeout
        while time.time() < end:
            before = len(self.raw)
            self.pump(quiet)
            if len(self.raw) == before:
                return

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
