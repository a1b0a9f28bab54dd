#pragma once
// Key C of the result screens: the shown result goes to the clipboard through the terminal, and
// a notice says so (under tmux, with the options that let the sequence through). After any key
// the screen is as it was.

#include <string_view>

#include "program/program.h"

namespace vel::screen {

inline constexpr std::string_view kCopySent = "The result was sent to the terminal's clipboard.";
inline constexpr std::string_view kCopyIgnored = "A terminal that does not take OSC 52 ignores it.";
inline constexpr std::string_view kCopyTmuxClipboard =
    "Under tmux, let it through: set -g set-clipboard on";
inline constexpr std::string_view kCopyTmuxPassthrough =
    "or, for passthrough: set -g allow-passthrough on";

// Copies `utf8`, then shows the notice on rows 10 to 14 (to 15 under tmux), columns 11 to 70,
// waits for a key (with the key click) and puts back the screen and the colours.
void CopyToClipboard(Program& p, std::string_view utf8);

}  // namespace vel::screen
