#pragma once
// The magic item generator: one call, one random item as one line of text.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "dice/random.h"
#include "text/buffer_text.h"

namespace vel::magic_items {

enum MagicItemCategory : int {
  AnyRandom = -1,
  Potions = 0,
  Scrolls = 1,
  Rings = 2,
  RodsStavesWands = 3,
  MiscMagic1 = 4,
  MiscMagic2 = 5,
  MiscMagic3 = 6,
  MiscMagic4 = 7,
  MiscMagic5 = 8,
  ArmorShields = 9,
  Swords = 10,
  MiscWeapons = 11,
};

// Generates one item and appends its text to `item`, so that a batch can reuse one text for all
// its items. AnyRandom draws a category first and writes it back into `category`; a value
// outside -1..11 appends nothing. Any random source makes it into a string (the screens' and
// the tests' scripted sources); the program's own generator, whose draws then inline into the
// tables' code, also straight into an output buffer, the way velgen's long runs take them. All
// make the same item from the same draws.
void AppendMagicItem(dice::Random& random, int& category, std::string& item);
void AppendMagicItem(dice::Generator& random, int& category, std::string& item);
void AppendMagicItem(dice::Generator& random, int& category, text::BufferText& item);

// The same item as a text of its own, for the screens.
std::string GenerateMagicItem(dice::Random& random, int& category);

// The name of a category 0..11 ("Swords", "Rods, Staves and Wands"); empty for any other value.
std::string_view CategoryName(int category);

// The draw of a category for AnyRandom (one d100 roll).
int DrawCategory(dice::Random& random);

// The category of Magic Items menu item 1..14, worked out anew for every item: item 5
// ("Miscellaneous Magic (1-5)") rolls a d5 for its table, item 14 gives AnyRandom. Other item
// numbers give kNoCategory, for which the generator makes an empty text.
inline constexpr int kNoCategory = -2;
int CategoryForMenuItem(dice::Random& random, int item);
int CategoryForMenuItem(dice::Generator& random, int item);

// Items are shown and printed wrapped at this width, so a line holds at most 65 characters.
inline constexpr int kItemWrapWidth = 66;
// The most lines a wrapped item may take: as many as the tallest item window holds.
inline constexpr int kMaxItemLines = 18;

// An item as the item screen shows it and its printout prints it.
struct ItemLines {
  std::array<std::string, kMaxItemLines> line;
  int count = 0;
  // False for a text of up to 66 characters, which is its one line as it stands.
  bool wrapped = false;
  std::span<const std::string> Shown() const {
    return {line.data(), static_cast<std::size_t>(count)};
  }
};

// The lines of an item: the text itself when it is at most 66 characters long, else the text
// wrapped by FORMATSTRING at kItemWrapWidth.
ItemLines WrapItem(std::string_view text);

// Two category tables on their own, each rolled from its main d100 roll on and appended to
// `item` (the others are reached through AppendMagicItem). table is 1..5.
void AppendMiscMagic(dice::Random& random, int table, std::string& item);
void AppendSword(dice::Random& random, std::string& item);

}  // namespace vel::magic_items
