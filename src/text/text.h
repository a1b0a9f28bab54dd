#pragma once
// Text rules shared by every layer: word wrap, dates, the one rule that turns numbers into text
// and the one reader of a typed number.

#include <span>
#include <string>
#include <string_view>

namespace vel::text {

inline constexpr std::string_view kFormatStringError =
    "FORMATSTRING ERROR: Not enough elements in string array";

// Wraps text into lines of at most width - 1 characters, breaking at a blank, ";" or "/", which
// is dropped. lines[0] is line 1; the span's size is the capacity. Returns the count. When the
// capacity is too small, line 1 holds the error text and the count stays within the capacity.
int FORMATSTRING(std::string_view text, std::span<std::string> lines, int width);

// A date text MM-DD-YYYY in one of the formats 0..7 ("January 5, 1990" for format 0).
std::string FormatDate(std::string_view date_text, int format);

// The spaced form: a blank before a number that is 0 or more, "-" before a negative one.
std::string NumberText(int value);
// Reals with at most 7 significant digits, no trailing zeros, no 0 before the point.
std::string NumberText(float value);
// The bare form: NumberText without its leading blank.
std::string BareNumber(int value);
std::string BareNumber(float value);

// The number at the start of a typed text, read as far as it goes: blanks, a sign, digits and a
// fraction after a point (" -2.6x" is -2.6; "ESC" and "" are 0).
double LeadingReal(std::string_view text);
// The whole part of LeadingReal, fraction ignored, saturated at +-1,000,000,000 ("12abc" is 12).
int LeadingNumber(std::string_view text);

// Leading and trailing blanks removed.
std::string_view Trim(std::string_view text);
// Leading blanks removed.
std::string_view TrimLeft(std::string_view text);
std::string UpperCase(std::string_view text);
// Equal but for the letter case of ASCII letters, as DOS matched names: file names, the words of
// a printer definition, the names velgen is given.
bool SameIgnoringCase(std::string_view a, std::string_view b);
// Cut to `width` characters or padded with blanks to it (fixed-width record fields).
std::string FixedWidth(std::string_view text, std::size_t width);
// Trailing blanks removed (fixed-width fields compare this way).
std::string_view TrimRight(std::string_view text);

}  // namespace vel::text
