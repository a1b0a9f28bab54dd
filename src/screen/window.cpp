/*
 * Draws framed text-mode windows and notices on the program's 25 by 80 screen, and saves and
 * restores what they cover. DrawWindow first brings its arguments into range, then builds the
 * whole window as strings, plays the opening effect, writes the rows over it, and adds the shadow
 * and the title. The notices build on it: lines centred on the screen, a wait for a key and, for
 * the passing kind, a copy of the covered cells taken before and put back after. The current
 * colours and FrameChars are shared state that a drawn window leaves changed. The remaining
 * functions copy screen areas, name the video segment and sound the key click.
 */
#include "screen/window.h"

#include <algorithm>
#include <array>
#include <string>

namespace vel::screen {
namespace {

using platform::Attribute;

// The characters of one border style.
struct BorderChars {
  // The values are code page 437 box-drawing characters, held as bytes because a screen cell takes
  // one byte for its character.
  std::uint8_t top_left, top_right, bottom_left, bottom_right;
  std::uint8_t vertical, horizontal;
  // The side tees join the outer vertical line to inner_horizontal, the top and bottom tees join
  // the outer horizontal line to inner_vertical. They must fit both line kinds: in the "double
  // outer" style 199 ties a double side to a single divider.
  std::uint8_t left_tee, right_tee, top_tee, bottom_tee, cross;
  std::uint8_t title_left, title_right;
  // The two inner tees sit within a divider, where the inner vertical line starts below it or ends
  // above it.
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
  // A negative count becomes 0, since the cast to an unsigned size would otherwise ask for an
  // enormous string.
  return std::string(static_cast<std::size_t>(std::max(count, 0)), static_cast<char>(ch));
}

// Writes text from (row, column) on one row only, clipped to the screen.
void PutText(platform::ScreenModel& screen, int row, int column, std::string_view text,
             std::uint8_t attr) {
  // The loop tests no bounds itself. DrawShadow can pass row 26 and columns 81 and 82, so the
  // clipping rests on SetCell.
  for (char c : text) {
    screen.SetCell(row, column++, static_cast<std::uint8_t>(c), attr);
  }
}

// An empty frame with corners at (y1, x1) and (y2, x2), for the opening effect.
void DrawEmptyFrame(platform::ScreenModel& screen, int y1, int x1, int y2, int x2,
                    const BorderChars& b, std::uint8_t attr) {
  // A frame needs two rows and two columns for its corners. Past this test inner is at least 0,
  // where the corners stand side by side.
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

// The rows of a window of `height` rows and `width` columns inside its frame, in one of the ten
// layouts.
std::vector<std::string> BuildRows(int height, int width, int layout, const BorderChars& b) {
  // Here height counts the border rows, but width leaves out the two border columns, so a plain
  // row is width + 2 characters long.
  const auto line = [](std::uint8_t first, std::uint8_t fill, int count, std::uint8_t last) {
    std::string row(1, static_cast<char>(first));
    row += Repeat(fill, count);
    row.push_back(static_cast<char>(last));
    return row;
  };
  // A split row parts the inside in two halves round the inner line; an even width leaves the
  // right half one column shorter.
  const int left_half = (width % 2 == 1) ? (width - 1) / 2 : width / 2;
  // The halves and the inner line together fill the width: 58 gives 29 + 1 + 28, and 57 gives 28 +
  // 1 + 28.
  const int right_half = (width % 2 == 1) ? (width - 1) / 2 : width / 2 - 1;
  const auto split = [&](std::uint8_t first, std::uint8_t fill, std::uint8_t middle,
                         std::uint8_t last) {
    std::string row(1, static_cast<char>(first));
    row += Repeat(fill, left_half);
    row.push_back(static_cast<char>(middle));
    row += Repeat(fill, right_half);
    row.push_back(static_cast<char>(last));
    return row;
  };
  const std::string plain_top = line(b.top_left, b.horizontal, width, b.top_right);
  const std::string plain_bottom = line(b.bottom_left, b.horizontal, width, b.bottom_right);
  const std::string blank = line(b.vertical, ' ', width, b.vertical);
  const std::string divider = line(b.left_tee, b.inner_horizontal, width, b.right_tee);
  const std::string split_top = split(b.top_left, b.horizontal, b.top_tee, b.top_right);
  const std::string split_bottom = split(b.bottom_left, b.horizontal, b.bottom_tee, b.bottom_right);
  const std::string split_row = split(b.vertical, ' ', b.inner_vertical, b.vertical);
  // The name tells where the divider lies: this one is above the split part, so its tee opens
  // downwards, and divider_below closes the split part from underneath.
  const std::string divider_above =
      split(b.left_tee, b.inner_horizontal, b.inner_top_tee, b.right_tee);
  const std::string divider_below =
      split(b.left_tee, b.inner_horizontal, b.inner_bottom_tee, b.right_tee);
  const std::string divider_cross = split(b.left_tee, b.inner_horizontal, b.cross, b.right_tee);

  // Every row starts out blank, and the layouts below overwrite just the rows they need.
  std::vector<std::string> rows(static_cast<std::size_t>(height), blank);
  const auto set = [&](int i, const std::string& text) {  // row i counted from 1
    if (i >= 1 && i <= height) rows[static_cast<std::size_t>(i - 1)] = text;
  };
  // Dividers never replace the outer border rows.
  const auto set_inner = [&](int i, const std::string& text) {
    // A low window thus loses its dividers instead of its border: with height 3, layout 1 aims at
    // rows 3 and 1, and both are dropped.
    if (i > 1 && i < height) set(i, text);
  };
  const auto split_range = [&](int from, int to) {
    // With from above to the loop does nothing, so low windows need no special case.
    for (int i = from; i <= to; ++i) set_inner(i, split_row);
  };
  set(1, plain_top);
  set(height, plain_bottom);
  switch (layout) {
    case 1:
      set_inner(3, divider);
      set_inner(height - 2, divider);
      break;
    case 2:
      set_inner(3, divider);
      break;
    case 3:
      set_inner(height - 2, divider);
      break;
    case 4:
      set(1, split_top);
      split_range(2, height - 1);
      set(height, split_bottom);
      break;
    case 5:
      // The middle row for an odd height (9 gives row 5), the row just below the middle for an
      // even one (10 gives row 6).
      set_inner(height / 2 + 1, divider);
      break;
    case 6:
      set(1, split_top);
      split_range(2, height - 1);
      // This has to follow split_range, which would overwrite the crossing row with an ordinary
      // split row.
      set_inner(height / 2 + 1, divider_cross);
      set(height, split_bottom);
      break;
    case 7:
      // Rows above the divider stay undivided, so the plain top border is kept and only the bottom
      // border gets a tee.
      set_inner(3, divider_above);
      split_range(4, height - 1);
      set(height, split_bottom);
      break;
    case 8:
      set(1, split_top);
      // The split stops above the divider at height - 2, leaving one undivided row between it and
      // the plain bottom border.
      split_range(2, height - 3);
      set_inner(height - 2, divider_below);
      break;
    case 9:
      set_inner(3, divider_above);
      split_range(4, height - 3);
      set_inner(height - 2, divider_below);
      break;
    // Layout 0 keeps the plain frame with nothing inside.
    default:
      break;
  }
  return rows;
}

// Brings every value into its range, so that every call draws something sensible.
void Correct(Rect& r, WindowStyle& style, std::string_view& title) {
  // Clamping comes first, then swapping, then widening. Top 30 and bottom 10 become 22 and 10,
  // then 10 and 22. Equal edges occur at most at row 22 or column 79, so adding 1 stays on the
  // screen, and afterwards bottom > top and right > left hold.
  r.top = std::clamp(r.top, 1, 22);
  r.left = std::clamp(r.left, 1, 79);
  r.bottom = std::clamp(r.bottom, 2, 25);
  r.right = std::clamp(r.right, 2, 80);
  if (r.bottom < r.top) std::swap(r.top, r.bottom);
  if (r.right < r.left) std::swap(r.left, r.right);
  if (r.bottom == r.top) r.bottom = r.top + 1;
  if (r.right == r.left) r.right = r.left + 1;
  if (style.fg < 0 || style.fg > 15) style.fg = 7;
  if (style.bg < 0 || style.bg > 7) style.bg = 0;
  if (style.layout < 0 || style.layout > 9) style.layout = 0;
  if (style.border < 0 || style.border > 5) style.border = 0;
  // Only values above 17 are replaced. DrawShadow takes 0 to 15 as a colour and draws nothing for
  // other values except kShadowSeeThrough.
  if (style.shadow > 17) style.shadow = kNoShadow;
  if (style.effect < 0 || style.effect > 3) style.effect = 0;
  // A title that is too long is dropped whole, not cut. For columns 11 to 70 the limit is 55
  // characters; with its two end characters such a title fills columns 12 to 68 and leaves one
  // piece of border line before the corner.
  if (static_cast<int>(title.size()) > r.right - r.left - 4) title = {};
}

// The last window's corners and lines are remembered; its tees are not.
void RememberFrame(Program& p, const BorderChars& b) {
  p.FrameChars[kTopLeft] = b.top_left;
  p.FrameChars[kTopRight] = b.top_right;
  p.FrameChars[kBottomLeft] = b.bottom_left;
  p.FrameChars[kBottomRight] = b.bottom_right;
  p.FrameChars[kVertical] = b.vertical;
  p.FrameChars[kHorizontal] = b.horizontal;
}

// The opening effect: an empty frame grows from the middle to the window's size, 3 columns a
// step (effect 1: in the window's own proportion, effect 3: one column).
void DrawOpening(platform::ScreenModel& screen, const Rect& r, int effect, const BorderChars& b,
                 std::uint8_t attr) {
  int step = 3;
  // The division relies on Correct having made bottom greater than top. A window on rows 10 to 14
  // and columns 11 to 70 gives 59 / 4 = 14 columns for each row.
  if (effect == 1) step = (r.right - r.left) / (r.bottom - r.top);
  if (effect == 3) step = 1;
  step = std::max(step, 1);  // a window taller than wide still opens
  int x1 = r.left + (r.right - r.left) / 2, x2 = x1;
  int y1 = r.top + (r.bottom - r.top) / 2, y2 = y1;
  // The loop may stop one column or row short of the corner, because DrawWindow writes the
  // complete rows over the last frame anyway.
  while (x1 > r.left + 1 || y1 > r.top + 1) {
    if (x1 > r.left) x1 -= step;
    if (x2 < r.right) x2 += step;
    if (y1 > r.top) --y1;
    if (y2 < r.bottom) ++y2;
    // A step can jump past the left edge, and then both sides snap to the final size. With left
    // 11, right 70 and step 3, x1 runs from 40 down to 13, then to 10, and is set to 11 while x2
    // becomes 70.
    if (x1 < r.left) {
      x1 = r.left;
      x2 = r.right;
    }
    if (y1 < r.top) {
      y1 = r.top;
      y2 = r.bottom;
    }
    DrawEmptyFrame(screen, y1, x1, y2, std::min(x2, 80), b, attr);
  }
}

// Two columns to the right and one row below the window, offset by one row and two columns.
void DrawShadow(platform::ScreenModel& screen, const Rect& r, int shadow) {
  // The block character fills its whole cell, so the shadow colour is given as the foreground. For
  // rows 10 to 14 and columns 11 to 70, the strip covers columns 71 and 72 on rows 11 to 15, and
  // the lower line runs from column 13 to 71 to meet it.
  if (shadow >= 0 && shadow <= 15) {
    const std::uint8_t shadow_attr = Attribute(shadow, 0);
    for (int row = r.top + 1; row <= r.bottom + 1; ++row)
      PutText(screen, row, r.right + 1, "\xDB\xDB", shadow_attr);
    PutText(screen, r.bottom + 1, r.left + 2, Repeat(219, r.right - r.left), shadow_attr);
  } else if (shadow == kShadowSeeThrough) {
    // The see-through shadow only dims the attribute; the characters under it stay readable.
    const auto dim = [&](int row, int column) {
      // A window touching the right or bottom edge has shadow cells on columns 81 and 82 or row
      // 26, which are skipped. Attribute 7 is light grey on black.
      if (row >= 1 && row <= 25 && column >= 1 && column <= 80) screen.SetAttr(row, column, 7);
    };
    for (int row = r.top + 1; row <= r.bottom + 1; ++row) {
      dim(row, r.right + 1);
      dim(row, r.right + 2);
    }
    for (int column = r.left + 2; column <= r.right + 2; ++column) dim(r.bottom + 1, column);
  }
}

}  // namespace

void SetColor(Program& p, int fg, int bg) {
  p.Screen().SetColor(fg, bg);
}

// The text appears in the current colours, so SetColor or DrawWindow has to come first.
void WriteAt(Program& p, int row, int column, std::string_view text) {
  p.Screen().MoveCursor(row, column, false);
  p.Screen().Write(text);
}

// Centres on the 80-column screen, not in a window, so a notice's window should itself be centred.
// A text of 23 characters starts at column 57 / 2 + 1 = 29. Nothing is cut here; callers must keep
// the text short enough.
void PrintCentered(Program& p, std::string_view text, int row) {
  const int length = static_cast<int>(text.size());
  WriteAt(p, row, (80 - length) / 2 + 1, text);
}

// The rectangle, style and title are copies, so the caller does not see what Correct changed in
// them.
void DrawWindow(Program& p, Rect rect, WindowStyle style, std::string_view title) {
  Correct(rect, style, title);
  const BorderChars& b = kBorders[static_cast<std::size_t>(style.border)];
  RememberFrame(p, b);
  const auto [top, left, bottom, right] = rect;
  const std::vector<std::string> rows =
      BuildRows(bottom - top + 1, right - left - 1, style.layout, b);

  platform::ScreenModel& screen = p.Screen();
  screen.SetColor(style.fg, style.bg);
  // The effect has to run before the rows are written, as its empty frames would wipe out the
  // dividers.
  if (style.effect != 0) DrawOpening(screen, rect, style.effect, b, Attribute(style.fg, style.bg));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    screen.MoveCursor(top + static_cast<int>(i), left, false);
    screen.Write(rows[i]);
  }
  DrawShadow(screen, rect, style.shadow);

