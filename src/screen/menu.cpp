/*
 * Draws and runs the menus and the one-line input field on the text screen, each in a loop that
 * waits for a key, redraws what changed and returns a result. Both menu functions check their
 * arguments and then hand over to one shared class, which differs between them only in how it
 * treats Left, Right and ESC. The menu bar works in two stages: a title is chosen on row 1, then a
 * pull-down opens under it, and Left or Right there closes one window and opens the next. Drawing
 * goes through the screen's current colours, so a colour is set before blanks or text are written.
 */
#include "screen/menu.h"

#include <algorithm>
#include <vector>

#include "screen/window.h"
#include "text/text.h"

namespace vel::screen {
namespace {

using platform::Key;
namespace keys = platform::keys;

// Accepts exactly one letter in either case; an empty string or a word such as "Left" is refused.
bool IsAlignment(std::string_view alignment) {
  const std::string upper = text::UpperCase(alignment);
  return upper == "C" || upper == "L" || upper == "R";
}

// Writes `count` blanks from (row, column) in the current colours, clipped to the screen.
void Blanks(Program& p, int row, int column, int count) {
  // The colours come from the screen's current setting, so callers set them first. Cells are
  // addressed directly, which is why callers place the cursor themselves before they write text.
  platform::ScreenModel& screen = p.Screen();
  const std::uint8_t attr = platform::Attribute(screen.Foreground(), screen.Background());
  for (int i = 0; i < count; ++i) screen.SetCell(row, column + i, ' ', attr);
}

// The shared body of VerticalMenu and PullDownMenu.
class MenuRun {
 public:
  // The items are views, not copies: the caller's strings must stay alive and unchanged until Run
  // returns.
  MenuRun(Program& p, std::vector<std::string_view> items, std::string_view alignment, int left,
          int right, int top, char marker, const MenuColors& colors)
      : p_(p),
        items_(std::move(items)),
        left_(left),
        right_(right),
        top_(top),
        marker_(marker),
        colors_(colors) {
    const std::string align = text::UpperCase(alignment);
    align_ = align.empty() ? 'L' : align[0];
    std::size_t longest = 0;
    for (const auto& item : items_) {
      letters_.push_back(QuickAccessLetter(item, marker_));
      longest = std::max(longest, item.size());
    }
    // The marker is counted in an item's size but never printed: "^Class" has 6 characters and
    // shows 5.
    widest_ = static_cast<int>(longest) - 1;
  }

  int Count() const { return static_cast<int>(items_.size()); }

  // Items count from 1, so item 1 stands on row `top_`. An item whose row falls outside 1 to 25 is
  // not drawn, but the key loop can still select it.
  void DrawItem(int i, bool highlighted) {
    const int row = top_ + i - 1;
    if (row < 1 || row > 25) return;
    const std::string_view item = items_[static_cast<std::size_t>(i - 1)];
    const int length = static_cast<int>(item.size());
    const int inside = right_ - left_ - 1;
    int column = left_;
    if (align_ == 'R') column = right_ - length;
    // With left 10, right 31 and an item of 11 characters, inside is 20 and the text starts at 10
    // + 1 + (20 - 11 - 1) / 2 = 15.
    if (align_ == 'C') column = left_ + 1 + (inside - length - 1) / 2;
    if (highlighted) {
      SetColor(p_, colors_.highlight_fg, colors_.highlight_bg);
    } else {
      SetColor(p_, colors_.normal_fg, colors_.normal_bg);
    }
    // The bar is blanked in the colours just set, before the text goes over it; the other way
    // round would erase the item.
    Blanks(p_, row, left_ - 1, widest_ + 2);
    p_.Screen().MoveCursor(row, std::max(column, 1), false);
    PrintHotkeyText(p_, item, colors_, marker_, highlighted ? 2 : 1);
  }

