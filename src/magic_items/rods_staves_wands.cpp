// Rods, staves and wands: every one a charged device that reports what it has left.

#include <array>
#include <string>

#include "dice/range_table.h"
#include "magic_items/category_generators.h"
#include "magic_items/item_tables.h"
#include "magic_items/magic_items.h"
#include "text/text.h"

namespace vel::magic_items {
namespace {

// The kind fixes the charge formula.
enum DeviceKind : int {
  // Both rod kinds share one charge formula, and so do both staff kinds. The special kind of each
  // pair exists for its wording: absorption changes the closing words, the serpent inserts a
  // snake.
  kRod = 1,
  kAbsorptionRod,  // counts spell levels instead of charges
  kStaff,
  kSerpentStaff,  // names its snake before the charges
  kWand,
};

// clang-format off
constexpr RangeTable<RangeRow, 30> kDevices{{
  //  low high  text                                          kind
  {    1,   3, "Rod of Absorption (",                        kAbsorptionRod },
  {    4,   4, "Rod of Beguiling (",                         kRod           },
  {    5,  14, "Rod of Cancellation (",                      kRod           },
  {   15,  16, "Rod of Lordly Might (",                      kRod           },
  {   17,  17, "Rod of Resurrection (",                      kRod           },
  {   18,  18, "Rod of Rulership (",                         kRod           },
  {   19,  19, "Rod of Smiting (",                           kRod           },
  {   20,  20, "Staff of Command (",                         kStaff         },
  {   21,  22, "Staff of Curing (",                          kStaff         },
  {   23,  23, "Staff of the Magi (",                        kStaff         },
  {   24,  24, "Staff of Power (",                           kStaff         },
  {   25,  27, "Staff of the Serpent [",                     kSerpentStaff  },
  {   28,  31, "Staff of Striking (",                        kStaff         },
  {   32,  33, "Staff of Withering (",                       kStaff         },
  {   34,  34, "Wand of Conjuration (",                      kWand          },
  {   35,  38, "Wand of Enemy Detection (",                  kWand          },
  {   39,  41, "Wand of Fear (",                             kWand          },
  {   42,  44, "Wand of Fire (",                             kWand          },
  {   45,  47, "Wand of Frost (",                            kWand          },
  {   48,  52, "Wand of Illumination (",                     kWand          },
  {   53,  56, "Wand of Illusion (",                         kWand          },
  {   57,  59, "Wand of Lightning (",                        kWand          },
  {   60,  68, "Wand of Magic Detection (",                  kWand          },
  {   69,  73, "Wand of Metal and Mineral Detection (",      kWand          },
  {   74,  78, "Wand of Magic Missiles (",                   kWand          },
  {   79,  86, "Wand of Negation (",                         kWand          },
  {   87,  89, "Wand of Paralyzation (",                     kWand          },
  {   90,  92, "Wand of Polymorphing (",                     kWand          },
  {   93,  94, "Wand of Secret Door and Trap Location (",    kWand          },
  {   95, 100, "Wand of Wonder (",                           kWand          },
}};
// The rows run from 1 to 100 without gap or overlap, and the table is checked while compiling.
// Each text ends with an open parenthesis except the serpent row, which ends with a square
// bracket; AppendRodStaffWandFrom closes whatever the text opened.
static_assert(CoversRange(kDevices));

constexpr RangeTable<RangeRow, 2> kSnakes{{
  {  1,  60, "Python" },
  { 61, 100, "Adder"  },
}};
static_assert(CoversRange(kSnakes));
// clang-format on

// Charges left: rods 51 - d10, staves 26 - d6, wands 101 - d20.
template <class Source>
int RollCharges(Source& random, int kind) {
  // Subtracting the die from one more than the maximum keeps the count near full: rods get 41 to
  // 50, staves 20 to 25, wands 81 to 100.
  switch (kind) {
    case kRod:
    case kAbsorptionRod:
      return 51 - random.RollDie(10);
    case kStaff:
    case kSerpentStaff:
      return 26 - random.RollDie(6);
    // Wands land here, and so would a new kind without a case of its own.
    default:
      return 101 - random.RollDie(20);
  }
}

}  // namespace

// Appends to item without clearing it, so text already there stays in front. A device roll of 26,
// a snake roll of 70 and a 4 on the d6 give a Staff of the Serpent with an Adder and 26 - 4 = 22
// charges.
template <class Source, class Text>
void AppendRodStaffWandFrom(Source& random, Text& item) {
  const RangeRow& row = RollTable(random, kDevices);
  item += row.text;
  if (row.step == kSerpentStaff) {
    // The snake is rolled before the charges.
    item += RollTable(random, kSnakes).text;
    // Closes the bracket of the serpent text and opens the parenthesis that the other rows already
    // carry, so the ending below fits every kind.
    item += "] (";
  }
  item += text::BareNumber(RollCharges(random, row.step));
  // The lowest possible count is 20, so the plural is right for every roll.
  item += row.step == kAbsorptionRod ? " spell levels left)" : " charges left)";
}

// The last value of each entry is the die size, 100 for both tables.
std::vector<TableView> RodStaffWandTables() {
  return {
      {"Rods, staves and wands", kDevices, 100},
      {"Staff of the serpent: snakes", kSnakes, 100},
  };
}

// The template body lives in this source file, so other source files can link only to the
// combinations instantiated here. A new source or text type needs its own line.
template void AppendRodStaffWandFrom(dice::Random&, std::string&);
template void AppendRodStaffWandFrom(dice::Generator&, std::string&);
template void AppendRodStaffWandFrom(dice::Generator&, text::BufferText&);

}  // namespace vel::magic_items
