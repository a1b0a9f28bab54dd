#include "dragons/dragon_sheet_rows.h"

#include <cmath>

#include "dragons/dragon_generator.h"
#include "text/line_builder.h"
#include "text/text.h"

namespace vel::dragons {
namespace {

using enum text::FrameIndex;

// The widths of the sheet's fields, named by their boxes.
constexpr std::size_t kA = 9;   // columns 2 to 10
constexpr std::size_t kB = 21;  // 12 to 32
constexpr std::size_t kC = 46;  // 34 to 79
constexpr std::size_t kD = 41;  // 2 to 42
constexpr std::size_t kE = 36;  // 44 to 79
constexpr std::size_t kF = 78;  // 2 to 79
constexpr std::size_t kG = 42;  // 2 to 43
constexpr std::size_t kH = 36;  // 44 to 79

// A real as NumberText writes it, cut to `length` characters: 21.153847 becomes " 21." for 4.
std::string CutReal(float value, std::size_t length) {
  return text::NumberText(value).substr(0, length);
}

// What one field of the sheet shows: a label, the value and what follows it.
struct Entry {
  std::string_view label;
  std::string_view value;
  std::string_view unit = {};
};

}  // namespace

DragonSheetText DragonSheetRows(const DragonRecord& r, const text::FrameCharSet& frame) {
  const auto ch = [&](text::FrameIndex index) { return text::FrameChar(frame, index); };
  const char v = ch(kVertical);
  const char h = ch(kHorizontal);
  using text::NumberText;
  using text::Repeat;

  DragonSheetText rows;
  std::size_t filled = 0;
  text::LineBuilder<kSheetColumns> row;
  const auto end_row = [&] {
    rows[filled++] = row.Text();
    row.Clear();
  };
  const auto field = [&](std::size_t width, const Entry& entry) {
    row.Field(width, entry.label, entry.value, entry.unit);
  };
  // Field boxes of the top part, A | B | C.
  const auto abc = [&](const Entry& a, const Entry& b, const Entry& c) {
    row.Add(v);
    field(kA, a);
    row.Add(v);
    field(kB, b);
    row.Add(v);
    field(kC, c);
    row.Add(v);
    end_row();
  };
  const auto de = [&](const Entry& d, const Entry& e) {
    row.Add(v);
    field(kD, d);
    row.Add(v);
    field(kE, e);
    row.Add(v);
    end_row();
  };
  const auto f = [&](const Entry& entry) {
    row.Add(v);
    field(kF, entry);
    row.Add(v);
    end_row();
  };
  // Rows 13 and 14 have no line between their two fields.
  const auto gh = [&](const Entry& left, const Entry& right) {
    row.Add(v);
    field(kG, left);
    field(kH, right);
    row.Add(v);
    end_row();
  };

  row.Add(ch(kTopLeft), Repeat{h, kA}, ch(kTopTee), Repeat{h, kB}, ch(kTopTee), Repeat{h, kC},
          ch(kTopRight));
  end_row();
  abc({" INT:", NumberText(r.IntScore)}, {" Length    :", NumberText(r.Length), " ft."},
      {" Armor Class:", NumberText(r.ArmorClass)});
  abc({" EGO:", NumberText(r.EgoScore)}, {" Wingspan  :", CutReal(r.Wingspan, 4), " ft."},
      {" Claw/Bite  : ", r.ClawBiteDamage.Text()});
  abc({" WIS:", NumberText(r.WisScore)}, {" W/L Ratio :", CutReal(r.WingLengthRatio, 4), ":1"},
      {" Tail Damage: ", r.TailDamage.Text()});
  abc({" HDL:", NumberText(r.HdlScore)},
      {" Flying Spd:", CutReal(std::floor(r.FlyingSpeed), 5), " mph"},
      {" Hit Dice   :", NumberText(r.HitDice)});
  abc({" TEL:", NumberText(r.TelScore)}, {" Alignment : ", r.Alignment.Text()},
      {" Hit Points :", NumberText(r.HitPoints)});
  // Row 7 closes the top boxes and opens the two of the middle part.
  row.Add(ch(kLeftTee), Repeat{h, kA}, ch(kBottomTee), Repeat{h, kB}, ch(kBottomTee), Repeat{h, 9},
          ch(kTopTee), Repeat{h, kE}, ch(kRightTee));
  end_row();
  de({" Age       :", NumberText(r.Age)}, {" Breath Weapon: ", r.BreathWeapon.Text()});
  de({" Sex       : ", r.Sex.Text()}, {" Breathe/Day  :", NumberText(r.BreathsPerDay)});
  de({" Head Adorn: ", r.HeadAdornment.Text()}, {" Magic Power  : ", r.MagicPower.Text()});
  // Row 11 closes the breath box under the right half; the left field runs on.
  row.Add(v);
  field(kD, {" Ears      : ", r.Ears.Text()});
  row.Add(ch(kBottomLeft), Repeat{h, kE}, ch(kRightTee));
  end_row();
  f({" Teeth     : ", r.Teeth.Text()});
  gh({" # of Eyes : ", r.EyeCount.Text()}, {" Tail      : ", r.Tail.Text()});
  gh({" Eye Shape : ", r.EyeShape.Text()}, {" Tail Adorn: ", r.TailAdornment.Text()});
  f({" Eye Color : ", r.EyeColor.Text()});
  f({" Neck Adorn: ", r.NeckAdornment.Text()});
  f({" # of Limbs:", NumberText(r.LimbCount)});
  f({" Front Legs: ", r.FrontLegs.Text()});
  f({" # Digits  :", NumberText(r.DigitCount)});
  f({" Claws     : ", r.Claws.Text()});
  f({" Wings     : ", r.Wings.Text()});
  f({" Skin      : ", r.Skin.Text()});
  f({" Color     : ", r.Color.Text()});
  f({" Markings  : ", r.Markings.Text()});
  row.Add(ch(kBottomLeft), Repeat{h, kF}, ch(kBottomRight));
  end_row();
  return rows;
}

}  // namespace vel::dragons
