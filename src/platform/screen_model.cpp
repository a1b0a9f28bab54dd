/*
 * Keeps a text screen as one byte array, with a cursor and current colours that text output draws
 * on. Write puts each character through SetCell and carries the cursor along; WriteLine builds on
 * Write and adds the line end and the scroll. Between calls the cursor stays on the screen, which
 * Write relies on when it starts.
 */
#include "platform/screen_model.h"

#include <algorithm>
#include <string>

namespace vel::platform {

ScreenModel::ScreenModel() {
  Clear();
}

void ScreenModel::MoveCursor(int row, int column, bool visible) {
  cursor_row_ = std::clamp(row, 1, kRows);
  cursor_column_ = std::clamp(column, 1, kColumns);
  cursor_visible_ = visible;
}

void ScreenModel::SetColor(int fg, int bg) {
  // Out-of-range colours wrap: foreground 17 becomes 1, background 9 becomes 1.
  fg_ = fg & 0x0F;
  bg_ = bg & 0x07;
}

void ScreenModel::Write(std::string_view cp437) {
  const std::uint8_t attr = Attribute(fg_, bg_);
  for (char c : cp437) {
    if (cursor_row_ > kRows) break;
    SetCell(cursor_row_, cursor_column_, static_cast<std::uint8_t>(c), attr);
    if (++cursor_column_ > kColumns) {
      cursor_column_ = 1;
      ++cursor_row_;
    }
  }
  // The cursor stays on the screen even when the text filled the last cell.
  if (cursor_row_ > kRows) {
    // Writing "ab" at row 25, column 80 stores 'a', drops 'b' and leaves the cursor on that same
    // cell.
    cursor_row_ = kRows;
    cursor_column_ = kColumns;
  }
}

void ScreenModel::WriteLine(std::string_view cp437) {
  Write(cp437);
  cursor_column_ = 1;
  if (cursor_row_ < kRows) {
    ++cursor_row_;
    return;
  }
  // A line end on the bottom row scrolls the screen up by one row, as a console does.
  std::copy(bytes_.begin() + kColumns * 2, bytes_.end(), bytes_.begin());
  const std::uint8_t attr = Attribute(fg_, bg_);
  for (int column = 1; column <= kColumns; ++column) SetCell(kRows, column, ' ', attr);
}

void ScreenModel::Clear() {
  const std::uint8_t attr = Attribute(fg_, bg_);
  for (int i = 0; i < kScreenBytes; i += 2) {
    bytes_[static_cast<std::size_t>(i)] = ' ';
    bytes_[static_cast<std::size_t>(i + 1)] = attr;
  }
  cursor_row_ = 1;
  cursor_column_ = 1;
}

void ScreenModel::SetCell(int row, int column, std::uint8_t ch, std::uint8_t attr) {
  // Row 26, column 1 would be offset 4000, just past the array; such positions are ignored here,
  // where MoveCursor clamps them.
  if (row < 1 || row > kRows || column < 1 || column > kColumns) return;
  const auto at = static_cast<std::size_t>(Offset(row, column));
  bytes_[at] = ch;
  bytes_[at + 1] = attr;
}

std::string ScreenModel::RowText(int row) const {
  std::string text;
  text.reserve(kColumns);
  for (int column = 1; column <= kColumns; ++column)
    text.push_back(static_cast<char>(CharAt(row, column)));
  return text;
}

}  // namespace vel::platform
