#pragma once
// A line of text of at most a fixed width, built left to right in place: sheets and printouts
// are put together from many short texts and fixed-width fields without a temporary string.

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace vel::text {

// `count` copies of one character, such as a frame line or a run of blanks.
struct Repeat {
  char c;
  std::size_t count;
};

// The parts of a line are texts (anything that converts to std::string_view), single characters
// and Repeats. Whatever would go past the width is cut off.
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
    const std::size_t n = std::min(text.size(), Width - size_);
    std::copy_n(text.data(), n, chars_.data() + size_);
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
  // A number has to be turned into its text first (NumberText, BareNumber), and a code page 437
  // byte into a char.
  void Put(int) = delete;

  // Blanks from size_ on, so that the line is always ready to be padded.
  std::array<char, Width> chars_;
  std::size_t size_ = 0;
};

}  // namespace vel::text
