#include "npc/npc_sheet.h"

#include "printer/printer_stream.h"
#include "screen/text.h"
#include "screen/window.h"

namespace vel::npc {
namespace {

using screen::BareNumber;
using screen::FixedWidth;
using screen::NumberText;

// The screen frame always uses the double-line characters, whatever the printer.
constexpr char kTopLeft = '\xC9';      // ╔
constexpr char kTopRight = '\xBB';     // ╗
constexpr char kBottomLeft = '\xC8';   // ╚
constexpr char kBottomRight = '\xBC';  // ╝
constexpr char kVertical = '\xBA';     // ║
constexpr char kHorizontal = '\xCD';   // ═
constexpr char kTopTee = '\xCB';       // ╦
constexpr char kBottomTee = '\xCA';    // ╩
constexpr char kLeftTee = '\xCC';      // ╠
constexpr char kRightTee = '\xB9';     // ╣
constexpr char kLanguageMark = '\x10';  // ►

constexpr std::size_t kScoreWidth = 11;

std::string Signed(int value) { return value >= 0 ? "+" + BareNumber(value) : BareNumber(value); }

std::string Line(char c, std::size_t n) { return std::string(n, c); }

std::string ClassText(const NpcRecord& r) { return FixedWidth(ClassName(r.Class), 11); }

bool IsCollector(const NpcRecord& r) { return r.Interests == "Collector"; }

// The frame lines shared by the screen and the paper, for either set of characters.
struct Frame {
  char top_left, top_right, bottom_left, bottom_right, vertical, horizontal, top_tee, bottom_tee, left_tee,
      right_tee;
};

constexpr Frame kScreenFrame{kTopLeft, kTopRight, kBottomLeft, kBottomRight, kVertical,
                             kHorizontal, kTopTee, kBottomTee, kLeftTee, kRightTee};

Frame FrameOf(const FrameCharSet& chars) {
  const auto c = [&](FrameIndex i) { return static_cast<char>(chars[static_cast<std::size_t>(i)]); };
  return {c(vel::kTopLeft),   c(vel::kTopRight), c(vel::kBottomLeft), c(vel::kBottomRight), c(vel::kVertical),
          c(vel::kHorizontal), c(vel::kTopTee),  c(vel::kBottomTee),  c(vel::kLeftTee),     c(vel::kRightTee)};
}

// Row 8 closes the score boxes and opens the class, body and language boxes.
std::string MiddleLine(const Frame& f) {
  return f.left_tee + Line(f.horizontal, 12) + f.bottom_tee + Line(f.horizontal, 12) + f.top_tee +
         Line(f.horizontal, 23) + f.top_tee + Line(f.horizontal, 28) + f.right_tee;
}

// Row 14 closes the class and body boxes; the language box runs on to row 16.
std::string LowerLine(const Frame& f) {
  return f.left_tee + Line(f.horizontal, 25) + f.bottom_tee + Line(f.horizontal, 23) + f.right_tee;
}

// Row 16, from column 51: the foot of the language box.
std::string LanguageFoot(const Frame& f) { return f.bottom_left + Line(f.horizontal, 28) + f.right_tee; }

// The portrait texts of rows 15 to 24, left column, and of rows 17 to 24, right column.
std::array<std::string, 10> LeftTraits(const NpcRecord& r) {
  return {"Possessions   :" + r.Possessions.Text(), "Gen Appearance:" + r.Appearance.Text(),
          "Apparent Age  :" + r.ApparentAge.Text(), "Sanity        :" + r.Sanity.Text(),
          "Gen Tendencies:" + r.Tendencies.Text(),  "Personality   :" + r.Personality.Text(),
          "Disposition   :" + r.Disposition.Text(), "Intellect     :" + r.Intellect.Text(),
          "Nature        :" + r.Nature.Text(),      "Materialism   :" + r.Materialism.Text()};
}
std::array<std::string, 7> RightTraits(const NpcRecord& r) {
  return {"Honesty   :" + r.Honesty.Text(), "Bravery   :" + r.Bravery.Text(), "Energy    :" + r.Energy.Text(),
          "Thrift    :" + r.Thrift.Text(),  "Morals    :" + r.Morals.Text(),  "Piety     :" + r.Piety.Text(),
          "Interests :" + r.Interests.Text()};
}
std::string CollectionText(const NpcRecord& r) { return "Collection:" + r.Collection.Text(); }

}  // namespace

std::string StrengthSuffix(int percent) {
  if (percent < 1) return "";
  const int two_digits = percent % 100;
  return (two_digits < 10 ? "/0" : "/") + BareNumber(two_digits);
}

std::string ScoreText(const NpcRecord& r, int ability) {
  static constexpr std::array<std::string_view, 6> kLabels = {"STR:", "INT:", "WIS:", "DEX:", "CON:", "CHA:"};
  const std::array<int, 6> scores = {r.Str, r.Int, r.Wis, r.Dex, r.Con, r.Cha};
  const std::size_t i = static_cast<std::size_t>(ability);
  std::string text = std::string(kLabels[i]) + NumberText(scores[i]);
  if (ability == 0) text += StrengthSuffix(r.StrPercent);
  return FixedWidth(text, kScoreWidth);
}

AbilityTexts BuildAbilityLines(const NpcRecord& r, char separator) {
  const std::string sep(1, separator);
  const std::string s = " " + sep + " ";
  AbilityTexts lines;
  lines[0] = Signed(r.StrHitAdj) + "/" + Signed(r.StrDamageAdj) + s + "Wt Adj:" + NumberText(r.WeightAllowance) + s +
             "OD: 1-" + BareNumber(r.OpenDoors) + s + "BB/LG:" + NumberText(r.BendBars) + "%";
  if (r.Class == kMagicUser || r.Class == kIllusionist) {
    lines[1] = "Min Spells/LVL:" + NumberText(r.MinSpellsPerLevel) + s + "Max Spells/LVL:" +
               NumberText(r.MaxSpellsPerLevel);
  }
  if (r.Class == kCleric || r.Class == kDruid) {
    lines[2] = "1st:" + BareNumber(r.BonusSpells[0]) + " 2nd:" + BareNumber(r.BonusSpells[1]) + " 3rd:" +
               BareNumber(r.BonusSpells[2]) + " 4th:" + BareNumber(r.BonusSpells[3]) + s + "Spell Fail:" +
               NumberText(r.SpellFailure) + "% " + sep + " Mgc Att Adj: " + Signed(r.MagicAttackAdj);
  } else {
    lines[2] = "Mgc Att Adj: " + Signed(r.MagicAttackAdj);
  }
  lines[3] = "AC: " + Signed(r.DexDefenseAdj) + s + "React: " + Signed(r.DexReactionAdj);
  if (r.Class == kThief || r.Class == kAssassin) {
    lines[3] += s + "PP:" + Signed(r.ThiefAdj[0]) + " OL:" + Signed(r.ThiefAdj[1]) + " L/RT:" +
                Signed(r.ThiefAdj[2]) + " MS:" + Signed(r.ThiefAdj[3]) + " HS:" + Signed(r.ThiefAdj[4]);
  }
  lines[4] = "HP Adust/die: " + Signed(r.ConHpAdj) + s + "Sys Shock:" + NumberText(r.SystemShock) + "% " + sep +
             " Resurrect:" + NumberText(r.Resurrection) + "%";
  lines[5] = "Max Henchmen:" + NumberText(r.MaxHenchmen) + s + "Loyalty Base: " + Signed(r.LoyaltyBase) + s +
             "Reaction Adj: " + Signed(r.ReactionAdj);
  for (std::string& line : lines) line = FixedWidth(line, kAbilityLineWidth);
  return lines;
}

void DrawNpcFrame(Program& p) {
  screen::WriteAt(p, 1, 1, kTopLeft + Line(kHorizontal, 78) + kTopRight);
  for (int row = 2; row <= 24; ++row) {
    screen::WriteAt(p, row, 1, std::string(1, kVertical));
    screen::WriteAt(p, row, 80, std::string(1, kVertical));
  }
  screen::WriteAt(p, 25, 1, kBottomLeft + Line(kHorizontal, 78) + kBottomRight);
}

void DrawNpcSheet(Program& p, NpcSheet& sheet, const NpcRecord& r) {
  const Frame& f = kScreenFrame;
  const std::string v(1, kVertical);
  const auto at = [&](int row, int column, const std::string& text) { screen::WriteAt(p, row, column, text); };

  sheet.AbilityLines = BuildAbilityLines(r, sheet.Markers.ItemSeparator);
  at(1, 14, std::string(1, kTopTee));
  for (int i = 0; i < 6; ++i) {
    at(2 + i, 3, ScoreText(r, i) + v);
    at(2 + i, 16, sheet.AbilityLines[static_cast<std::size_t>(i)]);
  }
  at(8, 1, MiddleLine(f));

  at(9, 3, "Class: " + ClassText(r) + "      " + v);
  at(10, 3, FixedWidth("Race : " + r.Race.Text(), 24) + v);
  at(11, 3, FixedWidth("Align: " + r.Alignment.Text(), 24) + v);
  at(12, 3, FixedWidth("Level: " + BareNumber(r.Level), 24) + v);
  at(13, 3, FixedWidth("HP   : " + BareNumber(r.HitPoints), 24) + v);
  at(14, 1, LowerLine(f));
  for (int row = 9; row <= 13; ++row) at(row, 51, v);
  at(15, 51, v);
  at(16, 51, LanguageFoot(f));

  // The height and weight lines end in a blank, which wipes the last character of a longer one.
  at(9, 29, "Sex   : " + r.Sex.Text());
  at(10, 29, "Height:" + NumberText(r.Height) + " in. ");
  at(11, 29, "Weight:" + NumberText(r.Weight) + " lb.s ");
  at(12, 29, "Eyes  : " + r.Eyes.Text());
  at(13, 29, "Hair  : " + r.Hair.Text());
  for (int i = 0; i < kLanguageSlots; ++i) {
    at(9 + i, 54, std::string(1, kLanguageMark) + " " + r.Languages[static_cast<std::size_t>(i)].Text());
  }

  const auto left = LeftTraits(r);
  for (std::size_t i = 0; i < left.size(); ++i) at(15 + static_cast<int>(i), 3, left[i]);
  const auto right = RightTraits(r);
  for (std::size_t i = 0; i < right.size(); ++i) at(17 + static_cast<int>(i), 42, right[i]);
  at(24, 42, IsCollector(r) ? CollectionText(r) : std::string(34, ' '));
}

std::vector<std::string> NpcPrintRows(const NpcRecord& r, const AbilityTexts& ability_lines,
                                      const FrameCharSet& frame, char list_marker) {
  const Frame f = FrameOf(frame);
  const std::string v(1, f.vertical);
  const auto language = [&](int slot) {
    return "  " + std::string(1, list_marker) + " " +
           FixedWidth(r.Languages[static_cast<std::size_t>(slot)].Text(), 24) + v;
  };

  std::vector<std::string> rows;
  rows.reserve(kNpcPrintRows);
  rows.push_back(f.top_left + Line(f.horizontal, 12) + f.top_tee + Line(f.horizontal, 65) + f.top_right);
  for (int i = 0; i < 6; ++i) {
    rows.push_back(v + " " + ScoreText(r, i) + v + " " +
                   FixedWidth(ability_lines[static_cast<std::size_t>(i)], kAbilityLineWidth) + " " + v);
  }
  rows.push_back(MiddleLine(f));
  rows.push_back(v + " Class: " + ClassText(r) + "      " + v + " Sex   : " + r.Sex.Text() + std::string(13, ' ') +
                 v + language(0));
  const auto body_row = [&](const std::string& left, const std::string& middle, int slot) {
    return v + FixedWidth(left, 25) + v + FixedWidth(middle, 23) + v + language(slot);
  };
  rows.push_back(body_row(" Race : " + r.Race.Text(), " Height:" + NumberText(r.Height) + " in.  ", 1));
  rows.push_back(body_row(" Align: " + r.Alignment.Text(), " Weight:" + NumberText(r.Weight) + " lb.s  ", 2));
  rows.push_back(body_row(" Level: " + BareNumber(r.Level), " Eyes  : " + r.Eyes.Text(), 3));
  rows.push_back(body_row(" HP   : " + BareNumber(r.HitPoints), " Hair  : " + r.Hair.Text(), 4));
  rows.push_back(LowerLine(f) + language(5));

  const auto left = LeftTraits(r);
  const auto right = RightTraits(r);
  rows.push_back(v + FixedWidth(" " + left[0], 49) + v + language(6));
  rows.push_back(v + FixedWidth(" " + left[1], 49) + LanguageFoot(f));
  for (std::size_t i = 0; i < right.size(); ++i) {
    rows.push_back(v + FixedWidth(" " + left[i + 2], 40) + FixedWidth(right[i], 38) + v);
  }
  if (IsCollector(r)) {
    rows.push_back(v + FixedWidth(" " + left[9], 40) + FixedWidth(CollectionText(r), 38) + v);
  } else {
    rows.push_back(v + FixedWidth(" " + left[9], 78) + v);
  }
  rows.push_back(f.bottom_left + Line(f.horizontal, 78) + f.bottom_right);
  return rows;
}

void PrintNpc(Program& p, const NpcSheet& sheet, const NpcRecord& record) {
  // A window drawn since the command set FrameChars (an earlier failed printout's message, say)
  // leaves screen characters in six of them; paper always gets the printer's own.
  printer::SetPrinterFrameChars(p);
  printer::PrinterStream out;
  printer::EnsurePrinterReset(p, out);
  // Each row is exactly 80 characters, so the stream's line width ends it with CR LF.
  for (const std::string& row : NpcPrintRows(record, sheet.AbilityLines, p.FrameChars, sheet.Markers.ListMarker)) {
    out.Send(row);
  }
  printer::DeliverPrintout(p, out);
}

}  // namespace vel::npc
