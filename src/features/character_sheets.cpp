#include "features/character_sheets.h"

#include <array>
#include <string_view>

#include "screen/menu.h"
#include "screen/window.h"
#include "text/text.h"

namespace vel::features {
namespace {

using printout::PrinterStream;

constexpr std::string_view kTitle = "V E L   C H A R A C T E R   R E C O R D";
constexpr std::array<std::string_view, 6> kAbilities = {"STR", "INT", "WIS", "DEX", "CON", "CHA"};

// Lines and boxes drawn with the printing frame characters.
class Pen {
 public:
  explicit Pen(const FrameCharSet& frame) : frame_(frame) {}
  std::string operator()(FrameIndex which, int count = 1) const {
    return std::string(static_cast<std::size_t>(count), static_cast<char>(frame_[which]));
  }

 private:
  const FrameCharSet& frame_;
};

std::string Blanks(int count) {
  return std::string(static_cast<std::size_t>(count), ' ');
}
std::string Underscores(int count) {
  return std::string(static_cast<std::size_t>(count), '_');
}

// The text filled with blanks so that what follows stands in `column`.
std::string FilledTo(std::string text, int column) {
  if (text.size() < static_cast<std::size_t>(column - 1))
    text.resize(static_cast<std::size_t>(column - 1), ' ');
  return text;
}

// Lines 1 to 9: the title between the bold codes and the three name lines.
void AddHeading(std::vector<std::string>& lines, const PrinterDefinition& printer) {
  lines.push_back(Blanks(19) + printer.BoldOnCodes + std::string(kTitle) + printer.BoldOffCodes);
  lines.push_back("");
  lines.push_back("");
  lines.push_back("  Character's Name: " + Underscores(42));
  lines.push_back("");
  lines.push_back("  Player's Name: " + Underscores(45));
  lines.push_back("");
  lines.push_back("  Dungeon Master: " + Underscores(44));
  lines.push_back("");
}

// Lines 10 to 22: a box for each ability score with its text beside it, then an empty line 23.
void AddAbilityBlock(std::vector<std::string>& lines, const Pen& pen,
                     const std::array<std::string, 6>& texts) {
  lines.push_back(Blanks(7) + pen(kTopLeft) + pen(kHorizontal, 3) + pen(kTopRight));
  for (std::size_t i = 0; i < kAbilities.size(); ++i) {
    if (i > 0) lines.push_back(Blanks(7) + pen(kLeftTee) + pen(kHorizontal, 3) + pen(kRightTee));
    lines.push_back("  " + std::string(kAbilities[i]) + "  " + pen(kVertical) + Blanks(3) +
                    pen(kVertical) + texts[i]);
  }
  lines.push_back(Blanks(7) + pen(kBottomLeft) + pen(kHorizontal, 3) + pen(kBottomRight));
  lines.push_back("");
}

// A box of the given inner width: top line with its caption, `body` empty lines, bottom line.
std::vector<std::string> CaptionBox(const Pen& pen, int inner, std::string_view caption, int lead,
                                    int body) {
  std::vector<std::string> box;
  const int trail = inner - lead - static_cast<int>(caption.size());
  box.push_back(pen(kTopLeft) + pen(kHorizontal, lead) + std::string(caption) +
                pen(kHorizontal, trail) + pen(kTopRight));
  for (int i = 0; i < body; ++i) box.push_back(pen(kVertical) + Blanks(inner) + pen(kVertical));
  box.push_back(pen(kBottomLeft) + pen(kHorizontal, inner) + pen(kBottomRight));
  return box;
}

// Two columns side by side under one frame: the top line with both captions, then body lines.
std::string TwoColumnTop(const Pen& pen, int inner, int lead) {
  const auto caption = [&](std::string_view text) {
    return pen(kHorizontal, lead) + std::string(text) +
           pen(kHorizontal, inner - lead - static_cast<int>(text.size()));
  };
  return "  " + pen(kTopLeft) + caption(" Possessions/Money ") + pen(kTopTee) +
         caption(" Experience Points ") + pen(kTopRight);
}
std::string TwoColumnBody(const Pen& pen, int inner) {
  return "  " + pen(kVertical) + Blanks(inner) + pen(kVertical) + Blanks(inner) + pen(kVertical);
}
std::string TwoColumnBottom(const Pen& pen, int inner) {
  return "  " + pen(kBottomLeft) + pen(kHorizontal, inner) + pen(kBottomTee) +
         pen(kHorizontal, inner) + pen(kBottomRight);
}

// The 80-column printout of one sheet, from the quality codes to the page feed.
// The codes print nothing, so they take no column of the line: the title line is sent in its
// parts rather than as the line the sheet's text holds.
void PrintSheet(Program& p, PrinterStream& out, bool detailed) {
  if (p.NearLetterQuality) out.SendCodes(p.Printer.NlqOnCodes);
  const FrameCharSet frame = printout::PaperFrameChars(p.Printer);
  const auto lines =
      detailed ? DetailedSheetLines(frame, p.Printer) : SimpleSheetLines(frame, p.Printer);
  out.Send(Blanks(19));
  out.SendCodes(p.Printer.BoldOnCodes);
  out.Send(kTitle);
  out.SendCodes(p.Printer.BoldOffCodes);
  out.EndLine();
  for (std::size_t i = 1; i < lines.size(); ++i) out.SendLine(lines[i]);
  out.Send("\x0c");
  out.EndLine();
  if (p.NearLetterQuality) out.SendCodes(p.Printer.NlqOffCodes);
}

}  // namespace

std::vector<std::string> DetailedSheetLines(const FrameCharSet& frame,
                                            const PrinterDefinition& printer) {
  const Pen pen(frame);
  std::vector<std::string> lines;
  AddHeading(lines, printer);
  AddAbilityBlock(lines, pen,
                  {"   +Hit/+Dam ______  Wt Adj ____  Open Doors: ____  BB/LG: ____",
                   "   Min Spells/LVL: ____  Max Spells/LVL: ____",
                   "   Magic Attack Adjustment: ____", "   AC Adjust: ____  Reaction Adjust: ____",
                   "   HP Adjust/Die: ____  System Shock: ____  Ressurection: ____",
                   "   Max Henchmen: ____  Loyalty Base: ____  Reaction Adj: ____"});

  // Lines 24 to 58: the left column, and from column 56 the three boxes of the right column.
  // Line 41 stands between two of those boxes and has no right column.
  std::vector<std::string> left = {
      "  Class: ______________________   Sex: ___________",
      "  Xp Level: ___________________   Height: ____ in.",
      "  Race: _______________________   Weight: ____ lbs",
      "  Alignment: __________________   Eyes: __________",
      "  Hit Points: _________________   Hair: __________",
      "  Armor Class: ________________",
      "",
      "  Score required TO HIT:",
      "  AC ->  10   9   8   7   6   5   4   3   2   1   0    ",
  };
  std::string grid_top = Blanks(8) + pen(kTopLeft);
  std::string grid_cells = Blanks(8) + pen(kVertical);
  std::string grid_bottom = Blanks(8) + pen(kBottomLeft);
  for (int cell = 1; cell <= 11; ++cell) {
    const bool last = cell == 11;
    grid_top += pen(kHorizontal, 3) + pen(last ? kTopRight : kTopTee);
    grid_cells += Blanks(3) + pen(kVertical);
    grid_bottom += pen(kHorizontal, 3) + pen(last ? kBottomRight : kBottomTee);
  }
  left.insert(left.end(), {grid_top, grid_cells, grid_cells, grid_bottom, "",
                           "  Saving Throws:", "  " + pen(kHorizontal, 14),
                           "    Paralyzation, Poison, Death Magic . . . ____",
                           "    Petrification, Polymorph  . . . . . . . ____",
                           "    Rod, Staff, Wand  . . . . . . . . . . . ____",
                           "    Dragon's Breath . . . . . . . . . . . . ____",
                           "    Spell . . . . . . . . . . . . . . . . . ____", ""});
  left.push_back(TwoColumnTop(pen, 24, 1));
  for (int i = 0; i < 11; ++i) left.push_back(TwoColumnBody(pen, 24));
  left.push_back(TwoColumnBottom(pen, 24));

  // The right column: Proficiencies on lines 24 to 29, Extra Languages on 31 to 40 and the
  // Character Sketch on 42 to 58; an empty entry means the line has no right column.
  std::vector<std::string> right;
  const auto append = [&](const std::vector<std::string>& box) {
    right.insert(right.end(), box.begin(), box.end());
  };
  append(CaptionBox(pen, 20, " Proficiencies: ", 2, 4));
  right.push_back("");
  append(CaptionBox(pen, 20, " Extra Languages: ", 1, 8));
  right.push_back("");
  append(CaptionBox(pen, 20, " Character Sketch ", 1, 15));

  for (std::size_t i = 0; i < left.size(); ++i) {
    lines.push_back(right[i].empty() ? left[i] : FilledTo(left[i], 56) + right[i]);
  }
  return lines;
}

std::vector<std::string> SimpleSheetLines(const FrameCharSet& frame,
                                          const PrinterDefinition& printer) {
  const Pen pen(frame);
  std::vector<std::string> lines;
  AddHeading(lines, printer);
  AddAbilityBlock(lines, pen,
                  {"   Class: " + Underscores(57), "   Experience Level: " + Underscores(46),
                   "   Race: " + Underscores(58), "   Alignment: " + Underscores(53),
                   "   Hit Points: " + Underscores(52), "   Armor Class: " + Underscores(51)});

  // Lines 24 to 34: personal details on every other line, the sketch box from column 50.
  const std::array<std::string, 11> left = {"  Sex: _____________________",
                                            "",
                                            "  Height: ______________ in.",
                                            "",
                                            "  Weight: ______________ lbs",
                                            "",
                                            "  Eyes: ____________________",
                                            "",
                                            "  Hair: ____________________",
                                            "",
                                            "  "};
  const auto sketch = CaptionBox(pen, 28, " Character Sketch ", 1, 9);
  for (std::size_t i = 0; i < left.size(); ++i) lines.push_back(FilledTo(left[i], 50) + sketch[i]);
  lines.push_back("");

  // Lines 36 to 58: possessions on the left; experience points, then notes, on the right.
  lines.push_back(TwoColumnTop(pen, 37, 1));
  for (int i = 0; i < 10; ++i) lines.push_back(TwoColumnBody(pen, 37));
  lines.push_back("  " + pen(kVertical) + Blanks(37) + pen(kLeftTee) + pen(kHorizontal) +
                  " Notes " + pen(kHorizontal, 29) + pen(kRightTee));
  for (int i = 0; i < 10; ++i) lines.push_back(TwoColumnBody(pen, 37));
  lines.push_back(TwoColumnBottom(pen, 37));
  return lines;
}

void PrintSimpleSheet(Program& p, PrinterStream& out) {
  PrintSheet(p, out, false);
}
void PrintDetailedSheet(Program& p, PrinterStream& out) {
  PrintSheet(p, out, true);
}

void PrintRecordSheets(Program& p, int item) {
  screen::DrawWindow(p, {5, 30, 7, 70}, screen::MenuWindowStyle(p.Colors));
  screen::WriteAt(p, 6, 32, "Number to print (<=99, 0 to quit):");
  int count = 0;
  do {
    // The field holds two characters, so its whole-number reading is also the floor of its value.
    count = text::LeadingNumber(
        screen::InputLine(p, 67, 6, 2, p.Colors.InfoWindowFg, p.Colors.InfoWindowBg));
  } while (count < 0);
  if (count == 0) return;

  screen::DrawWindow(p, {10, 11, 12, 70}, screen::InfoWindowStyle(p.Colors));
  screen::PrintCentered(p, "Set printer to top of page.  Hit any key when ready.", 11);
  p.io.ReadKey();  // no key click here
  screen::WriteAt(p, 11, 13, std::string(57, ' '));

  // Each sheet goes out as soon as it is made; one stream keeps the line count across them.
  PrinterStream out = printer::StartPrintout(p, printout::kSheetResetLine);
  for (int sheet = 1; sheet <= count; ++sheet) {
    screen::WriteAt(p, 11, 13,
                    "Now printing sheet" + text::NumberText(sheet) + ".  Hit ESC to quit early");
    p.io.Present();
    PrintSheet(p, out, item != 1);
    // A destination that cannot be written would fail for every further sheet as well.
    if (!printer::DeliverPrintout(p, out)) return;
    out.ClearBytes();
    if (p.io.KeyWaiting() && p.io.ReadKey() == platform::keys::kEscKey) return;
  }
}

}  // namespace vel::features