  // Runs the key loop. `pull_down` adds the Left and Right results and ESC as 27.
  int Run(bool pull_down) {
    // Needs at least one item, since item 1 is drawn highlighted unconditionally; VerticalMenu and
    // PullDownMenu refuse an empty list before they get here.
    for (int i = 1; i <= Count(); ++i) DrawItem(i, false);
    int current = 1;
    DrawItem(current, true);
    // Normal first, highlighted second: when `next` is the current item, as in a menu of one, the
    // row still ends up highlighted.
    const auto move_to = [&](int next) {
      DrawItem(current, false);
      current = next;
      DrawItem(current, true);
    };
    while (true) {
      const Key key = platform::UpperCase(WaitForKey(p_));
      if (key.IsExtended()) {
        // A case that handles its key uses `continue`; one that reaches `break` falls through to
        // the error tune. Left and Right therefore count as wrong keys in a vertical menu.
        switch (key.scan) {
          case keys::kScanUp:
            move_to(current == 1 ? Count() : current - 1);
            continue;
          case keys::kScanDown:
            move_to(current == Count() ? 1 : current + 1);
            continue;
          case keys::kScanHome:
          case keys::kScanPgUp:
            move_to(1);
            continue;
          case keys::kScanEnd:
          case keys::kScanPgDn:
            move_to(Count());
            continue;
          case keys::kScanLeft:
            if (pull_down) return kPullDownLeft;
            break;
          case keys::kScanRight:
            if (pull_down) return kPullDownRight;
            break;
          default:
            break;
        }
        MenuErrorTune(p_);
        continue;
      }
      if (key.ch == keys::kEnter) return current;
      if (key.ch == keys::kEsc) return pull_down ? kPullDownEsc : 0;
      if (key.ch >= 32 && key.ch <= 127) {
        // The loop runs to the end, so when two items share a letter the later one wins. Items
        // without a letter hold 0, which no key in this range equals.
        int match = 0;
        for (int i = 1; i <= Count(); ++i) {
          if (letters_[static_cast<std::size_t>(i - 1)] == key.ch) match = i;
        }
        if (match != 0) {
          // Moves the bar to the item before returning, so the screen shows what the letter chose.
          move_to(match);
          return match;
        }
      }
      MenuErrorTune(p_);
    }
  }

