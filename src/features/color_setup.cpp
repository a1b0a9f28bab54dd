/*
 * Lets the user change the program's colours and keeps the choice in a settings file. ColorSetup
 * saves the screen and then branches: a monochrome display gets a menu of two ready-made sets, a
 * colour display gets the interactive changer. The changer edits p.Colors directly, so its model
 * shows each step at once, and a copy taken beforehand is what ESC puts back. Both branches save
 * through SaveSettingsRecord, and a failed write leaves the new colours in use for the session.
 */
#include "features/color_setup.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "colors/color_scheme.h"
#include "platform/keys.h"
#include "screen/file_search.h"
#include "screen/menu.h"
#include "screen/window.h"
#include "text/text.h"

namespace vel::features {
namespace {

namespace keys = platform::keys;
using screen::DrawWindow;
using screen::InfoWindowStyle;
using screen::MenuWindowStyle;
using screen::PrintCentered;

// Fixed colours for the changer's own screen, so that its colour bars and key help look the same
// whatever the scheme being edited becomes.
constexpr int kWhite = 15, kBlack = 0, kRed = 4, kBlue = 1, kYellow = 14, kLightCyan = 11,
              kLightGreen = 10;

constexpr char kPointer = '\x10';
constexpr char kPointerLeft = '\x11';
constexpr char kArrowUp = '\x18';
constexpr char kArrowDown = '\x19';
constexpr char kArrowRight = '\x1A';
constexpr char kArrowLeft = '\x1B';
constexpr char kBullet = '\xF9';
constexpr char kFullBlock = '\xDB';
constexpr char kShade = '\xB1';

std::string Chars(char c, int count) {
  return std::string(static_cast<std::size_t>(count), c);
}

// The colours stay set after the call, so a later WriteAt without its own SetColor depends on what
// was drawn before it.
void Put(Program& p, int row, int column, int fg, int bg, std::string_view text) {
  screen::SetColor(p, fg, bg);
  screen::WriteAt(p, row, column, text);
}

bool FileOnDisk(Program& p, std::string_view name) {
  // The search needs somewhere to put its record; only the result code matters here.
  std::string record;
  return screen::FindFirstFile(p, name, record) == screen::kSearchFound;
}

// The colour setup's notices: a double-outer frame in the information colours.
constexpr screen::Rect kNoticeRect{12, 9, 16, 72};
constexpr std::string_view kNoticeTitle = " A small problem... ";
constexpr screen::WindowStyle NoticeStyle(const ColorScheme& c, int effect) {
  return {.fg = c.InfoWindowFg, .bg = c.InfoWindowBg, .border = 4, .effect = effect};
}

// Replaces a settings file of the working folder with `record`. Only the record is written:
// bytes that stood after it in the old file are not carried over (the file may be a link to one
// that holds something else). A failed write leaves the old file as it was and says so in a
// framed window.
bool SaveSettingsRecord(Program& p, std::string_view name, std::string_view record,
                        std::string_view kept) {
  const platform::IoResult result = p.io.Files().WriteAtomic(name, record);
  if (result.ok) return true;

  // The notice covers part of the caller's screen, so all 25 rows are kept and put back before
  // returning.
  ScreenBuffer under;
  screen::SaveScreenRows(p, 1, 25, under);
  std::string line = std::string(name) + " could not be written: " + result.error;
  // The notice frame spans columns 9 to 72, which leaves 62 inside; an error text of unknown
  // length is cut to fit.
  if (line.size() > 60) line.resize(60);
  screen::ShowNotice(p, kNoticeRect, NoticeStyle(p.Colors, 0), kNoticeTitle, kNoticeRect.top + 1,
                     {line, kept, "To continue, hit any key."});
  screen::RestoreScreenRows(p, 1, 25, under);
  return false;
}

// ---- The monochrome sets ----

void MonochromeSetMenu(Program& p) {
  const ColorScheme& c = p.Colors;
  DrawWindow(p, {5, 54, 8, 69}, MenuWindowStyle(c));
  // A stored value other than 1 puts the pointer on the second set.
  const bool first = p.MonoColorSet == 1;
  const std::array<std::string, 2> items = {
      std::string(1, first ? kPointer : ' ') + "Color Set ^1",
      std::string(1, first ? ' ' : kPointer) + "Color Set ^2"};
  const int choice =
      screen::VerticalMenu(p, items, "L", 56, 68, 6, '^', screen::SchemeMenuColors(c));
  // Leaving the menu without a choice changes neither the set in use nor the file.
  if (choice != 1 && choice != 2) return;
  // The set is applied before it is saved, so it takes effect even if the write fails.
  p.MonoColorSet = choice;
  colors::ApplyMonoColorSet(p, choice);
  SaveSettingsRecord(p, colors::kMonoFileName, colors::EncodeMonoFile(choice),
                     "The new color set stays in use until you quit VELTOOLS.");
}

// ---- The colour changer ----

constexpr int kElements = 6;
// The first ColorScheme value (the foreground) of each element in the order of the list.
constexpr std::array<int, kElements> kElementValue = {4, 6, 8, 2, 0, 10};
// Runs parallel to kElementValue: entry 3 here, "Program Background", belongs to entry 3 there,
// value 2. Reorder both together.
constexpr std::array<std::string_view, kElements> kElementNames = {
    "Normal Menu Items",  "Highlighted Menu Items", "Quick Access Letters",
    "Program Background", "Background Frame",       "Information Windows"};

// What the changer is pointing at: an element counted from 1 as in the list, and which of its two
// colours is being edited.
struct Changer {
  int element = 1;
  bool background = false;

