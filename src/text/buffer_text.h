#pragma once
// A text made straight into a byte buffer that another owns, such as a stream's output buffer:
// a generator appends its pieces to it as to a std::string (`text += piece`), and they are then
// already where they are going. Should a text outgrow the room it was given, the whole of it
// moves on into a string of its own, and its owner takes it from there.

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

#include "text/short_copy.h"

namespace vel::text {

class BufferText {
 public:
  BufferText() = default;
  BufferText(const BufferText&) = delete;
  BufferText& operator=(const BufferText&) = delete;

  // Starts a new text at `begin`, with room up to `end`.
  void Start(char* begin, char* end) {
    begin_ = at_ = begin;
    end_ = end;
    spilled_now_ = false;
  }

  // Inline however large the copy makes it: every piece of every item comes through here.
  [[gnu::always_inline]] BufferText& operator+=(std::string_view piece) {
    if (piece.size() > static_cast<std::size_t>(end_ - at_)) [[unlikely]] {
      Spill(piece);
    } else {
      // Most pieces are a word or a few, copied without a call.
      CopyShort<kAnyLength>(at_, piece.data(), piece.size());
      at_ += piece.size();
    }
    return *this;
  }

  // True once the text has outgrown its room: it is then all in Spilled(), and nothing of it
  // counts in the buffer.
  bool HasSpilled() const { return spilled_now_; }
  const std::string& Spilled() const { return spilled_; }
  // The text made in the buffer, from the begin given.
  std::string_view View() const { return {begin_, static_cast<std::size_t>(at_ - begin_)}; }

 private:
  static constexpr std::size_t kAnyLength = std::numeric_limits<std::size_t>::max();

  void Spill(std::string_view piece) {
    if (!spilled_now_) {
      spilled_.assign(begin_, at_);  // the string keeps its room from one text to the next
      spilled_now_ = true;
      at_ = end_ = begin_;  // no room left: every piece from now on goes to the string
    }
    spilled_ += piece;
  }

  char* begin_ = nullptr;
  char* at_ = nullptr;
  char* end_ = nullptr;
  std::string spilled_;
  bool spilled_now_ = false;
};

}  // namespace vel::text
