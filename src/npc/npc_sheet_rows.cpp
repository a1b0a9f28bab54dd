/*
 * Turns an NPC record into placed texts for the screen and into 25 finished rows for paper. Both
 * layouts share the score boxes, the portrait lines and the helpers for the frame lines, so a
 * change to one of these moves both. An ability text is made in two steps: first the numbers that
 * count for the class, then the line from those numbers alone. Texts are put together from left to
 * right in one fixed-size buffer that is emptied before it is used again, so a piece that changes
 * its width shifts the box lines after it.
 */
#include "npc/npc_sheet_rows.h"

#include "text/line_builder.h"
#include "text/text.h"

namespace vel::npc {
namespace {

// Numbers go into the lines in the forms of NumberText, BareNumber and with their sign.
text::Number Spaced(int value) {
  // The blank before the number comes from here, so labels used with it end at the colon: "CHA:"
  // and 9 make "CHA: 9".
  return {value, ' '};
}
text::Number Bare(int value) {
  return {value};
}
text::Number Signed(int value) {
  return {value, '+'};
}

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

// Every row and text of the sheet is written into one of these and copied out once.
using Row = text::LineBuilder<kNpcPrintWidth>;
using text::Repeat;

// The strength shown after the score (see StrengthSuffix).
void AddStrengthSuffix(ScoreLine& text, int percent) {
  // Zero and negative percents add nothing, so StrengthSuffix returns an empty string for them.
  if (percent < 1) return;
  // The remainder turns 100 into 0. Below ten the leading zero goes in with the slash, so 100 is
  // written as "/0" and "0", while 73 is written as "/" and "73".
  const int two_digits = percent % 100;
  text.Add(two_digits < 10 ? "/0" : "/", Bare(two_digits));
}

// The frame lines shared by the screen and the paper, for either set of characters.
struct Frame {
  // All ten members are chars and are filled by position, both in kScreenFrame and in FrameOf. A
  // changed order here still compiles, so those two lists have to be changed with it.
  char top_left, top_right, bottom_left, bottom_right, vertical, horizontal, top_tee, bottom_tee,
      left_tee, right_tee;
};

constexpr Frame kScreenFrame{kTopLeft,    kTopRight, kBottomLeft, kBottomRight, kVertical,
                             kHorizontal, kTopTee,   kBottomTee,  kLeftTee,     kRightTee};

Frame FrameOf(const text::FrameCharSet& chars) {
  // The text:: names used below are indexes into the set, while the same names without the
  // qualifier are the screen's own characters.
  const auto c = [&](text::FrameIndex i) {
    return static_cast<char>(chars[static_cast<std::size_t>(i)]);
  };
  return {c(text::kTopLeft),  c(text::kTopRight),   c(text::kBottomLeft), c(text::kBottomRight),
          c(text::kVertical), c(text::kHorizontal), c(text::kTopTee),     c(text::kBottomTee),
          c(text::kLeftTee),  c(text::kRightTee)};
}

// Columns 14 to 79 of row 1: the tee over the score boxes and the line after it, with the name
// between blanks centred in the whole row as a window's title (PrintCentered's column). The
// longest name (kNameWidth characters) stands in columns 19 to 61, so the tee and at least four
// line characters stay before it and eighteen after it; without a name the line is plain.
void AddTopLineFromTee(Row& row, const Frame& f, std::string_view name) {
  row.Add(f.top_tee);
  // Trimmed before it is measured, because trailing blanks would count as part of the name and
  // push it off centre. A name of blanks alone is treated as no name.
  name = text::TrimRight(name);
  if (name.empty()) {
    row.Add(Repeat{f.horizontal, 65});
    return;
  }
  const std::size_t title = name.size() + 2;
  const std::size_t column = NameTitleColumn(name.size());
  // For a name of 10 characters the column is 35: 20 line characters fill columns 15 to 34, the
  // name between its blanks fills 35 to 46, and 33 line characters fill 47 to 79. The counts are
  // unsigned, so the column must not fall below 15, which holds for names of up to 50 characters.
  row.Add(Repeat{f.horizontal, column - 15}, ' ', name, ' ',
          Repeat{f.horizontal, kNpcPrintWidth - column - title});
}

// Row 8 closes the score boxes and opens the class, body and language boxes.
void AddMiddleLine(Row& row, const Frame& f) {
  // The joints fall in columns 14, 27 and 51. The first ends the line beside the scores, the other
  // two start the lines on both sides of the body box.
  row.Add(f.left_tee, Repeat{f.horizontal, 12}, f.bottom_tee, Repeat{f.horizontal, 12}, f.top_tee,
          Repeat{f.horizontal, 23}, f.top_tee, Repeat{f.horizontal, 28}, f.right_tee);
}

// Row 14 closes the class and body boxes; the language box runs on to row 16.
void AddLowerLine(Row& row, const Frame& f) {
  // Fills columns 1 to 51 and no more. The tee in column 51 is also the left side of the language
  // box on this row, so the printout adds a language right after it.
  row.Add(f.left_tee, Repeat{f.horizontal, 25}, f.bottom_tee, Repeat{f.horizontal, 23},
          f.right_tee);
}

// Row 16, from column 51: the foot of the language box.
void AddLanguageFoot(Row& row, const Frame& f) {
  row.Add(f.bottom_left, Repeat{f.horizontal, 28}, f.right_tee);
}

}  // namespace

// The word must stay the same as the one in the table of interests. The record holds a collection
// for other NPCs too, so both layouts have to ask here before they show it.
bool IsCollector(const NpcRecord& r) {
  return r.Interests == "Collector";
}

// The order is the order of the rows, and FillNpcPrintRows also picks lines by index. Each label
// is 15 characters long, which puts the words in one column. The words are views, so the record
// has to outlive the result.
std::array<PortraitLine, 10> LeftPortrait(const NpcRecord& r) {
  return {{{"Possessions   :", r.Possessions.Text()},
           {"Gen Appearance:", r.Appearance.Text()},
           {"Apparent Age  :", r.ApparentAge.Text()},
           {"Sanity        :", r.Sanity.Text()},
           {"Gen Tendencies:", r.Tendencies.Text()},
           {"Personality   :", r.Personality.Text()},
           {"Disposition   :", r.Disposition.Text()},
           {"Intellect     :", r.Intellect.Text()},
           {"Nature        :", r.Nature.Text()},
           {"Materialism   :", r.Materialism.Text()}}};
}
// These labels are 11 characters long, as kCollectionLabel is, so the collection in row 24 lines
// up with the words above it.
std::array<PortraitLine, 7> RightPortrait(const NpcRecord& r) {
  return {{{"Honesty   :", r.Honesty.Text()},
           {"Bravery   :", r.Bravery.Text()},
           {"Energy    :", r.Energy.Text()},
           {"Thrift    :", r.Thrift.Text()},
           {"Morals    :", r.Morals.Text()},
           {"Piety     :", r.Piety.Text()},
           {"Interests :", r.Interests.Text()}}};
}

std::string StrengthSuffix(int percent) {
  ScoreLine suffix;
  AddStrengthSuffix(suffix, percent);
  // View holds just the characters added, whereas a score box is padded to its full width.
  return std::string(suffix.View());
}

ScoreLine ScoreBox(const NpcRecord& r, int ability) {
  static constexpr std::array<std::string_view, 6> kLabels = {
      "STR:", "INT:", "WIS:", "DEX:", "CON:", "CHA:"};
  const std::array<int, 6> scores = {r.Str, r.Int, r.Wis, r.Dex, r.Con, r.Cha};
  // The index is not checked, so the ability has to be 0 to 5. AbilityLineValues differs: it takes
  // any other number as charisma.
  const std::size_t i = static_cast<std::size_t>(ability);
  ScoreLine text;
  text.Add(kLabels[i], Spaced(scores[i]));
  // Only strength has a percent. "STR: 18/00" takes 10 of the 11 characters, so one blank is left
  // before the box line.
  if (ability == 0) AddStrengthSuffix(text, r.StrPercent);
  return text;
}

std::string ScoreText(const NpcRecord& r, int ability) {
  return ScoreBox(r, ability).Text();
}

AbilityValues AbilityLineValues(const NpcRecord& r, int ability) {
  // All values start at zero and each list below sets the places it leaves out to zero again, so
  // comparing two results never depends on leftovers.
  AbilityValues v{ability, {}};
  auto& n = v.values;
  switch (ability) {
    case 0:
      n = {0, r.StrHitAdj, r.StrDamageAdj, r.WeightAllowance, r.OpenDoors, r.BendBars};
      break;
    case 1:
      // For other classes the values stay zero, even if the record holds spell numbers, and the
      // line comes out blank.
      if (r.Class == kMagicUser || r.Class == kIllusionist)
        n = {1, r.MinSpellsPerLevel, r.MaxSpellsPerLevel};
      break;
    case 2:
      if (r.Class == kCleric || r.Class == kDruid) {
        n = {1,
             r.BonusSpells[0],
             r.BonusSpells[1],
             r.BonusSpells[2],
             r.BonusSpells[3],
             r.SpellFailure,
             r.MagicAttackAdj};
      } else {
        // The zeros hold the places of the bonus spells and the failure chance, so the attack
        // adjustment is values[6] for every class and the line reads it from one place.
        n = {0, 0, 0, 0, 0, 0, r.MagicAttackAdj};
      }
      break;
    case 3:
      n = {0, r.DexDefenseAdj, r.DexReactionAdj};
      if (r.Class == kThief || r.Class == kAssassin) {
        n = {1,
             r.DexDefenseAdj,
             r.DexReactionAdj,
             r.ThiefAdj[0],
             r.ThiefAdj[1],
             r.ThiefAdj[2],
             r.ThiefAdj[3],
             r.ThiefAdj[4]};
      }
      break;
    case 4:
      n = {0, r.ConHpAdj, r.SystemShock, r.Resurrection};
      break;
    default:
      // Stored as 5 so that an out-of-range ability compares equal to charisma, whose line it
      // gets.
      v.ability = 5;
      n = {0, r.MaxHenchmen, r.LoyaltyBase, r.ReactionAdj};
      break;
  }
  return v;
}

AbilityLine BuildAbilityLine(const AbilityValues& values, char separator) {
  const std::array<char, 3> between = {' ', separator, ' '};
  // The view needs its length, as the array has no terminating zero. It points into a local array
  // and is good only inside this function.
  const std::string_view s(between.data(), between.size());
  const auto& n = values.values;
  const bool class_part = n[0] != 0;
  AbilityLine line;
  switch (values.ability) {
    case 0:
      // With '*' as separator the values {0, 1, 3, 750, 3, 20} give "+1/+3 * Wt Adj: 750 * OD: 1-3
      // * BB/LG: 20%".
      line.Add(Signed(n[1]), "/", Signed(n[2]), s, "Wt Adj:", Spaced(n[3]), s, "OD: 1-", Bare(n[4]),
               s, "BB/LG:", Spaced(n[5]), "%");
      break;
    case 1:
      if (class_part) line.Add("Min Spells/LVL:", Spaced(n[1]), s, "Max Spells/LVL:", Spaced(n[2]));
      break;
    case 2:
      if (class_part) {
        // This part ends with its own separator, so the attack adjustment can follow it or stand
        // alone at the start of the line. The values {1, 2, 2, 1, 0, 20, 2} give "1st:2 2nd:2
        // 3rd:1 4th:0 * Spell Fail: 20% * Mgc Att Adj: +2", 59 of the 63 characters.
        line.Add("1st:", Bare(n[1]), " 2nd:", Bare(n[2]), " 3rd:", Bare(n[3]), " 4th:", Bare(n[4]),
                 s, "Spell Fail:", Spaced(n[5]), "% ", separator, " ");
      }
      line.Add("Mgc Att Adj: ", Signed(n[6]));
      break;
    case 3:
      line.Add("AC: ", Signed(n[1]), s, "React: ", Signed(n[2]));
      if (class_part) {
        // Here the class part comes last and so begins with the separator, which leaves no stray
        // mark at the end of other classes' lines.
        line.Add(s, "PP:", Signed(n[3]), " OL:", Signed(n[4]), " L/RT:", Signed(n[5]),
                 " MS:", Signed(n[6]), " HS:", Signed(n[7]));
      }
      break;
    case 4:
      line.Add("HP Adust/die: ", Signed(n[1]), s, "Sys Shock:", Spaced(n[2]), "% ", separator,
               " Resurrect:", Spaced(n[3]), "%");
      break;
    default:
      line.Add("Max Henchmen:", Spaced(n[1]), s, "Loyalty Base: ", Signed(n[2]), s,
               "Reaction Adj: ", Signed(n[3]));
      break;
  }
  return line;
}

AbilityLine BuildAbilityLine(const NpcRecord& record, int ability, char separator) {
  return BuildAbilityLine(AbilityLineValues(record, ability), separator);
}

AbilityTexts BuildAbilityLines(const NpcRecord& r, char separator) {
  AbilityTexts lines;
  for (std::size_t i = 0; i < lines.size(); ++i)
    lines[i] = BuildAbilityLine(r, static_cast<int>(i), separator).Text();
  return lines;
}

void LayOutNpcFrame(const SheetWriter& write_text) {
  Row text;
  write_text(1, 1, text.Add(kTopLeft, Repeat{kHorizontal, 78}, kTopRight).View());
  const std::string_view v(&kVertical, 1);
  // The sides get plain verticals on all these rows; the sheet later puts tees over them where its
  // lines meet the frame, in rows 8, 14 and 16.
  for (int row = 2; row <= 24; ++row) {
    write_text(row, 1, v);
    write_text(row, 80, v);
  }
  text.Clear();
  write_text(25, 1, text.Add(kBottomLeft, Repeat{kHorizontal, 78}, kBottomRight).View());
}

void LayOutNpcSheet(const NpcRecord& r, const AbilityTexts& ability_lines,
                    const SheetWriter& write_text) {
  const Frame& f = kScreenFrame;
  const char v = kVertical;
  // Every text is put together here and then written at its place.
  Row text;
  // The buffer is emptied as soon as the writer returns, so a writer that wants to keep the text
  // has to copy it.
  const auto write = [&](int row, int column) {
    write_text(row, column, text.View());
    text.Clear();
  };
  const auto at = [&](int row, int column, const auto&... parts) {
    text.Add(parts...);
    write(row, column);
  };
  // A field of `width` characters followed by a box line.
  const auto field_at = [&](int row, int column, std::size_t width, const auto&... parts) {
    text.Field(width, parts...).Add(v);
    write(row, column);
  };

  // Rewritten with every NPC, because the line characters around a short name are what wipes a
  // longer one before it.
  AddTopLineFromTee(text, f, r.Name.Text());
  write(1, 14);
  for (int i = 0; i < 6; ++i) {
    // The score fills columns 3 to 13 and its box line stands in 14. The ability text fills
    // columns 16 to 78, which leaves a blank before the frame.
    at(2 + i, 3, ScoreBox(r, i).FullView(), v);
    at(2 + i, 16, ability_lines[static_cast<std::size_t>(i)]);
  }
  AddMiddleLine(text, f);
  write(8, 1);

  // The class name is cut or padded to 11 and followed by six blanks: 7 + 11 + 6 is 24, the width
  // of the fields below, so the line stands in column 27 on all five rows.
  text.Add("Class: ").Field(11, ClassName(r.Class)).Add("      ", v);
  write(9, 3);
  field_at(10, 3, 24, "Race : ", r.Race.Text());
  field_at(11, 3, 24, "Align: ", r.Alignment.Text());
  field_at(12, 3, 24, "Level: ", Bare(r.Level));
  field_at(13, 3, 24, "HP   : ", Bare(r.HitPoints));
  AddLowerLine(text, f);
  write(14, 1);
  // Row 14 is left out because its tee already stands in column 51.
  for (int row = 9; row <= 13; ++row) at(row, 51, v);
  at(15, 51, v);
  AddLanguageFoot(text, f);
  write(16, 51);

  // The height and weight lines end in a blank, which wipes the last character of a longer one.
  at(9, 29, "Sex   : ", r.Sex.Text());
  at(10, 29, "Height:", Spaced(r.Height), " in. ");
  at(11, 29, "Weight:", Spaced(r.Weight), " lb.s ");
  at(12, 29, "Eyes  : ", r.Eyes.Text());
  at(13, 29, "Hair  : ", r.Hair.Text());
  // The mark is written for each slot, also for one that holds no language.
  for (int i = 0; i < kLanguageSlots; ++i) {
    at(9 + i, 54, kScreenLanguageMark, " ", r.Languages[static_cast<std::size_t>(i)].Text());
  }

  const auto left = LeftPortrait(r);
  for (std::size_t i = 0; i < left.size(); ++i)
    at(15 + static_cast<int>(i), 3, left[i].label, left[i].word);
  const auto right = RightPortrait(r);
  // Starts at row 17, since the language box still takes up this side of rows 15 and 16.
  for (std::size_t i = 0; i < right.size(); ++i)
    at(17 + static_cast<int>(i), 42, right[i].label, right[i].word);
  if (IsCollector(r)) {
    at(24, 42, kCollectionLabel, r.Collection.Text());
  } else {
    // The blanks wipe the collection of an earlier NPC: 11 characters for the label and 23 for the
    // word.
    at(24, 42, Repeat{' ', 34});
  }
}

std::vector<std::string> NpcPrintRows(const NpcRecord& r, const AbilityTexts& ability_lines,
                                      const text::FrameCharSet& frame, char list_marker) {
  std::vector<std::string> rows;
  FillNpcPrintRows(r, ability_lines, frame, list_marker, rows);
  return rows;
}

void FillNpcPrintRows(const NpcRecord& r, const AbilityTexts& ability_lines,
                      const text::FrameCharSet& frame, char list_marker,
                      std::vector<std::string>& rows) {
  const Frame f = FrameOf(frame);
  const char v = f.vertical;
  // Fixes the count before any row is written, as next_row does no check of its own; the calls
  // below have to add up to exactly 25. Strings already in the vector are kept and assigned over,
  // which lets their memory be used again.
  rows.resize(kNpcPrintRows);
  std::size_t written = 0;
  Row row;
  const auto next_row = [&] {
    // FullView gives the row at its full width, blanks included.
    rows[written++].assign(row.FullView());
    row.Clear();
  };
  // Columns 52 to 80 of rows 9 to 15: one language of the box.
  const auto language = [&](int slot) {
    // Two blanks, the mark, a blank, 24 characters and the line make 29, so the row must be filled
    // up to column 51 before this is called.
    row.Add("  ", list_marker, " ")
        .Field(24, r.Languages[static_cast<std::size_t>(slot)].Text())
        .Add(v);
  };

  row.Add(f.top_left, Repeat{f.horizontal, 12});
  AddTopLineFromTee(row, f, r.Name.Text());
  row.Add(f.top_right);
  next_row();
  for (int i = 0; i < 6; ++i) {
    // The widths are 1 + 1 + 11 + 1 + 1 + 63 + 1 + 1 = 80. Field pads a short ability text, so
    // even an empty one leaves the right side in its place.
    row.Add(v, " ", ScoreBox(r, i).FullView(), v, " ")
        .Field(kAbilityLineWidth, ability_lines[static_cast<std::size_t>(i)])
        .Add(" ", v);
    next_row();
  }
  AddMiddleLine(row, f);
  next_row();

  // Unlike the rows below, nothing pads or cuts the text for Sex, so the 13 blanks after it have
  // to change with that field's width.
  row.Add(v, " Class: ")
      .Field(11, ClassName(r.Class))
      .Add("      ", v, " Sex   : ", r.Sex.Text(), Repeat{' ', 13}, v);
  language(0);
  next_row();
  // Rows 10 to 13: a field of the class box, one of the body box and a language.
  const auto body_row = [&](std::string_view left_label, const auto& left_value,
                            std::string_view middle_label, const auto& middle_value,
                            std::string_view middle_unit, int slot) {
    // The label's leading blank counts in the 25 characters of the class box, and likewise in the
    // 23 of the body box, which puts the lines in columns 27 and 51.
    row.Add(v).Field(25, left_label, left_value).Add(v);
    row.Field(23, middle_label, middle_value, middle_unit).Add(v);
    language(slot);
    next_row();
  };
  body_row(" Race : ", r.Race.Text(), " Height:", Spaced(r.Height), " in.  ", 1);
  body_row(" Align: ", r.Alignment.Text(), " Weight:", Spaced(r.Weight), " lb.s  ", 2);
  body_row(" Level: ", Bare(r.Level), " Eyes  : ", r.Eyes.Text(), "", 3);
  body_row(" HP   : ", Bare(r.HitPoints), " Hair  : ", r.Hair.Text(), "", 4);
  AddLowerLine(row, f);
  language(5);
  next_row();

  const auto left = LeftPortrait(r);
  const auto right = RightPortrait(r);
  row.Add(v).Field(49, " ", left[0].label, left[0].word).Add(v);
  language(6);
  next_row();
  // No line is added after the field, because the language box's foot brings its own corner in
  // column 51.
  row.Add(v).Field(49, " ", left[1].label, left[1].word);
  AddLanguageFoot(row, f);
  next_row();
  for (std::size_t i = 0; i < right.size(); ++i) {
    // The first two left lines already stand beside the language box, so the left index runs two
    // ahead: row 17 pairs left[2] with right[0], row 23 left[8] with right[6].
    row.Add(v).Field(40, " ", left[i + 2].label, left[i + 2].word);
    row.Field(38, right[i].label, right[i].word).Add(v);
    next_row();
  }
  if (IsCollector(r)) {
    row.Add(v).Field(40, " ", left[9].label, left[9].word);
    row.Field(38, kCollectionLabel, r.Collection.Text());
  } else {
    // One field of 78 takes the place of the 40 and 38 above, so the row is as wide without a
    // collection.
    row.Add(v).Field(78, " ", left[9].label, left[9].word);
  }
  row.Add(v);
  next_row();
  row.Add(f.bottom_left, Repeat{f.horizontal, 78}, f.bottom_right);
  next_row();
}

}  // namespace vel::npc
