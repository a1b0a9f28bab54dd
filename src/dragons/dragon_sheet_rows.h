#pragma once
// The dragon sheet as text: 25 rows of 80 characters, the same on the screen and on paper but for
// the frame characters. Needs no screen or printer.

#include <array>
#include <string>

#include "dragons/dragon_record.h"
#include "text/frame_chars.h"

namespace vel::dragons {

inline constexpr int kSheetRows = 25;
inline constexpr int kSheetColumns = 80;
using DragonSheetText = std::array<std::string, kSheetRows>;

// The 25 rows of the sheet, each exactly 80 characters, with the frame drawn from `frame`
// (kExtendedFrameChars on the screen, the printer's own set on paper).
DragonSheetText DragonSheetRows(const DragonRecord& record, const text::FrameCharSet& frame);

}  // namespace vel::dragons
