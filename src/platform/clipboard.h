#pragma once
// Copying text to the system clipboard through the terminal: the OSC 52 control sequence, which
// xterm, kitty, WezTerm, iTerm2, Windows Terminal and tmux understand. Under a terminal
// multiplexer the sequence is wrapped so that it reaches the terminal outside.

#include <string>
#include <string_view>

namespace vel::platform {

// The terminal multiplexer the program runs under, if any.
enum class Multiplexer { kNone, kTmux, kScreen };

// tmux sets TMUX and GNU screen sets STY in the programs they run; either may be null. tmux
// wins when both are set (tmux started inside screen is the nearer one).
Multiplexer MultiplexerFrom(const char* tmux_variable, const char* sty_variable);

// The standard base64 alphabet with "=" padding (RFC 4648), no line breaks.
std::string Base64(std::string_view bytes);

// The bytes that put `utf8` on the clipboard:
// - plainly ESC ] 52 ; c ; base64 BEL;
// - under tmux that sequence passed through (ESC P tmux; ... ESC \ with every ESC inside
//   doubled, which needs tmux's allow-passthrough), then the plain sequence once more, which
//   tmux takes itself when its set-clipboard option is on;
// - under GNU screen the sequence cut into pieces of 76 characters, each passed through in its
//   own ESC P ... ESC \, since screen limits the length of one such string.
std::string Osc52Sequence(std::string_view utf8, Multiplexer multiplexer);

}  // namespace vel::platform
