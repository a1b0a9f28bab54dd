/*
 * Trims, compares, wraps and pads text, writes dates, and converts numbers to text and back. The
 * functions keep no state between calls: the trims return views into the caller's characters,
 * while changed text comes back as a new string or in the caller's span of lines. Both readers of
 * typed numbers share one scan, ReadLeadingNumber, and differ in which part of its result they
 * take. The bare form of a float is its spaced form put through Trim, so a change to the spaced
 * rule shows in both.
 */
#include "text/text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

namespace vel::text {

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  // A text of blanks alone has no first character to keep, and substr would throw on npos.
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

std::string_view TrimLeft(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

std::string_view TrimRight(std::string_view text) {
  const auto last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  // The sizes are compared first because std::equal takes no end for `b` and would read past a
  // shorter one.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}

std::string FixedWidth(std::string_view text, std::size_t width) {
  std::string field(width, ' ');
  // copy stops at the shorter of the text and `width`, so "abc" gives "abc  " for 5 and "ab" for
  // 2.
  text.copy(field.data(), width);
  return field;
}

int FORMATSTRING(std::string_view input, std::span<std::string> lines, int width) {
  if (lines.empty() || width < 1) return 0;
  std::string_view text = Trim(input);
  const auto fits = [&](std::string_view t) { return t.size() <= static_cast<std::size_t>(width); };
  // A text that fits may fill the whole width, and an empty one still counts as one empty line.
  if (fits(text)) {
    lines[0] = std::string(text);
    return 1;
  }
  std::size_t i = 1;  // the line being filled, counted from 1
  while (true) {
    // The window is one character longer than a wrapped line, so the separator may stand just past
    // it. With width 10, "red/green blue" breaks at the blank at index 9, giving "red/green" and
    // "blue"; the earlier slash stays.
    const std::string_view window = text.substr(0, static_cast<std::size_t>(width));
    const auto at = window.find_last_of(" ;/");
    if (at == std::string_view::npos) {
      // A word longer than the line: cut it so that no line is longer than a wrapped one and
      // nothing is lost.
      const std::size_t cut = static_cast<std::size_t>(width > 1 ? width - 1 : 1);
      lines[i - 1] = std::string(text.substr(0, cut));
      text.remove_prefix(cut);
    } else {
      lines[i - 1] = std::string(text.substr(0, at));
      // Only the one separator is dropped; a second blank after it would open the next line.
      text.remove_prefix(at + 1);
    }
    ++i;
    if (i > lines.size()) {
      lines[0] = std::string(kFormatStringError);
      return 1;
    }
    if (fits(text)) {
      lines[i - 1] = std::string(text);
      return static_cast<int>(i);
    }
  }
}

std::string FormatDate(std::string_view date_text, int format) {
  static constexpr std::array<std::string_view, 12> kMonths = {
      "January", "February", "March",     "April",   "May",      "June",
      "July",    "August",   "September", "October", "November", "December"};
  if (format < 0 || format > 7) return {};
  const auto hyphen = date_text.find('-');
  if (hyphen == std::string_view::npos || date_text.size() < 4) return {};
  int month = 0;
  // Characters other than digits are skipped, so "01" and " 1" both give month 1.
  for (char c : date_text.substr(0, hyphen)) {
    if (c >= '0' && c <= '9') month = month * 10 + (c - '0');
  }
  if (month < 1 || month > 12) return {};
  std::string day(date_text.substr(hyphen + 1, 2));
  if (!day.empty() && day[0] == '0') day.erase(0, 1);
  std::string year(date_text.substr(date_text.size() - 4));
  // The format number combines three choices: 4 and up shorten the year to two digits, odd ones
  // cut the month to three letters, and a remainder of 0 or 1 by 4 puts the month first. Format 5
  // gives "Jan 5, 90", format 6 "5 January 90".
  if (format >= 4) year = year.substr(2);
  std::string name(kMonths[static_cast<std::size_t>(month - 1)]);
  if (format % 2 == 1) name = name.substr(0, 3);
  if (format % 4 < 2) return name + " " + day + ", " + year;
  return day + " " + name + " " + year;
}

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A typed number in its parts, so that the whole part never takes a rounding from the fraction.
struct TypedNumber {
  bool negative = false;
  double whole = 0;
  double with_fraction = 0;
};

TypedNumber ReadLeadingNumber(std::string_view text) {
  TypedNumber number;
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) number.negative = text[i++] == '-';
  double value = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) value = value * 10 + (text[i] - '0');
  // Saved before the fraction is added; "2.6" leaves 2 here and 2.6 in with_fraction.
  number.whole = value;
  if (i < text.size() && text[i] == '.') {
    double scale = 0.1;
    for (++i; i < text.size() && IsDigit(text[i]); ++i, scale /= 10)
      value += (text[i] - '0') * scale;
  }
  number.with_fraction = value;
  return number;
}

}  // namespace

double LeadingReal(std::string_view text) {
  const TypedNumber number = ReadLeadingNumber(text);
  return number.negative ? -number.with_fraction : number.with_fraction;
}

int LeadingNumber(std::string_view text) {
  constexpr double kLimit = 1000000000.0;
  const TypedNumber number = ReadLeadingNumber(text);
  // The limit is applied while the number is still a double, because converting one outside int's
  // range is undefined.
  const int whole = static_cast<int>(std::min(number.whole, kLimit));
  return number.negative ? -whole : whole;
}

std::string NumberText(int value) {
  // Room for the blank, a sign and the ten digits of any int.
  std::array<char, 16> chars;
  char* first = chars.data();
  if (value >= 0) *first++ = ' ';
  char* const end = std::to_chars(first, chars.data() + chars.size(), value).ptr;
  return std::string(chars.data(), end);
}

std::string NumberText(float value) {
  // Seven significant digits with the point and exponent where printf's %.7G puts them (which
  // std::to_chars promises), in capitals: 1.5E+07, INF.
  std::array<char, 32> chars;
  char* const first = chars.data();
  char* const end = std::to_chars(first, first + chars.size(), static_cast<double>(value),
                                  std::chars_format::general, 7)
                        .ptr;
  for (char* c = first; c != end; ++c) {
    if (*c >= 'a' && *c <= 'z') *c = static_cast<char>(*c - 'a' + 'A');
  }
  std::string_view digits(first, static_cast<std::size_t>(end - first));
  // Negative zero would otherwise show a minus sign.
  if (digits == "-0") digits = "0";
  const bool negative = digits.starts_with('-');
  if (negative) digits.remove_prefix(1);
  // The sign is already off, so one test serves both: 0.5 becomes " .5" and -0.25 becomes "-.25".
  if (digits.starts_with("0.")) digits.remove_prefix(1);
  std::string text(1, negative ? '-' : ' ');
  text += digits;
  return text;
}

// NumberText without its blank is the plain decimal text.
std::string BareNumber(int value) {
  return std::to_string(value);
}
std::string BareNumber(float value) {
  return std::string(Trim(NumberText(value)));
}

}  // namespace vel::text
