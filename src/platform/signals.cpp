#include "platform/signals.h"

#include <csignal>

namespace vel::platform {
namespace {
volatile std::sig_atomic_t g_end_signal = 0;
volatile std::sig_atomic_t g_repaint = 0;
}  // namespace

void NoteEndSignal(int signal_number) {
  g_end_signal = signal_number;
}

int PendingEndSignal() {
  return g_end_signal;
}

void ClearEndSignal() {
  g_end_signal = 0;
}

void RequestRepaint() {
  g_repaint = 1;
}

bool TakeRepaintRequest() {
  if (g_repaint == 0) return false;
  g_repaint = 0;
  return true;
}

bool RepaintRequested() {
  return g_repaint != 0;
}

}  // namespace vel::platform