 private:
  Program& p_;
  std::vector<std::string_view> items_;
  int left_, right_, top_;
  char marker_;
  MenuColors colors_;
  char align_ = 'L';
  std::vector<int> letters_;
  // One less than the longest item: the highlight bar spans it and a blank on either side.
  int widest_ = 0;
};

// Shared by both menu functions. A failed check makes them return 0, which in VerticalMenu is also
// the result of ESC.
bool ArgumentsFit(std::string_view alignment, int left, int right, int top) {
  return IsAlignment(alignment) && left >= 1 && right <= 80 && top >= 1 && top <= 24;
}

}  // namespace

void MenuErrorTune(Program& p) {
  p.io.Sound().PlayTune(kMenuErrorTune);
}
void InputErrorTune(Program& p) {
  p.io.Sound().PlayTune(kInputErrorTune);
}

// The values are positional: the normal pair, the highlight pair, then the quick-letter pair, each
// foreground before background.
MenuColors SchemeMenuColors(const ColorScheme& c) {
  return {c.MenuFg, c.MenuBg, c.HighlightFg, c.HighlightBg, c.QuickLetterFg, c.QuickLetterBg};
}

// Looks at the first marker only and returns the letter after it as a capital, to compare with
// keys that were also made upper case: "Roll ^dice" gives 'D'. Without a marker, or with nothing
// after it, the result is 0.
int QuickAccessLetter(std::string_view text, char marker) {
  const auto at = text.find(marker);
  if (at == std::string_view::npos || at + 1 >= text.size()) return 0;
  int letter = static_cast<unsigned char>(text[at + 1]);
  if (letter >= 'a' && letter <= 'z') letter -= 'a' - 'A';
  return letter;
}

// A marker prints nothing; it only changes the colour for the next character, after which the base
// colour returns. In mode 1 "^Hit" shows H in the quick-letter colours and "it" in the normal
// ones. Mode 2 uses the highlight colours throughout, so the letter does not stand out.
void PrintHotkeyText(Program& p, std::string_view text, const MenuColors& colors, char marker,
                     int mode) {
  platform::ScreenModel& screen = p.Screen();
  if (mode == 2) {
    screen.SetColor(colors.highlight_fg, colors.highlight_bg);
  } else {
    screen.SetColor(colors.normal_fg, colors.normal_bg);
  }
  for (char c : text) {
    if (c == marker) {
      if (mode == 1) {
        screen.SetColor(colors.quick_fg, colors.quick_bg);
      } else {
        screen.SetColor(colors.highlight_fg, colors.highlight_bg);
      }
      continue;
    }
    screen.Write(std::string_view(&c, 1));
    if (mode == 2) {
      screen.SetColor(colors.highlight_fg, colors.highlight_bg);
    } else {
      screen.SetColor(colors.normal_fg, colors.normal_bg);
    }
  }
}

int VerticalMenu(Program& p, std::span<const std::string_view> items, std::string_view alignment,
                 int left, int right, int top, char marker, const MenuColors& colors) {
  if (items.size() < 2 || items.size() > 25 || !ArgumentsFit(alignment, left, right, top)) return 0;
  return MenuRun(p, {items.begin(), items.end()}, alignment, left, right, top, marker, colors)
      .Run(false);
}

int VerticalMenu(Program& p, std::span<const std::string> items, std::string_view alignment,
                 int left, int right, int top, char marker, const MenuColors& colors) {
  // Only the views are built here, and they must outlive the inner call; the characters stay in
  // the caller's strings.
  const std::vector<std::string_view> views(items.begin(), items.end());
  return VerticalMenu(p, std::span<const std::string_view>(views), alignment, left, right, top,
                      marker, colors);
}

int PullDownMenu(Program& p, std::span<const std::string> items, std::string_view alignment,
                 int left, int right, int top, char marker, const MenuColors& colors) {
  // Unlike VerticalMenu, one item is enough here. Zero means the menu could not run, because ESC
  // has its own result.
  if (items.empty() || !ArgumentsFit(alignment, left, right, top)) return 0;
  return MenuRun(p, {items.begin(), items.end()}, alignment, left, right, top, marker, colors)
      .Run(true);
}

namespace {

// One run of the menu bar: the title loop on row 1, then the pull-down loop under the chosen
// title.
class MenuBarRun {
 public:
  MenuBarRun(Program& p, const MainMenu& menu, std::string_view alignment, char marker, int shadow,
             const MenuColors& colors)
      : p_(p),
        menu_(menu),
        alignment_(alignment),
        marker_(marker),
        shadow_(shadow),
        colors_(colors),
        count_(static_cast<int>(menu.Titles.size())) {
    // A title's size includes its unprinted marker, so adding size + 1 leaves two blanks between
    // titles: "^Help" at column 2 fills columns 2 to 5 and the next title starts at 8.
    int column = 2;
    for (const auto& title : menu.Titles) {
      letters_.push_back(QuickAccessLetter(title, marker));
      columns_.push_back(column);
      column += static_cast<int>(title.size()) + 1;
    }
  }

  // The bar with every title, the first one highlighted.
  void DrawBar() {
    // Has to come before Open or ChooseTitle: it highlights title 1, which is where `previous_`
    // and `current_` start, so the first move knows which title to set back to normal.
    SetColor(p_, colors_.normal_fg, colors_.normal_bg);
    Blanks(p_, 1, 1, 80);
    for (int k = 1; k <= count_; ++k) DrawTitle(k, false);
    DrawTitle(1, true);
  }

  // Highlights `title` at once, as if the user had moved there.
  void Open(int title) {
    current_ = std::clamp(title, 1, count_);
    ShowCurrent();
  }

  // The title loop: Left, Right, Home and End move along the bar; Down, Enter or a title's
  // letter open it. Returns false for ESC.
  bool ChooseTitle() {
    while (true) {
      const Key key = platform::UpperCase(WaitForKey(p_));
      bool open = false;
      if (key.IsExtended()) {
        switch (key.scan) {
          case keys::kScanLeft:
            current_ = Before(current_);
            break;
          case keys::kScanRight:
            current_ = After(current_);
            break;
          case keys::kScanHome:
            current_ = 1;
            break;
          case keys::kScanEnd:
            current_ = count_;
            break;
          case keys::kScanDown:
            open = true;
            break;
          default:
            break;
        }
      } else if (key.ch == keys::kEsc) {
        return false;
      } else if (key.ch == keys::kEnter) {
        open = true;
      } else {
        // Here the first title with the letter wins. A key that matches nothing changes nothing
        // and sounds no tune.
        for (int k = 1; k <= count_; ++k) {
          if (letters_[static_cast<std::size_t>(k - 1)] == key.ch) {
            current_ = k;
            open = true;
            break;
          }
        }
      }
      ShowCurrent();
      if (open) return true;
    }
  }