  int ValueIndex() const {
    // An element's background directly follows its foreground in ColorScheme. Element 3 starts at
    // value 8, so its background is value 9.
    return kElementValue[static_cast<std::size_t>(element - 1)] + (background ? 1 : 0);
  }
  int Limit() const { return background ? colors::kMaxBackground : colors::kMaxForeground; }
};

void DrawLabel(Program& p, const Changer& state) {
  // Both words have ten letters, so either one fully overwrites the other in the gap left in the
  // heading.
  Put(p, 5, 25, kYellow, kBlue, state.background ? "BACKGROUND" : "FOREGROUND");
}

void DrawElementPointer(Program& p, const Changer& state) {
  // All six rows are redrawn so that the old pointer disappears. With element 3 chosen, rows 7 and
  // 8 carry the connecting line, row 9 the corner and pointer, and rows 10 to 12 are blanked.
  for (int e = 1; e <= kElements; ++e) {
    std::string mark = "  ";
    if (e < state.element) mark = "\xB3 ";
    if (e == state.element) mark = std::string("\xC0") + kPointer;
    Put(p, 6 + e, 8, kRed, kBlack, mark);
  }
}

void DrawColorCursor(Program& p, int value) {
  // The arrow may move between the row above the bars and the row below them, so both are cleared
  // first, over the full 24 columns of eight three-wide blocks.
  Put(p, 14, 10, kWhite, kBlack, Chars(' ', 24));
  Put(p, 17, 10, kWhite, kBlack, Chars(' ', 24));
  if (value < 8) {
    // Points at the middle of the block: colour 2 fills columns 16 to 18 and its arrow stands in
    // 17. Colour 10 has the same columns one row lower, and 3 * 10 - 13 is 17 again.
    Put(p, 14, 3 * value + 11, kWhite, kBlack, std::string(1, kArrowDown));
  } else {
    Put(p, 17, 3 * value - 13, kWhite, kBlack, std::string(1, kArrowUp));
  }
}

void DrawChangerScreen(Program& p, const Changer& state) {
  // The frame with its inner lines: the element list above row 13, the colour bars below it,
  // the model on the right and the key help under row 18.
  DrawWindow(p, {4, 6, 22, 75}, {.fg = kWhite, .bg = kBlack, .border = 4}, " Color Changer ");
  Put(p, 4, 40, kWhite, kBlack, "\xD1");
  for (int row = 5; row <= 17; ++row) Put(p, row, 40, kWhite, kBlack, "\xB3");
  Put(p, 18, 40, kWhite, kBlack, "\xC1");
  // The line runs from the left frame in column 6 to the divider in column 40, where its last
  // character joins the two.
  Put(p, 13, 6, kWhite, kBlack, "\xC7" + Chars('\xC4', 33) + "\xB4");
  Put(p, 18, 6, kWhite, kBlack, "\xC7" + Chars('\xC4', 33));
  Put(p, 18, 41, kWhite, kBlack, Chars('\xC4', 34) + "\xB6");

  Put(p, 5, 43, kYellow, kBlack,
      kPointer + std::string(" P R O G R A M    M O D E L ") + kPointerLeft);

  Put(p, 5, 8, kYellow, kBlack, "Now changing the            of");
  Put(p, 5, 38, kRed, kBlack, "\xBF");
  DrawLabel(p, state);
  Put(p, 6, 8, kRed, kBlack, "\xDA" + Chars('\xC4', 29) + "\xD9");
  for (int e = 0; e < kElements; ++e) {
    Put(p, 7 + e, 11, kLightCyan, kBlack, kElementNames[static_cast<std::size_t>(e)]);
  }
  DrawElementPointer(p, state);

  // Colours 0 to 7 fill row 15 and 8 to 15 fill row 16, each block three columns wide;
  // DrawColorCursor relies on this layout.
  for (int colour = 0; colour < 16; ++colour) {
    Put(p, colour < 8 ? 15 : 16, 10 + 3 * (colour % 8), colour, kBlack, Chars(kFullBlock, 3));
  }
  DrawColorCursor(p, p.Colors[state.ValueIndex()]);
  DrawColorModel(p);

  screen::SetColor(p, kLightGreen, kBlack);
  PrintCentered(p,
                std::string("Change Foreground/Background ") + kBullet + " +   Change Color " +
                    kBullet + " " + kArrowLeft + " " + kArrowRight,
                19);
  PrintCentered(p, std::string("Change Item ") + kBullet + " " + kArrowUp + " " + kArrowDown, 20);
  PrintCentered(p,
                std::string("Save Color Changes ") + kBullet + " F2   Abandon Color Changes " +
                    kBullet + " ESC",
                21);
}

void SaveColors(Program& p) {
  DrawWindow(p, {9, 26, 13, 55}, {.fg = kWhite, .bg = kRed});
  PrintCentered(p, "Saving Colors", 11);
  // The result is not passed on: F2 ends the changer with true even when the file could not be
  // written, because the colours remain in use.
  SaveSettingsRecord(p, colors::kColorFileName, colors::EncodeColorFile(p.Colors),
                     "The new colors stay in use until you quit VELTOOLS.");
}

// Runs the changer until F2 (returns true) or ESC (returns false, the colours put back).
bool RunColorChanger(Program& p, const ColorScheme& remembered) {
  Changer state;
  DrawChangerScreen(p, state);
  while (true) {
    const platform::Key key = platform::UpperCase(p.io.ReadKey());
    if (key.IsExtended()) {
      // The move is worked out on a copy; keys that do not move the pointer leave through continue
      // and never reach the assignment below.
      int element = state.element;
      switch (key.scan) {
        case keys::kScanUp:
          if (element > 1) --element;
          break;
        case keys::kScanDown:
          if (element < kElements) ++element;
          break;
        case keys::kScanHome:
          element = 1;
          break;
        case keys::kScanEnd:
          element = kElements;
          break;
        case keys::kScanLeft:
        case keys::kScanRight: {
          // A reference into the live scheme, which is why DrawColorModel shows the new colour
          // without any further step.
          int& value = p.Colors[state.ValueIndex()];
          const int limit = state.Limit();
          if (key.scan == keys::kScanLeft) {
            // Left wraps from 0 to the limit and Right from the limit to 0. A value outside the
            // range, perhaps already in the scheme, is brought back by the first key press: to the
            // limit by Left, to 0 by Right.
            value = (value <= 0 || value > limit) ? limit : value - 1;
          } else {
            value = (value >= limit || value < 0) ? 0 : value + 1;
          }
          DrawColorCursor(p, value);
          DrawColorModel(p);
          continue;
        }
        case keys::kScanF2:
          SaveColors(p);
          return true;
        default:
          continue;
      }
      // Only Up, Down, Home and End get here: the pointer and the cursor follow the element.
      state.element = element;
      DrawElementPointer(p, state);
      // The new element keeps the foreground or background choice, but its colour usually differs,
      // so the arrow has to be placed again.
      DrawColorCursor(p, p.Colors[state.ValueIndex()]);
    } else if (key.ch == '+') {
      // Only the choice of value changes here, not a colour, so the model needs no redraw.
      state.background = !state.background;
      DrawColorCursor(p, p.Colors[state.ValueIndex()]);
      DrawLabel(p, state);
    } else if (key.ch == keys::kEsc) {
      // Undoes the changes to every element at once, since the copy dates from before the first
      // key.
      p.Colors = remembered;
      return false;
    }
  }
}

}  // namespace

// Paints a small imitation of the program from p.Colors. The order matters because later parts lie
// over earlier ones: desktop, then open menu, then result window. It changes no colour value, so
// it can be repeated after every step.
void DrawColorModel(Program& p) {
  const ColorScheme& c = p.Colors;
  // The menu bar.
  Put(p, 6, 42, c.MenuFg, c.MenuBg, " Magic Items  NPCs  Dragons     ");
  // The letters are painted over the finished bar, so their columns follow from its text: the bar
  // starts in column 42 with a blank, which puts M in 43. Changing the text means moving them.
  Put(p, 6, 43, c.QuickLetterFg, c.QuickLetterBg, "M");
  Put(p, 6, 56, c.QuickLetterFg, c.QuickLetterBg, "N");
  Put(p, 6, 62, c.QuickLetterFg, c.QuickLetterBg, "D");
  // The desktop: its frame and the shaded fill.
  DrawWindow(p, {7, 42, 17, 73}, {.fg = c.FrameFg, .bg = c.FrameBg, .shadow = -1});
  for (int row = 8; row <= 16; ++row)
    Put(p, row, 43, c.BackgroundFg, c.BackgroundBg, Chars(kShade, 30));
  // An open pull-down menu with its highlight bar and quick-access letters.
  DrawWindow(p, {7, 42, 14, 60}, MenuWindowStyle(c));
  Put(p, 8, 43, c.HighlightFg, c.HighlightBg, " Potions         ");
  constexpr std::array<std::string_view, 5> kItems = {"Scrolls", "Rings", "Wands", "Miscellaneous",
                                                      "Miscellaneous"};
  for (std::size_t i = 0; i < kItems.size(); ++i) {
    // The items fill rows 9 to 13 below the highlight bar; the result window drawn later covers
    // them from column 50 on in rows 11 to 13.
    Put(p, 9 + static_cast<int>(i), 44, c.MenuFg, c.MenuBg, kItems[i]);
  }
  Put(p, 9, 44, c.QuickLetterFg, c.QuickLetterBg, "S");
  Put(p, 10, 44, c.QuickLetterFg, c.QuickLetterBg, "R");
  Put(p, 11, 44, c.QuickLetterFg, c.QuickLetterBg, "W");
  Put(p, 12, 44, c.QuickLetterFg, c.QuickLetterBg, "M");
  // A result window.
  DrawWindow(p, {11, 50, 13, 69}, InfoWindowStyle(c));
  screen::WriteAt(p, 12, 52, "Longsword +1");
}

bool ColorSetup(Program& p) {
  ScreenBuffer saved;
  screen::SaveScreenRows(p, 1, 25, saved);
  // This branch returns false even after a new set was chosen; true is returned only when the
  // colour changer ends with F2.
  if (screen::IsColor(p) == 0) {
    MonochromeSetMenu(p);
    screen::RestoreScreenRows(p, 1, 25, saved);
    return false;
  }

  // A missing file is only announced; the changer still runs with the colours in use.
  if (!FileOnDisk(p, colors::kColorFileName)) {
    screen::ShowNotice(p, kNoticeRect, NoticeStyle(p.Colors, 2), kNoticeTitle, kNoticeRect.top + 1,
                       {"The file VELTOOLS.CLR which contains the color information",
                        "is not on disk.  When you save your colors, a new one",
                        "will be created.  To continue, hit any key."});
    screen::RestoreScreenRows(p, 1, 25, saved);
  }

  // Must be a copy and not a reference, because the changer writes into p.Colors as keys are
  // pressed.
  const ColorScheme remembered = p.Colors;
  const bool changed = RunColorChanger(p, remembered);
  screen::RestoreScreenRows(p, 1, 25, saved);
  return changed;
}

}  // namespace vel::features
