#pragma once
// A text field of a record, always exactly N characters: a longer value is cut, a shorter one
// padded with blanks. It is empty when it holds only blanks, and it compares without trailing
// blanks, so `record.Race == "Elf"` holds for "Elf" padded to 20.
//
// The characters are held in place, so a record of such fields copies and resets as plain
// memory and storing a value allocates nothing.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "text/plain_ascii.h"
#include "text/short_copy.h"

namespace vel::text {

template <std::size_t N>
class FixedText {
 public:
  static constexpr std::size_t kWidth = N;

  constexpr FixedText() : chars_(Blanks()) {}
  // Also when the program is built, for tables of field texts.
  constexpr explicit FixedText(std::string_view value) : chars_(Blanks()) {
    const std::size_t n = std::min(value.size(), N);
    std::copy_n(value.data(), n, chars_.data());
    std::fill(chars_.data() + n, chars_.data() + N, ' ');
  }
  // Stores a value cut or padded to the width.
  FixedText& operator=(std::string_view value) {
    chars_.fill(' ');
    CopyShort<N>(chars_.data(), value.data(), std::min(value.size(), N));
    return *this;
  }

  // The full-width text, blanks included, as a sheet writes it.
  constexpr std::string_view Text() const { return {chars_.data(), N}; }
  // The text without its trailing blanks, for comparisons and short displays.
  constexpr std::string_view Trimmed() const { return WithoutTrailingBlanks(Text()); }
  // True when the field holds nothing but blanks (a choice still open).
  constexpr bool Empty() const {
    return std::all_of(chars_.begin(), chars_.end(), [](char c) { return c == ' '; });
  }
  // Back to all blanks.
  constexpr void Clear() { chars_.fill(' '); }
  // True when every character lies from ' ' to '~', plain printable ASCII: a text that is its
  // own UTF-8 and takes one column a character. Checked eight characters at a time.
  bool PrintableAscii() const {
    if constexpr (N < 8) {
      return std::all_of(chars_.begin(), chars_.end(), [](char c) { return c >= ' ' && c <= '~'; });
    } else {
      std::uint64_t outside = 0;
      for (std::size_t at = 0; at + 8 <= N; at += 8)
        outside |= OutsidePrintableAscii(EightBytes(chars_.data() + at));
      if constexpr (N % 8 != 0) outside |= OutsidePrintableAscii(EightBytes(chars_.data() + N - 8));
      return outside == 0;
    }
  }
  // One character of the text (0-based), and its replacement.
  constexpr char At(std::size_t i) const { return chars_[i]; }
  constexpr void SetAt(std::size_t i, char c) { chars_[i] = c; }

  // Equality ignores trailing blanks on both sides.
  constexpr bool operator==(std::string_view other) const {
    const std::string_view mine = Trimmed();
    other = WithoutTrailingBlanks(other);
    if (mine.size() != other.size()) return false;
    // Character by character: the texts are a few characters long.
    for (std::size_t i = 0; i < mine.size(); ++i) {
      if (mine[i] != other[i]) return false;
    }
    return true;
  }
  constexpr bool operator==(const FixedText& other) const { return chars_ == other.chars_; }

 private:
  // N blanks, made as a value of its own so that a field can be made when the program is built.
  static constexpr std::array<char, N> Blanks() {
    std::array<char, N> blanks{};
    for (char& c : blanks) c = ' ';
    return blanks;
  }
  // TrimRight, inline for the short texts of fields.
  static constexpr std::string_view WithoutTrailingBlanks(std::string_view text) {
    std::size_t size = text.size();
    while (size > 0 && text[size - 1] == ' ') --size;
    return text.substr(0, size);
  }
  std::array<char, N> chars_;
};

}  // namespace vel::text