  // The pull-down loop: Left and Right open the neighbouring menu, an item ends the run with
  // that item, ESC leaves the menus (menu 0) and sets QuitFlag. `menu_to_open` follows the menu.
  MenuChoice RunPullDowns(int& menu_to_open) {
    MenuChoice choice;
    p_.QuitFlag = false;
    while (!p_.QuitFlag) {
      const std::size_t index = static_cast<std::size_t>(current_ - 1);
      // Keeps the span passed to PullDownMenu inside the menu's item array, whatever the count
      // says.
      const int count = std::clamp(menu_.Counts[index], 0, MainMenu::kMaxItems);
      int longest = 0;
      for (int i = 0; i < count; ++i) {
        longest = std::max(
            longest, static_cast<int>(menu_.Items[index][static_cast<std::size_t>(i)].size()));
      }
      // The window hangs under its title, pushed left where it would pass column 78.
      int left = std::max(columns_[index] - 1, 1);
      // The highlight bar is longest + 1 cells wide, and this width lets it fill the window
      // exactly between its side columns. With longest 20 the bar covers left + 1 to left + 21 and
      // the right side stands at left + 22.
      int right = left + longest + 2;
      if (right > 78) {
        // Moves the window without changing its width: with longest 20 and a title at column 60,
        // 59 to 81 becomes 56 to 78.
        left = 76 - longest;
        right = 78;
      }
      const int bottom = count + 3;
      ScreenBuffer under;
      // Saves one row and two columns more than the window takes. Since `right` is at most 78, the
      // area ends at column 80 or before.
      SaveScreenRect(p_, left, right + 2, 2, count + 4, under);
      DrawWindow(p_, {2, left, bottom, right},
                 {.fg = colors_.normal_fg, .bg = colors_.normal_bg, .shadow = shadow_});
      const int result = PullDownMenu(
          p_,
          std::span<const std::string>(menu_.Items[index].data(), static_cast<std::size_t>(count)),
          alignment_, left + 2, right - 2, 3, marker_, colors_);
      // Left and Right are tested before the item range. ESC gives 27, above the 17 items a menu
      // can hold, so it cannot pass for an item; an empty menu gives 0 and also ends in the last
      // branch.
      if (result == kPullDownLeft) {
        current_ = Before(current_);
        menu_to_open = current_;
      } else if (result == kPullDownRight) {
        current_ = After(current_);
        menu_to_open = current_;
      } else if (result >= 1 && result <= count) {
        menu_to_open = current_;
        // Returns without restoring the area under the window, so the pull-down is still on the
        // screen when the caller gets the choice.
        return {current_, result};
      } else {
        // ESC (or a menu that could not run) leaves the menus.
        choice = {0, 0};
        menu_to_open = current_;
        p_.QuitFlag = true;
      }
      ShowCurrent();
      // Must use this round's `left`, `right` and `count`, before the next round computes its own.
      // It runs after ESC too, as QuitFlag is tested only at the top of the loop.
      RestoreScreenRect(p_, left, right + 2, 2, count + 4, under);
    }
    return choice;
  }

 private:
  void DrawTitle(int k, bool highlighted) {
    p_.Screen().MoveCursor(1, columns_[static_cast<std::size_t>(k - 1)], false);
    PrintHotkeyText(p_, menu_.Titles[static_cast<std::size_t>(k - 1)], colors_, marker_,
                    highlighted ? 2 : 1);
  }
  void ShowCurrent() {
    // Normal before highlighted, so that the title stays highlighted when previous and current are
    // the same.
    DrawTitle(previous_, false);
    DrawTitle(current_, true);
    previous_ = current_;
  }
  int Before(int k) const { return k == 1 ? count_ : k - 1; }
  int After(int k) const { return k == count_ ? 1 : k + 1; }

