#pragma once
// What the program is asked from outside while it works: to end (Ctrl-C, SIGTERM, SIGHUP), or to
// draw the whole screen anew (after it was stopped and continued, or after bytes went to the
// terminal behind the screen's back). Signal handlers note these; the front end acts on them at
// its next key wait, and work that could take long (printing) gives up once an end is asked for.

namespace vel::platform {

// Notes an end signal. Safe to call from a signal handler.
void NoteEndSignal(int signal_number);
// The end signal noted so far, or 0.
int PendingEndSignal();
// Forgets a noted end signal (when the front end starts anew).
void ClearEndSignal();

// Asks for the whole screen to be drawn anew. Safe to call from a signal handler.
void RequestRepaint();
// True once after RequestRepaint.
bool TakeRepaintRequest();
// True after RequestRepaint, without taking the request.
bool RepaintRequested();

}  // namespace vel::platform
