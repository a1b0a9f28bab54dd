"""The installed program, started in a folder of its own: it finds its help file and printer
definitions in its share/veltools folder. Usage: installed_program.py VELTOOLS FOLDER ABSENT.PRD
where ABSENT.PRD was taken out of the installed data, so it must not be listed."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
binary, folder, absent = sys.argv[1:4]
os.environ["VELTOOLS_BINARY"] = binary
import terminal_session  # noqa: E402

terminal_session.BINARY = binary


def fail(message, s):
    print("FAIL " + message + ":\n" + s.text())
    s.close()
    sys.exit(1)


s = terminal_session.TerminalSession(cwd=folder)
if not s.wait_for("Hit any key to begin"):
    fail("no title screen", s)
s.send("x")
if not s.wait_for(" Magic Items  NPCs"):
    fail("no menu bar", s)

# Help, Magic Items: the topic's text from the installed VELTOOLS.HLP, not the missing-file window.
s.send("h", "m")
if not s.wait_until(lambda: "Help on Magic Items" in s.row(4)):
    fail("no help topic", s)
s.settle()
if len(s.at(6, 13, 54).strip()) < 20:
    fail("the help topic is empty", s)
print("ok   help topic: " + s.at(6, 13, 54).strip())
s.send("x")
s.settle()

# Other, Printer Setup, Printer Driver: the installed definitions, and only those.
s.send("o", "p")
if not s.wait_for("Select Printer Driver"):
    fail("no printer setup menu", s)
s.send("d")
if not s.wait_for("GENERIC.PRD"):
    fail("no printer definitions listed", s)
s.settle()
listed = s.text()
for name in ("EPSON.PRD", "GENERIC.PRD", "PROPRINT.PRD"):
    if name not in listed:
        fail(name + " is not listed", s)
if absent in listed:
    fail(absent + " is listed although it is not installed (found through the source tree?)", s)
print("ok   printer definitions listed, without " + absent)
s.send("esc")
s.settle()

s.send("esc", "y")
if s.wait_exit() != 0:
    fail("the program did not end with status 0", s)
s.close()
