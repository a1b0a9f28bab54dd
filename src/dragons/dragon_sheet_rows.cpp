#include "dragons/dragon_sheet_rows.h"

#include <cmath>

#include "dragons/dragon_generator.h"
#include "text/line_builder.h"
#include "text/text.h"

namespace vel::dragons {
namespace {

using enum text::FrameIndex;

// The widths of the sheet's fields, named after what their boxes hold.
constexpr std::size_t kScoreWidth = 9;    // columns 2 to 10: INT, EGO, WIS, HDL, TEL
constexpr std::size_t kBodyWidth = 21;    // 12 to 32: length, wingspan, speed, alignment
constexpr std::size_t kCombatWidth = 46;  // 34 to 79: armour class, damage, hit dice and points
constexpr std::size_t kLeftWidth = 41;    // 2 to 42: age, sex, head adornment, ears
constexpr std::size_t kBreathWidth = 36;  // 44 to 79: breath weapon, breaths, magic power
constexpr std::size_t kFullWidth = 78;    // 2 to 79: one feature across the sheet
constexpr std::size_t kEyeWidth = 42;     // 2 to 43: the eyes beside the tail, no line between
constexpr std::size_t kTailWidth = 36;    // 44 to 79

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

// The sheet's rows, written one after another with the frame characters of screen or paper.
class SheetRows {
 public:
  explicit SheetRows(const text::FrameCharSet& frame)
      : frame_(frame), v_(Char(kVertical)), h_(Char(kHorizontal)) {}

  char Char(text::FrameIndex index) const { return text::FrameChar(frame_, index); }
  // `count` horizontal frame characters.
  text::Repeat Line(std::size_t count) const { return {h_, count}; }

  // A row of frame lines and tees.
  template <typename... Parts>
  void Rule(const Parts&... parts) {
    row_.Add(parts...);
    End();
  }
  // The top part: score | body | combat.
  void ThreeBoxes(const Entry& score, const Entry& body, const Entry& combat) {
    Boxes({{kScoreWidth, score}, {kBodyWidth, body}, {kCombatWidth, combat}});
  }
  // The middle part: left | breath.
  void TwoBoxes(const Entry& left, const Entry& breath) {
    Boxes({{kLeftWidth, left}, {kBreathWidth, breath}});
  }
  // One feature across the sheet.
  void OneBox(const Entry& entry) { Boxes({{kFullWidth, entry}}); }
  // The eye and tail rows: two fields with no line between them.
  void EyeAndTail(const Entry& eye, const Entry& tail) {
    row_.Add(v_);
    Field(kEyeWidth, eye);
    Field(kTailWidth, tail);
    row_.Add(v_);
    End();
  }
  // The ears row: the left field runs on while the breath box closes beside it.
  void Ears(const Entry& ears) {
    row_.Add(v_);
    Field(kLeftWidth, ears);
    Rule(Char(kBottomLeft), Line(kBreathWidth), Char(kRightTee));
  }

  DragonSheetText Take() { return std::move(rows_); }

 private:
  struct Box {
    std::size_t width;
    const Entry& entry;
  };
  void Boxes(std::initializer_list<Box> boxes) {
    for (const Box& box : boxes) {
      row_.Add(v_);
      Field(box.width, box.entry);
    }
    row_.Add(v_);
    End();
  }
  void Field(std::size_t width, const Entry& entry) {
    row_.Field(width, entry.label, entry.value, entry.unit);
  }
  void End() {
    rows_[filled_++] = row_.Text();
    row_.Clear();
  }

  const text::FrameCharSet& frame_;
  char v_, h_;
  text::LineBuilder<kSheetColumns> row_;
  DragonSheetText rows_;
  std::size_t filled_ = 0;
};

}  // namespace

DragonSheetText DragonSheetRows(const DragonRecord& r, const text::FrameCharSet& frame) {
  using text::NumberText;
  SheetRows sheet(frame);
  const auto ch = [&](text::FrameIndex index) { return sheet.Char(index); };
  const auto line = [&](std::size_t count) { return sheet.Line(count); };

  sheet.Rule(ch(kTopLeft), line(kScoreWidth), ch(kTopTee), line(kBodyWidth), ch(kTopTee),
             line(kCombatWidth), ch(kTopRight));
  sheet.ThreeBoxes({" INT:", NumberText(r.IntScore)},
                   {" Length    :", NumberText(r.Length), " ft."},
                   {" Armor Class:", NumberText(r.ArmorClass)});
  sheet.ThreeBoxes({" EGO:", NumberText(r.EgoScore)},
                   {" Wingspan  :", CutReal(r.Wingspan, 4), " ft."},
                   {" Claw/Bite  : ", r.ClawBiteDamage.Text()});
  sheet.ThreeBoxes({" WIS:", NumberText(r.WisScore)},
                   {" W/L Ratio :", CutReal(r.WingLengthRatio, 4), ":1"},
                   {" Tail Damage: ", r.TailDamage.Text()});
  sheet.ThreeBoxes({" HDL:", NumberText(r.HdlScore)},
                   {" Flying Spd:", CutReal(std::floor(r.FlyingSpeed), 5), " mph"},
                   {" Hit Dice   :", NumberText(r.HitDice)});
  sheet.ThreeBoxes({" TEL:", NumberText(r.TelScore)}, {" Alignment : ", r.Alignment.Text()},
                   {" Hit Points :", NumberText(r.HitPoints)});
  // Row 7 closes the top boxes and opens the two of the middle part.
  sheet.Rule(ch(kLeftTee), line(kScoreWidth), ch(kBottomTee), line(kBodyWidth), ch(kBottomTee),
             line(9), ch(kTopTee), line(kBreathWidth), ch(kRightTee));
  sheet.TwoBoxes({" Age       :", NumberText(r.Age)}, {" Breath Weapon: ", r.BreathWeapon.Text()});
  sheet.TwoBoxes({" Sex       : ", r.Sex.Text()}, {" Breathe/Day  :", NumberText(r.BreathsPerDay)});
  sheet.TwoBoxes({" Head Adorn: ", r.HeadAdornment.Text()},
                 {" Magic Power  : ", r.MagicPower.Text()});
  sheet.Ears({" Ears      : ", r.Ears.Text()});
  sheet.OneBox({" Teeth     : ", r.Teeth.Text()});
  sheet.EyeAndTail({" # of Eyes : ", r.EyeCount.Text()}, {" Tail      : ", r.Tail.Text()});
  sheet.EyeAndTail({" Eye Shape : ", r.EyeShape.Text()}, {" Tail Adorn: ", r.TailAdornment.Text()});
  const std::string limbs = NumberText(r.LimbCount);
  const std::string digits = NumberText(r.DigitCount);
  const Entry features[] = {
      {" Eye Color : ", r.EyeColor.Text()},
      {" Neck Adorn: ", r.NeckAdornment.Text()},
      {" # of Limbs:", limbs},
      {" Front Legs: ", r.FrontLegs.Text()},
      {" # Digits  :", digits},
      {" Claws     : ", r.Claws.Text()},
      {" Wings     : ", r.Wings.Text()},
      {" Skin      : ", r.Skin.Text()},
      {" Color     : ", r.Color.Text()},
      {" Markings  : ", r.Markings.Text()},
  };
  for (const Entry& feature : features) sheet.OneBox(feature);
  sheet.Rule(ch(kBottomLeft), line(kFullWidth), ch(kBottomRight));
  return sheet.Take();
}

}  // namespace vel::dragons
