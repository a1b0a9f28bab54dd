#pragma once
// The category generators for every random source and text an item is made with: any
// dice::Random into a std::string (the screens, the tables, the tests), and the program's own
// dice::Generator, whose draws then inline, into a std::string or straight into an output
// buffer (velgen's long runs). Each is defined in its category's file, for exactly these three.

#include <string>

#include "dice/random.h"
#include "text/buffer_text.h"

namespace vel::magic_items {

// Each rolls its table from the main d100 roll on and appends the item to `item`. Potions,
// scrolls and rings include their "Potion of ", "Scroll of " and "Ring of " prefixes.
template <class Source, class Text>
void AppendPotionFrom(Source& random, Text& item);
template <class Source, class Text>
void AppendScrollFrom(Source& random, Text& item);
template <class Source, class Text>
void AppendRingFrom(Source& random, Text& item);
template <class Source, class Text>
void AppendRodStaffWandFrom(Source& random, Text& item);
template <class Source, class Text>
void AppendMiscMagicFrom(Source& random, int table, Text& item);
template <class Source, class Text>
void AppendArmorShieldFrom(Source& random, Text& item);
template <class Source, class Text>
void AppendSwordFrom(Source& random, Text& item);
template <class Source, class Text>
void AppendMiscWeaponFrom(Source& random, Text& item);

}  // namespace vel::magic_items
