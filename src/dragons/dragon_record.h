#pragma once
// The one dragon of the program: its record with fixed-width text fields, and the two presets of
// the Dragons menu that hold the hit dice and the alignment for every dragon until changed.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "alignments/alignments.h"
#include "text/fixed_text.h"

namespace vel::dragons {

// Text fields of the record have fixed widths (cut or padded with blanks).
using text::FixedText;

// A dragon's record holds its alignment as the code of alignments.h; Neutral is "N  ".
using alignments::kNeutralCode;

// One dragon. Reals are single precision, as the generator's arithmetic depends on it; integers
// hold 0 and texts blanks until the generator fills them.
struct DragonRecord {
  float WingFactor = 0;       // 0.0 to 2.0
  float LengthFactor = 0;     // 0.7 to 2.0
  float WingLengthRatio = 0;  // WingFactor / LengthFactor
  int Age = 0;
  FixedText<1> Sex;  // "M" or "F"
  int HitDice = 0;   // 1 to 15; 0 until rolled, unless preset
  int HitPoints = 0;
  int Length = 0;             // feet
  float ScoreMultiplier = 0;  // 0.3 to 2.0, by hit dice
  FixedText<14> ClawBiteDamage;
  float Wingspan = 0;  // feet
  FixedText<18> Color;
  float ColorFactor = 0;  // goes with the colour; scales the EGO score
  FixedText<54> Markings;
  FixedText<21> HeadAdornment;
  FixedText<9> Ears;
  FixedText<18> Teeth;
  FixedText<12> EyeCount;
  FixedText<10> EyeShape;
  FixedText<8> EyeColor;
  FixedText<19> NeckAdornment;
  int LimbCount = 0;  // 2, 4 or 6
  FixedText<30> FrontLegs;
  int DigitCount = 0;  // 3, 4 or 5
  FixedText<27> Claws;
  FixedText<20> Wings;
  FixedText<15> Skin;
  FixedText<21> Tail;
  FixedText<13> TailAdornment;
  int IntScore = 0, EgoScore = 0, WisScore = 0, HdlScore = 0, TelScore = 0;
  FixedText<4> TailDamage;  // such as "2d6"
  int ArmorClass = 0;
  float FlyingSpeed = 0;   // miles per hour
  FixedText<3> Alignment;  // "L/E" ... "C/G", or "N  "; blank until rolled, unless preset
  int BreathsPerDay = 0;
  FixedText<19> BreathWeapon;
  FixedText<15> MagicPower;
};

// The program's one dragon with the two presets; a set preset protects HitDice or Alignment of
// the record from ClearDragon, so every new dragon keeps it.
struct DragonState {
  DragonRecord Record;
  bool HitDicePreset = false;
  bool AlignmentPreset = false;
};

// Zeros every number and blanks every text of the record, except HitDice while HitDicePreset is
// set and Alignment while AlignmentPreset is set. Runs at start-up, after each preset change and
// before every new dragon.
void ClearDragon(DragonState& state);

// The two presets of the Dragons menu, which velgen's options set too: hit dice 1 to 15 (0
// leaves them to the dice) and an alignment code (an empty text leaves it to the dice). Each then
// clears the dragon with ClearDragon.
void FixHitDice(DragonState& state, int hit_dice);
void FixAlignment(DragonState& state, std::string_view code);

// The dragon in one line, without the blanks of its colour: "12 hit dice, age 350, Red" (the
// journal's summary line).
std::string DragonSummary(const DragonRecord& record);

}  // namespace vel::dragons
