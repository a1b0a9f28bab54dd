#pragma once
// A line of text of at most a fixed width, built left to right in place: sheets and printouts
// are put together from many short texts and fixed-width fields without a temporary string.

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace vel::text {

// `count` copies of one character, such as a frame line or a run of blanks.
struct Repeat {
  char c;
  std::size_t count;
};

// A whole number written straight into a line, without a string: its decimal text after `sign`
// when the number is 0 or more and `sign` is not 0. NumberText is Number{value, ' '}, BareNumber
// Number{value}; Number{value, '+'} shows the sign of every number ("+0", "-3").
struct Number {
  int value;
  char sign = 0;
};

// The room the longest number takes: a sign and the eleven characters of any int.
inline constexpr std::size_t kNumberRoom = 12;

// Writes a number at `out`, which has kNumberRoom characters of room, and returns its end.
inline char* WriteNumber(char* out, Number number) {
  if (number.value >= 0 && number.sign != 0) *out++ = number.sign;
  return std::to_chars(out, out + kNumberRoom - 1, number.value).ptr;
}

// The parts of a line are texts (anything that converts to std::string_view), single characters,
// Repeats and Numbers. Whatever would go past the width is cut off.
template <std::size_t Width>
class LineBuilder {
 public:
  LineBuilder() { Clear(); }

  // Appends the parts one after another.
  template <typename... Parts>
  LineBuilder& Add(const Parts&... parts) {
    (Put(parts), ...);
    return *this;
  }

  // Appends the parts as one field of `width` characters: cut at its end, or padded with blanks.
  template <typename... Parts>
  LineBuilder& Field(std::size_t width, const Parts&... parts) {
    const std::size_t end = std::min(size_ + width, Width);
    (Put(parts), ...);
    // What ran past the end goes back to blanks.
    if (size_ > end) std::fill(chars_.data() + end, chars_.data() + size_, ' ');
    size_ = end;
    return *this;
  }

  // Starts an empty line.
  void Clear() {
    chars_.fill(' ');
    size_ = 0;
  }
  // What has been written so far.
  std::string_view View() const { return {chars_.data(), size_}; }
  // The line padded with blanks to the full width.
  std::string Text() const { return std::string(chars_.data(), Width); }
  std::string_view FullView() const { return {chars_.data(), Width}; }

 private:
  void Put(std::string_view text) {
    // A text that fits is copied whole, which for a literal is a copy of known size.
    const std::size_t n = text.size() <= Width - size_ ? text.size() : Width - size_;
    if (n > 0) std::memcpy(chars_.data() + size_, text.data(), n);  // an empty view may be null
    size_ += n;
  }
  void Put(char c) {
    if (size_ < Width) chars_[size_++] = c;
  }
  void Put(Repeat repeat) {
    const std::size_t n = std::min(repeat.count, Width - size_);
    std::fill_n(chars_.data() + size_, n, repeat.c);
    size_ += n;
  }
  void Put(Number number) {
    if constexpr (Width >= kNumberRoom) {
      if (Width - size_ >= kNumberRoom) {
        // Written in place: the digits go where they stay.
        size_ =
            static_cast<std::size_t>(WriteNumber(chars_.data() + size_, number) - chars_.data());
        return;
      }
    }
    std::array<char, kNumberRoom> text;
    Put(std::string_view(text.data(),
                         static_cast<std::size_t>(WriteNumber(text.data(), number) - text.data())));
  }
  // A number is a Number part, and a code page 437 byte is a char.
  void Put(int) = delete;

  // Blanks from size_ on, so that the line is always ready to be padded.
  std::array<char, Width> chars_;
  std::size_t size_ = 0;
};

}  // namespace vel::text