  Program& p_;
  const MainMenu& menu_;
  std::string_view alignment_;
  char marker_;
  int shadow_;
  MenuColors colors_;
  int count_;
  std::vector<int> letters_;
  std::vector<int> columns_;
  int previous_ = 1;
  int current_ = 1;
};

}  // namespace

MenuChoice MenuBar(Program& p, const MainMenu& menu, std::string_view alignment, char marker,
                   int shadow, const MenuColors& colors, int& menu_to_open) {
  MenuBarRun bar(p, menu, alignment, marker, shadow, colors);
  bar.DrawBar();
  p.QuitFlag = false;
  // A nonzero value skips the title loop and opens that menu directly. RunPullDowns stores the
  // last menu shown in it, so a caller that passes the same variable again returns to that menu.
  if (menu_to_open != 0) {
    bar.Open(menu_to_open);
  } else if (!bar.ChooseTitle()) {
    return {0, 0};
  }
  return bar.RunPullDowns(menu_to_open);
}

std::string InputLine(Program& p, int column, int row, int max_length, int fg, int bg) {
  // With no recall list, Up and Down both just sound the error tune.
  return InputLine(p, column, row, max_length, fg, bg, {}, {});
}

std::string InputLine(Program& p, int column, int row, int max_length, int fg, int bg,
                      std::string_view typed, std::span<const std::string> recall) {
  platform::ScreenModel& screen = p.Screen();
  // Comes before the conversion to an unsigned size, where a negative length would turn into a
  // huge limit.
  max_length = std::max(max_length, 0);
  const auto limit = static_cast<std::size_t>(max_length);
  std::string text(typed.substr(0, std::min(typed.size(), limit)));
  // The recalled entry shown (recall.size() while none is), and what was typed before Up.
  std::size_t recalled = recall.size();
  std::string draft;
  const auto show = [&]() {
    screen.SetColor(fg, bg);
    // Blanks the whole field first, so a short entry leaves nothing of a longer one behind.
    Blanks(p, row, column, max_length);
    screen.MoveCursor(row, column, true);
    screen.Write(text);
  };
  const auto place_cursor = [&]() {
    screen.MoveCursor(row, column + static_cast<int>(text.size()), true);
  };
  show();
  place_cursor();
  while (true) {
    const Key key = WaitForKey(p);
    if (!key.IsExtended() && key.ch == keys::kEnter) break;
    if (!key.IsExtended() && key.ch == keys::kEsc) {
      screen.ShowCursor(false);
      // ESC gives a string holding just the ESC character. Typing cannot produce it, because only
      // codes 32 to 254 are accepted, so callers can tell it from an empty entry.
      return std::string(1, static_cast<char>(keys::kEsc));
    }
    if (key == keys::kUp || key == keys::kDown) {
      const bool up = key == keys::kUp;
      // Up walks from the end of the list to its start. With three entries it shows recall[2],
      // recall[1], recall[0] and then sounds the tune; Down goes back and, past recall[2], shows
      // the draft.
      if (up ? recalled == 0 : recalled >= recall.size()) {
        InputErrorTune(p);
      } else {
        // Saved only when leaving the typed text. Changes made to a recalled entry are dropped at
        // the next Up or Down.
        if (up && recalled == recall.size()) draft = text;
        recalled = up ? recalled - 1 : recalled + 1;
        const std::string& next = recalled < recall.size() ? recall[recalled] : draft;
        text = next.substr(0, std::min(next.size(), limit));
        show();
      }
    } else if (!key.IsExtended() && key.ch == keys::kBackspace) {
      if (text.empty()) {
        InputErrorTune(p);
      } else {
        // Shortens the text first, so its new size is the offset of the cell to blank: "abc" at
        // column 10 becomes "ab" and column 12 is cleared.
        text.pop_back();
        screen.SetColor(fg, bg);
        Blanks(p, row, column + static_cast<int>(text.size()), 1);
      }
    } else if (!key.IsExtended() && key.ch >= 32 && key.ch <= 254) {
      if (static_cast<int>(text.size()) < max_length) {
        screen.SetColor(fg, bg);
        place_cursor();
        const char c = static_cast<char>(key.ch);
        screen.Write(std::string_view(&c, 1));
        text.push_back(c);
      } else {
        InputErrorTune(p);
      }
    } else {
      InputErrorTune(p);
    }
    place_cursor();
  }
  screen.ShowCursor(false);
  return text;
}

}  // namespace vel::screen
