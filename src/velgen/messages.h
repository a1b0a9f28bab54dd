#pragma once
// velgen's messages on standard error: one style for all of them, and nothing typed by the user
// reaches the terminal as a control sequence.

#include <ostream>
#include <string>
#include <string_view>

namespace vel::velgen {

// The text with every control byte (0 to 31, 127, and the C1 controls U+0080 to U+009F) and
// every byte that is not part of a valid UTF-8 character written as \xNN; everything else,
// UTF-8 letters included, as it is.
std::string Printable(std::string_view text);

// The system's words for why a write failed (": No space left on device"), or nothing when the
// stream gave no reason (error 0).
std::string WriteReason(int error);

// Writes the one line "velgen: MESSAGE" (made printable) and returns `status`.
int Problem(std::ostream& err, const std::string& message, int status);

}  // namespace vel::velgen