  // The window's colours stay current on return, which is what gives the lines ShowNotice prints
  // next the same colours.
  screen.SetColor(style.fg, style.bg);
  if (!title.empty()) {
    std::string framed(1, static_cast<char>(b.title_left));
    framed += title;
    framed.push_back(static_cast<char>(b.title_right));
    screen.MoveCursor(top, left + 1, false);
    screen.Write(framed);
  }
}

// The click sounds after the key has arrived, and only with SoundOn set.
platform::Key WaitForKey(Program& p) {
  const platform::Key key = p.io.ReadKey();
  KeyClick(p);
  return key;
}

// The lines go on consecutive rows from first_row without a check against the window's height or
// width. Both branches wait for a key and discard it; `click` only decides whether it is heard.
void ShowNotice(Program& p, Rect rect, WindowStyle style, std::string_view title, int first_row,
                std::span<const std::string_view> lines, NoticeClick click) {
  DrawWindow(p, rect, style, title);
  int row = first_row;
  for (const std::string_view line : lines) PrintCentered(p, line, row++);
  if (click == NoticeClick::kClick) {
    WaitForKey(p);
  } else {
    p.io.ReadKey();
  }
}

void ShowNotice(Program& p, Rect rect, WindowStyle style, std::string_view title, int first_row,
                std::initializer_list<std::string_view> lines, NoticeClick click) {
  // The span borrows the list's array without copying it, which is enough because the notice is
  // finished before this call returns.
  ShowNotice(p, rect, style, title, first_row, {lines.begin(), lines.size()}, click);
}

void ShowPassingNotice(Program& p, Rect rect, WindowStyle style, std::string_view title,
                       int first_row, std::span<const std::string_view> lines) {
  // The shadow takes two more columns to the right and one more row below.
  ScreenBuffer under;
  // The area comes from the rectangle as passed, while DrawWindow draws the corrected one. Callers
  // must therefore pass a rectangle already in range and in order, or the two areas differ.
  SaveScreenRect(p, rect.left, rect.right + 2, rect.top, rect.bottom + 1, under);
  // The colours must be read before ShowNotice, since DrawWindow replaces them.
  const int fg = p.Screen().Foreground(), bg = p.Screen().Background();
  ShowNotice(p, rect, style, title, first_row, lines);
  RestoreScreenRect(p, rect.left, rect.right + 2, rect.top, rect.bottom + 1, under);
  SetColor(p, fg, bg);
}

void ShowPassingNotice(Program& p, Rect rect, WindowStyle style, std::string_view title,
                       int first_row, std::initializer_list<std::string_view> lines) {
  ShowPassingNotice(p, rect, style, title, first_row, {lines.begin(), lines.size()});
}

// Each cell takes two bytes, character and attribute: rows 10 to 15 and columns 11 to 72 need 62 *
// 6 * 2 = 744. A result of 0 or less makes the save and the restore return at once.
int ScreenRectSize(int left, int right, int top, int bottom) {
  return (right - left + 1) * (bottom - top + 1) * 2;
}

void SaveScreenRect(Program& p, int left, int right, int top, int bottom, ScreenBuffer& buffer) {
  const int size = ScreenRectSize(left, right, top, bottom);
  if (size <= 0) return;
  // The buffer grows but never shrinks, so one buffer can serve areas of different sizes.
  if (static_cast<int>(buffer.size()) < size) buffer.resize(static_cast<std::size_t>(size));
  const platform::ScreenModel& screen = p.Screen();
  std::size_t at = 0;
  for (int row = top; row <= bottom; ++row) {
    // The position advances in the loop header so that the `continue` below still steps over the
    // two bytes of a skipped cell.
    for (int column = left; column <= right; ++column, at += 2) {
      // Cells beyond the screen edge keep their places in the buffer but are not read.
      if (row < 1 || row > 25 || column < 1 || column > 80) continue;
      buffer[at] = screen.CharAt(row, column);
      buffer[at + 1] = screen.AttrAt(row, column);
    }
  }
}

// The buffer does not record its shape, so the corners must be those given to SaveScreenRect. A
// buffer that is too small leaves the screen untouched.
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

// A row is 160 bytes, 80 cells of two bytes, and each byte is stored at its own screen offset:
// rows 3 to 5 fill bytes 320 to 799. Separate row ranges can therefore share one buffer, but the
// format differs from that of SaveScreenRect.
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
  // Only the bytes up to the end of last_row are needed. Because the offsets are absolute, a part
  // of the saved rows can be restored on its own.
  if (buffer.size() < static_cast<std::size_t>(last_row * 160)) return;
  for (int offset = (first_row - 1) * 160; offset < last_row * 160; ++offset) {
    p.Screen().Poke(offset, buffer[static_cast<std::size_t>(offset)]);
  }
}

// 0xB000 is the text memory segment of monochrome PC adapters and 0xB800 that of colour ones,
// which is also the answer for every port byte other than 0xB4.
int VideoSegment(Program& p) {
  return p.io.DisplayPortByte() == 0xB4 ? 0xB000 : 0xB800;
}

void Beep(Program& p) {
  p.io.Sound().Beep();
}

// The SoundOn test is made here and not in Beep, so a direct call of Beep does not depend on that
// setting.
void KeyClick(Program& p) {
  if (p.SoundOn) Beep(p);
}

}  // namespace vel::screen
