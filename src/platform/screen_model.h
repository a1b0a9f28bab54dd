#pragma once
// The 80 x 25 text screen held as the 4000 bytes of PC screen memory: for each cell the code
// page 437 character, then its attribute (foreground in the low four bits, background above).

#include <array>
#include <cstdint>
#include <string_view>

namespace vel::platform {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;
inline constexpr int kScreenBytes = kRows * kColumns * 2;

// Attribute byte of a foreground 0..15 on a background 0..7.
constexpr std::uint8_t Attribute(int fg, int bg) {
  return static_cast<std::uint8_t>((fg & 0x0F) | ((bg & 0x07) << 4));
}

class ScreenModel {
 public:
  ScreenModel();

  // Moves the cursor; rows 1..25, columns 1..80. Positions outside are clamped onto the screen.
  void MoveCursor(int row, int column, bool visible = false);
  void ShowCursor(bool visible) { cursor_visible_ = visible; }
  void SetColor(int fg, int bg);

  // Writes code page 437 text at the cursor in the current colours, without a line break. Text
  // that runs past column 80 goes on in the next row; nothing is written past row 25.
  void Write(std::string_view cp437);
  // Writes text and then moves the cursor to column 1 of the next row, scrolling the screen up
  // when the cursor is on the bottom row (as a console line does).
  void WriteLine(std::string_view cp437);
  // Fills the screen with blanks in the current colours and homes the cursor.
  void Clear();

  std::uint8_t CharAt(int row, int column) const { return bytes_[Offset(row, column)]; }
  std::uint8_t AttrAt(int row, int column) const { return bytes_[Offset(row, column) + 1]; }
  void SetCell(int row, int column, std::uint8_t ch, std::uint8_t attr);
  void SetAttr(int row, int column, std::uint8_t attr) { bytes_[Offset(row, column) + 1] = attr; }

  // Direct access to screen memory, offset (row - 1) * 160 + (column - 1) * 2.
  std::uint8_t Peek(int offset) const { return bytes_.at(static_cast<std::size_t>(offset)); }
  void Poke(int offset, std::uint8_t value) { bytes_.at(static_cast<std::size_t>(offset)) = value; }
  const std::array<std::uint8_t, kScreenBytes>& Bytes() const { return bytes_; }

  // The characters of one row (1..25) as code page 437 text, for tests and diagnostics.
  std::string RowText(int row) const;

  int CursorRow() const { return cursor_row_; }
  int CursorColumn() const { return cursor_column_; }
  bool CursorVisible() const { return cursor_visible_; }
  int Foreground() const { return fg_; }
  int Background() const { return bg_; }

  static constexpr int Offset(int row, int column) {
    return (row - 1) * kColumns * 2 + (column - 1) * 2;
  }

 private:
  std::array<std::uint8_t, kScreenBytes> bytes_{};
  int cursor_row_ = 1;
  int cursor_column_ = 1;
  bool cursor_visible_ = true;
  int fg_ = 7;
  int bg_ = 0;
};

}  // namespace vel::platform
