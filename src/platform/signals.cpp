#include "platform/signals.h"

#include <atomic>

namespace vel::platform {
namespace {

// Written by signal handlers and read by every thread, so lock-free atomics.
std::atomic<int> g_end_signal{0};
std::atomic<bool> g_repaint{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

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
  g_repaint = true;
}

bool TakeRepaintRequest() {
  return g_repaint.exchange(false);
}

bool RepaintRequested() {
  return g_repaint;
}

}  // namespace vel::platform
