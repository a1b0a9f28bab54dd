#pragma once
// What the screen tests read and lay out on the screen model: the cells of a row, a row of the
// result window, and a patterned screen under a feature's windows.
#include <cstdint>
#include <string>

#include "platform/screen_model.h"

namespace vel::testing_support {

// The characters of row `row`, columns `from` to `to`.
inline std::string Cells(const platform::ScreenModel& screen, int row, int from, int to) {
  return screen.RowText(row).substr(static_cast<std::size_t>(from - 1),
                                    static_cast<std::size_t>(to - from + 1));
}

// Columns 6 to 75 of a row of the result window (the item screen's): the single-line frame, a
// blank, the text padded to the frame.
inline std::string ResultWindowRow(const std::string& text) {
  constexpr char kV = '\xB3';
  std::string inside = " " + text;
  inside.resize(68, ' ');
  return kV + inside + kV;
}

// Letters in a diagonal pattern over the whole screen, so that a restore that misses a cell
// shows.
inline void FillWithPattern(platform::ScreenModel& screen) {
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column)
      screen.SetCell(row, column, static_cast<std::uint8_t>('a' + (row + column) % 26), 0x17);
  }
}

}  // namespace vel::testing_support
