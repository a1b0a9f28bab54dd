#include "screen/clipboard_notice.h"

#include "screen/window.h"

namespace vel::screen {
namespace {

// Where the " Minor problem... " window stands, so that every passing notice takes one place.
constexpr int kTop = 10, kLeft = 11, kRight = 70;
constexpr std::string_view kTitle = " NOTICE! ";
constexpr std::string_view kGoOn = "Hit any key to continue";

}  // namespace

void CopyToClipboard(Program& p, std::string_view utf8) {
  const WindowStyle style = InfoWindowStyle(p.Colors);
  if (p.io.CopyToClipboard(utf8) == platform::Multiplexer::kTmux) {
    ShowPassingNotice(p, {kTop, kLeft, kTop + 5, kRight}, style, kTitle, kTop + 1,
                      {kCopySent, kCopyTmuxClipboard, kCopyTmuxPassthrough, kGoOn});
  } else {
    ShowPassingNotice(p, {kTop, kLeft, kTop + 4, kRight}, style, kTitle, kTop + 1,
                      {kCopySent, kCopyIgnored, kGoOn});
  }
}

}  // namespace vel::screen
