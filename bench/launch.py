#!/usr/bin/env python3
"""Launch time of veltools: from the start of the program to its title on the screen, in a
pseudo-terminal of 80 x 25, with the machine's own audio set-up (no audio driver chosen).
Usage: bench/launch.py path/to/veltools [launches]
Prints the median, the ninth decile and how many launches met the goal: the title within 40 ms
in 9 launches out of 10."""

import fcntl
import os
import pty
import select
import signal
import statistics
import struct
import sys
import tempfile
import termios
import time

GOAL_MS = 40.0
GOAL_SHARE = 0.9
TITLE = b"Velmorra Tool Kit"


def launch_ms(binary, folder):
    environment = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8", LC_ALL="C.UTF-8")
    start = time.perf_counter()
    pid, fd = pty.fork()
    if pid == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        os.chdir(folder)
        os.execve(binary, [binary, "/NOLOG"], environment)
    seen = b""
    elapsed = None
    deadline = start + 5.0
    while time.perf_counter() < deadline:
        ready, _, _ = select.select([fd], [], [], 0.05)
        if not ready:
            continue
        try:
            data = os.read(fd, 65536)
        except OSError:
            break
        if not data:
            break
        seen += data
        if TITLE in seen:
            elapsed = (time.perf_counter() - start) * 1000.0
            break
    os.kill(pid, signal.SIGTERM)
    try:
        while True:  # read until the program has given the terminal back
            ready, _, _ = select.select([fd], [], [], 1.0)
            if not ready or not os.read(fd, 65536):
                break
    except OSError:
        pass
    os.waitpid(pid, 0)
    os.close(fd)
    return elapsed


def main():
    binary = os.path.abspath(sys.argv[1])
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 30
    with tempfile.TemporaryDirectory() as folder:
        launch_ms(binary, folder)  # the first start also fills the page cache
        times = [launch_ms(binary, folder) for _ in range(count)]
    missing = sum(1 for t in times if t is None)
    shown = sorted(t for t in times if t is not None)
    within = sum(1 for t in shown if t <= GOAL_MS)
    share = within / count
    decile = shown[min(len(shown) - 1, int(len(shown) * GOAL_SHARE))] if shown else float("nan")
    median = statistics.median(shown) if shown else float("nan")
    verdict = "holds" if share >= GOAL_SHARE else "MISSES"
    print("%-34s %22s   %-30s %s" % ("veltools title (9th decile)", "%.1f ms" % decile,
                                     "<= 40 ms in 9 of 10 launches", verdict))
    print("  %d launches: median %.1f ms, %d of them within %.0f ms"
          % (count, median, within, GOAL_MS))
    if missing:
        print("  %d launches showed no title within 5 s" % missing)


if __name__ == "__main__":
    main()
