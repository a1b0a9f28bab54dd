#pragma once
// Test helpers: the dice of one whole dragon in the generator's order, and the code page 437
// form of the box-drawing text the expected sheets are written in.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "dice/random.h"

namespace vel::dragons::testing {

// The d100 that gives each hit dice (the low end of its row), and the age and length dice each
// row rolls (0: no die).
inline constexpr std::array<int, 16> kHitDiceRoll = {0,  1,  6,  11, 16, 21, 28, 36,
                                                     46, 56, 63, 71, 78, 86, 93, 99};
inline constexpr std::array<int, 16> kAgeDie = {0,  0,  9,  10, 20, 30,  30,  50,
                                                50, 50, 50, 50, 50, 100, 100, 400};
inline constexpr std::array<int, 16> kLengthDie = {0, 10, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 0, 0};

// Appearance rolls by picker, in the generator's order.
// clang-format off
enum Look {
  kColor, kMarkings, kHead, kEars, kTeeth, kEyeCount, kEyeShape, kEyeColor, kNeck,
  kLimbs, kFrontLegs, kDigits, kClaws, kWings, kSkin, kTail, kTailAdornment, kLooks
};
// clang-format on

// Every die of one dragon. Defaults make a plain dragon: wing and length factor 1.0, male, no
// marking location, lawful good, fire, stone shape.
struct DragonDice {
  int wing = 10, length = 30, sex = 1;
  int hit_dice = 5;
  bool hit_dice_preset = false;  // no d100 for the hit dice
  int hit_dice_roll = 0;         // the d100 when rolled; 0 takes the low end of the row
  int age = 1, length_die = 1;
  int hit_point_die = 5;  // every d10 of the hit points
  std::array<int, kLooks> looks = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  int marking_location = 0;  // 0: the markings roll asks for none
  int int_die = 5, wis_die = 5, ego_die = 5, hdl_die = 5, telepathy = 1;
  bool alignment_preset = false;
  int law_chaos = 1, good_evil = 1;
  int breath = 1, power = 1;

  void PushTo(dice::ScriptedRandom& random) const {
    random.Push(100, wing);
    random.Push(100, length);
    random.Push(100, sex);
    if (!hit_dice_preset) {
      random.Push(100, hit_dice_roll != 0 ? hit_dice_roll : kHitDiceRoll[hit_dice]);
    }
    if (kAgeDie[hit_dice] != 0) random.Push(kAgeDie[hit_dice], age);
    if (kLengthDie[hit_dice] != 0) random.Push(kLengthDie[hit_dice], length_die);
    for (int i = 0; i < hit_dice; ++i) random.Push(10, hit_point_die);
    for (int look = 0; look < kLooks; ++look) {
      random.Push(100, looks[look]);
      if (look == kMarkings && marking_location != 0) random.Push(100, marking_location);
    }
    random.Push(10, int_die);
    random.Push(10, wis_die);
    random.Push(10, ego_die);
    random.Push(10, hdl_die);
    random.Push(100, telepathy);
    if (!alignment_preset) {
      random.Push(100, law_chaos);
      random.Push(100, good_evil);
    }
    random.Push(100, breath);
    random.Push(100, power);
  }
};

// UTF-8 text with the double-line box characters, as code page 437 bytes.
inline std::string Cp437(std::string_view utf8) {
  static constexpr std::array<std::pair<std::string_view, char>, 10> kBox{{
      {"╔", '\xC9'},
      {"╗", '\xBB'},
      {"╚", '\xC8'},
      {"╝", '\xBC'},
      {"║", '\xBA'},
      {"═", '\xCD'},
      {"╦", '\xCB'},
      {"╩", '\xCA'},
      {"╠", '\xCC'},
      {"╣", '\xB9'},
  }};
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    bool matched = false;
    for (const auto& [box, cp437] : kBox) {
      if (utf8.substr(i, box.size()) == box) {
        out += cp437;
        i += box.size();
        matched = true;
        break;
      }
    }
    if (!matched) out += utf8[i++];
  }
  return out;
}

// The same text with the printer's plain frame: "+" for corners and tees, "|" and "-".
inline std::string PlainFrame(std::string_view utf8) {
  std::string out;
  for (char c : Cp437(utf8)) {
    const auto b = static_cast<unsigned char>(c);
    if (b == 0xBA) {
      out += '|';
    } else if (b == 0xCD) {
      out += '-';
    } else if (b >= 0xB9 && b <= 0xCC) {
      out += '+';  // every corner and tee
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace vel::dragons::testing
