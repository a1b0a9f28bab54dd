#pragma once
// A text field of a record, always exactly N characters: a longer value is cut, a shorter one
// padded with blanks. It is empty when it holds only blanks, and it compares without trailing
// blanks, so `record.Race == "Elf"` holds for "Elf" padded to 20.

#include <cstddef>
#include <string>
#include <string_view>

#include "text/text.h"

namespace vel::text {

template <std::size_t N>
class FixedText {
 public:
  static constexpr std::size_t kWidth = N;

  FixedText() : text_(N, ' ') {}
  explicit FixedText(std::string_view value) : text_(FixedWidth(value, N)) {}
  // Stores a value cut or padded to the width.
  FixedText& operator=(std::string_view value) {
    text_ = FixedWidth(value, N);
    return *this;
  }

  // The full-width text, blanks included, as a sheet writes it.
  const std::string& Text() const { return text_; }
  // The text without its trailing blanks, for comparisons and short displays.
  std::string_view Trimmed() const { return TrimRight(text_); }
  // True when the field holds nothing but blanks (a choice still open).
  bool Empty() const { return Trimmed().empty(); }
  // Back to all blanks.
  void Clear() { text_.assign(N, ' '); }
  // One character of the text (0-based), and its replacement.
  char At(std::size_t i) const { return text_[i]; }
  void SetAt(std::size_t i, char c) { text_[i] = c; }

  // Equality ignores trailing blanks on both sides.
  bool operator==(std::string_view other) const { return Trimmed() == TrimRight(other); }
  bool operator==(const FixedText& other) const { return text_ == other.text_; }

 private:
  std::string text_;
};

}  // namespace vel::text
