#include "screen/window.h"

#include <algorithm>
#include <array>
#include <string>

namespace vel::screen {
namespace {

using platform::Attribute;

// The characters of one border style.
struct BorderChars {
  std::uint8_t top_left, top_right, bottom_left, bottom_right;
  std::uint8_t vertical, horizontal;
  std::uint8_t left_tee, right_tee, top_tee, bottom_tee, cross;
  std::uint8_t title_left, title_right;
  std::uint8_t inner_vertical, inner_horizontal, inner_top_tee, inner_bottom_tee;
};

// clang-format off
constexpr std::array<BorderChars, 6> kBorders{{
  // corners TL  TR   BL   BR   vert horiz  tees L  R    T    B    cross title L R  inner V  H    T    B
  {218, 191, 192, 217, 179, 196,     195, 180, 194, 193, 197,  180, 195,     179, 196, 194, 193},  // single
  {201, 187, 200, 188, 186, 205,     204, 185, 203, 202, 206,  181, 198,     186, 205, 203, 202},  // double
  {214, 183, 211, 189, 186, 196,     199, 182, 210, 208, 215,  180, 195,     186, 196, 210, 208},  // double sides
  {213, 184, 212, 190, 179, 205,     198, 181, 209, 207, 216,  181, 198,     179, 205, 209, 207},  // double top
  {201, 187, 200, 188, 186, 205,     199, 182, 209, 207, 197,  181, 198,     179, 196, 194, 193},  // double outer
  {218, 191, 192, 217, 179, 196,     198, 181, 210, 208, 206,  180, 195,     186, 205, 203, 202},  // single outer
}};
// clang-format on

std::string Repeat(std::uint8_t ch, int count) {
  return std::string(static_cast<std::size_t>(std::max(count, 0)), static_cast<char>(ch));
}

// Writes text from (row, column) on one row only, clipped to the screen.
void PutText(platform::ScreenModel& screen, int row, int column, std::string_view text,
             std::uint8_t attr) {
  for (char c : text) {
    screen.SetCell(row, column++, static_cast<std::uint8_t>(c), attr);
  }
}

// An empty frame with corners at (y1, x1) and (y2, x2), for the opening effect.
void DrawEmptyFrame(platform::ScreenModel& screen, int y1, int x1, int y2, int x2,
                    const BorderChars& b, std::uint8_t attr) {
  if (x2 <= x1 || y2 <= y1) return;
  const int inner = x2 - x1 - 1;
  std::string top(1, static_cast<char>(b.top_left));
  top += Repeat(b.horizontal, inner);
  top.push_back(static_cast<char>(b.top_right));
  std::string middle(1, static_cast<char>(b.vertical));
  middle += std::string(static_cast<std::size_t>(inner), ' ');
  middle.push_back(static_cast<char>(b.vertical));
  std::string bottom(1, static_cast<char>(b.bottom_left));
  bottom += Repeat(b.horizontal, inner);
  bottom.push_back(static_cast<char>(b.bottom_right));
  PutText(screen, y1, x1, top, attr);
  for (int y = y1 + 1; y < y2; ++y) PutText(screen, y, x1, middle, attr);
  PutText(screen, y2, x1, bottom, attr);
}

// The rows of a window of height h and inner width w in one of the ten layouts.
std::vector<std::string> BuildRows(int h, int w, int layout, const BorderChars& b) {
  const auto line = [](std::uint8_t first, std::uint8_t fill, int count, std::uint8_t last) {
    std::string row(1, static_cast<char>(first));
    row += Repeat(fill, count);
    row.push_back(static_cast<char>(last));
    return row;
  };
  const int c = (w % 2 == 1) ? (w - 1) / 2 : w / 2;
  const int d = (w % 2 == 1) ? (w - 1) / 2 : w / 2 - 1;
  const auto split = [&](std::uint8_t first, std::uint8_t fill, std::uint8_t middle,
                         std::uint8_t last) {
    std::string row(1, static_cast<char>(first));
    row += Repeat(fill, c);
    row.push_back(static_cast<char>(middle));
    row += Repeat(fill, d);
    row.push_back(static_cast<char>(last));
    return row;
  };
  const std::string plain_top = line(b.top_left, b.horizontal, w, b.top_right);
  const std::string plain_bottom = line(b.bottom_left, b.horizontal, w, b.bottom_right);
  const std::string blank = line(b.vertical, ' ', w, b.vertical);
  const std::string divider = line(b.left_tee, b.inner_horizontal, w, b.right_tee);
  const std::string split_top = split(b.top_left, b.horizontal, b.top_tee, b.top_right);
  const std::string split_bottom = split(b.bottom_left, b.horizontal, b.bottom_tee, b.bottom_right);
  const std::string split_row = split(b.vertical, ' ', b.inner_vertical, b.vertical);
  const std::string divider_above =
      split(b.left_tee, b.inner_horizontal, b.inner_top_tee, b.right_tee);
  const std::string divider_below =
      split(b.left_tee, b.inner_horizontal, b.inner_bottom_tee, b.right_tee);
  const std::string divider_cross = split(b.left_tee, b.inner_horizontal, b.cross, b.right_tee);

  std::vector<std::string> rows(static_cast<std::size_t>(h), blank);
  const auto set = [&](int i, const std::string& text) {  // row i counted from 1
    if (i >= 1 && i <= h) rows[static_cast<std::size_t>(i - 1)] = text;
  };
  // Dividers never replace the outer border rows.
  const auto set_inner = [&](int i, const std::string& text) {
    if (i > 1 && i < h) set(i, text);
  };
  const auto split_range = [&](int from, int to) {
    for (int i = from; i <= to; ++i) set_inner(i, split_row);
  };
  set(1, plain_top);
  set(h, plain_bottom);
  switch (layout) {
    case 1:
      set_inner(3, divider);
      set_inner(h - 2, divider);
      break;
    case 2:
      set_inner(3, divider);
      break;
    case 3:
      set_inner(h - 2, divider);
      break;
    case 4:
      set(1, split_top);
      split_range(2, h - 1);
      set(h, split_bottom);
      break;
    case 5:
      set_inner(h / 2 + 1, divider);
      break;
    case 6:
      set(1, split_top);
      split_range(2, h - 1);
      set_inner(h / 2 + 1, divider_cross);
      set(h, split_bottom);
      break;
    case 7:
      set_inner(3, divider_above);
      split_range(4, h - 1);
      set(h, split_bottom);
      break;
    case 8:
      set(1, split_top);
      split_range(2, h - 3);
      set_inner(h - 2, divider_below);
      break;
    case 9:
      set_inner(3, divider_above);
      split_range(4, h - 3);
      set_inner(h - 2, divider_below);
      break;
    default:
      break;
  }
  return rows;
}

}  // namespace

void SetColor(Program& p, int fg, int bg) {
  p.Screen().SetColor(fg, bg);
}

void WriteAt(Program& p, int row, int column, std::string_view text) {
  p.Screen().MoveCursor(row, column, false);
  p.Screen().Write(text);
}

void PrintCentered(Program& p, std::string_view text, int row) {
  const int length = static_cast<int>(text.size());
  WriteAt(p, row, (80 - length) / 2 + 1, text);
}

void DrawWindow(Program& p, int top, int left, int bottom, int right, int fg, int bg, int layout,
                int style, int shadow, int effect, std::string_view title) {
  platform::ScreenModel& screen = p.Screen();
  // 1. Corrections: every call draws something sensible.
  top = std::clamp(top, 1, 22);
  left = std::clamp(left, 1, 79);
  bottom = std::clamp(bottom, 2, 25);
  right = std::clamp(right, 2, 80);
  if (bottom < top) std::swap(top, bottom);
  if (right < left) std::swap(left, right);
  if (bottom == top) bottom = top + 1;
  if (right == left) right = left + 1;
  if (fg < 0 || fg > 15) fg = 7;
  if (bg < 0 || bg > 7) bg = 0;
  if (layout < 0 || layout > 9) layout = 0;
  if (style < 0 || style > 5) style = 0;
  if (shadow > 17) shadow = kNoShadow;
  if (effect < 0 || effect > 3) effect = 0;
  if (static_cast<int>(title.size()) > right - left - 4) title = {};

  // 2. The style's characters; the last window's corners and lines are remembered.
  const BorderChars& b = kBorders[static_cast<std::size_t>(style)];
  p.FrameChars[kTopLeft] = b.top_left;
  p.FrameChars[kTopRight] = b.top_right;
  p.FrameChars[kBottomLeft] = b.bottom_left;
  p.FrameChars[kBottomRight] = b.bottom_right;
  p.FrameChars[kVertical] = b.vertical;
  p.FrameChars[kHorizontal] = b.horizontal;

  // 3. The rows.
  const int h = bottom - top + 1;
  const int w = right - left - 1;
  const std::vector<std::string> rows = BuildRows(h, w, layout, b);

  // 4. Colours.
  screen.SetColor(fg, bg);
  const std::uint8_t attr = Attribute(fg, bg);

  // 5. The opening effect: an empty frame grows from the middle.
  if (effect != 0) {
    int step = 3;
    if (effect == 1) step = (right - left) / (bottom - top);
    if (effect == 3) step = 1;
    step = std::max(step, 1);  // a window taller than wide still opens
    int x1 = left + (right - left) / 2, x2 = x1;
    int y1 = top + (bottom - top) / 2, y2 = y1;
    while (x1 > left + 1 || y1 > top + 1) {
      if (x1 > left) x1 -= step;
      if (x2 < right) x2 += step;
      if (y1 > top) --y1;
      if (y2 < bottom) ++y2;
      if (x1 < left) {
        x1 = left;
        x2 = right;
      }
      if (y1 < top) {
        y1 = top;
        y2 = bottom;
      }
      DrawEmptyFrame(screen, y1, x1, y2, std::min(x2, 80), b, attr);
    }
  }

  // 6. The window itself.
  for (int i = 0; i < h; ++i) {
    screen.MoveCursor(top + i, left, false);
    screen.Write(rows[static_cast<std::size_t>(i)]);
  }

  // 7. The shadow.
  if (shadow >= 0 && shadow <= 15) {
    const std::uint8_t shadow_attr = Attribute(shadow, 0);
    for (int row = top + 1; row <= bottom + 1; ++row)
      PutText(screen, row, right + 1, "\xDB\xDB", shadow_attr);
    PutText(screen, bottom + 1, left + 2, Repeat(219, right - left), shadow_attr);
  } else if (shadow == kShadowSeeThrough) {
    // The see-through shadow only dims the attribute; the characters under it stay readable.
    const auto dim = [&](int row, int column) {
      if (row >= 1 && row <= 25 && column >= 1 && column <= 80) screen.SetAttr(row, column, 7);
    };
    for (int row = top + 1; row <= bottom + 1; ++row) {
      dim(row, right + 1);
      dim(row, right + 2);
    }
    for (int column = left + 2; column <= right + 2; ++column) dim(bottom + 1, column);
  }

  // 8. The title.
  screen.SetColor(fg, bg);
  if (!title.empty()) {
    std::string framed(1, static_cast<char>(b.title_left));
    framed += title;
    framed.push_back(static_cast<char>(b.title_right));
    screen.MoveCursor(top, left + 1, false);
    screen.Write(framed);
  }
}

int ScreenRectSize(int left, int right, int top, int bottom) {
  return (right - left + 1) * (bottom - top + 1) * 2;
}

void SaveScreenRect(Program& p, int left, int right, int top, int bottom, ScreenBuffer& buffer) {
  const int size = ScreenRectSize(left, right, top, bottom);
  if (size <= 0) return;
  if (static_cast<int>(buffer.size()) < size) buffer.resize(static_cast<std::size_t>(size));
  const platform::ScreenModel& screen = p.Screen();
  std::size_t at = 0;
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column, at += 2) {
      // Cells beyond the screen edge keep their places in the buffer but are not read.
      if (row < 1 || row > 25 || column < 1 || column > 80) continue;
      buffer[at] = screen.CharAt(row, column);
      buffer[at + 1] = screen.AttrAt(row, column);
    }
  }
}

