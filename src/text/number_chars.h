#pragma once
// A whole number's text held in place, in the forms of NumberText and BareNumber, for lines put
// together from many short parts: the text is made without a string.

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vel::text {

class NumberChars {
 public:
  // NumberText(value): a blank before a number that is 0 or more.
  static NumberChars Spaced(int value) { return NumberChars(value, ' '); }
  // BareNumber(value): the plain decimal text.
  static NumberChars Bare(int value) { return NumberChars(value, 0); }
  // "+" before a number that is 0 or more, "-" before a negative one: "+0", "-3".
  static NumberChars Signed(int value) { return NumberChars(value, '+'); }

  constexpr std::string_view View() const { return {chars_.data(), size_}; }
  constexpr operator std::string_view() const { return View(); }

 private:
  NumberChars(int value, char before_positive) {
    char* first = chars_.data();
    if (value >= 0 && before_positive != 0) *first++ = before_positive;
    size_ = static_cast<std::uint8_t>(
        std::to_chars(first, chars_.data() + chars_.size(), value).ptr - chars_.data());
  }

  // Room for a sign or blank and the eleven characters of any int.
  std::array<char, 12> chars_{};
  std::uint8_t size_ = 0;
};

}  // namespace vel::text
