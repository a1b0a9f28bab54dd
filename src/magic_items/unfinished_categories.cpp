// Stand-ins for the miscellaneous magic and sword tables while those are being written. They are
// weak, so the real tables take their place as soon as they are linked in.

#include "magic_items/magic_items.h"

namespace vel::magic_items {

__attribute__((weak)) std::string GenerateMiscMagic(dice::Random& /*random*/, int table) {
  return "Miscellaneous Magic " + std::to_string(table) + " (table not yet available)";
}

__attribute__((weak)) std::string GenerateSword(dice::Random& /*random*/) {
  return "Sword (table not yet available)";
}

}  // namespace vel::magic_items