void RestoreScreenRect(Program& p, int left, int right, int top, int bottom,
                       const ScreenBuffer& buffer) {
  const int size = ScreenRectSize(left, right, top, bottom);
  if (size <= 0 || static_cast<int>(buffer.size()) < size) return;
  platform::ScreenModel& screen = p.Screen();
  std::size_t at = 0;
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column, at += 2) {
      screen.SetCell(row, column, buffer[at], buffer[at + 1]);
    }
  }
}

void SaveScreenRows(Program& p, int first_row, int last_row, ScreenBuffer& buffer) {
  first_row = std::max(first_row, 1);
  last_row = std::min(last_row, 25);
  if (buffer.size() < static_cast<std::size_t>(platform::kScreenBytes))
    buffer.resize(platform::kScreenBytes);
  for (int offset = (first_row - 1) * 160; offset < last_row * 160; ++offset) {
    buffer[static_cast<std::size_t>(offset)] = p.Screen().Peek(offset);
  }
}

void RestoreScreenRows(Program& p, int first_row, int last_row, const ScreenBuffer& buffer) {
  first_row = std::max(first_row, 1);
  last_row = std::min(last_row, 25);
  if (buffer.size() < static_cast<std::size_t>(last_row * 160)) return;
  for (int offset = (first_row - 1) * 160; offset < last_row * 160; ++offset) {
    p.Screen().Poke(offset, buffer[static_cast<std::size_t>(offset)]);
  }
}

int VideoSegment(Program& p) {
  return p.io.DisplayPortByte() == 0xB4 ? 0xB000 : 0xB800;
}

void Beep(Program& p) {
  p.io.Sound().Beep();
}

void KeyClick(Program& p) {
  if (p.SoundOn) Beep(p);
}

}  // namespace vel::screen
