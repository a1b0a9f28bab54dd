/*
 * Gathers the lists and letter rules of the race headers into one constant table and hands out a
 * race's row by the number of its enumerator. A row's position is what ties it to its race, so
 * rows and enumerators must keep the same order. The fourth row repeats the elves' material. The
 * static_assert runs WellFormed over the whole table, so a list with a bad word stops the build.
 */
#include "names/name_data.h"

#include <algorithm>
#include <array>

#include "names/dwarf_names.h"
#include "names/elf_names.h"
#include "names/gnome_names.h"
#include "names/half_orc_names.h"
#include "names/halfling_names.h"
#include "names/human_names.h"

namespace vel::names {
namespace {

// In the order of kRaceNames; half-elves take the elves' material.
// clang-format off
constexpr std::array<RaceMaterial, kRaceCount> kMaterials = {{
    {dwarf::kMale, dwarf::kFemale, dwarf::kFamily, dwarf::kFronts, dwarf::kBacks,
     dwarf::kFirstRules, dwarf::kFamilyRules},
    {elf::kMale, elf::kFemale, elf::kFamily, elf::kFronts, elf::kBacks,
     elf::kFirstRules, elf::kFamilyRules},
    {gnome::kMale, gnome::kFemale, gnome::kFamily, gnome::kFronts, gnome::kBacks,
     gnome::kFirstRules, gnome::kFamilyRules},
    {elf::kMale, elf::kFemale, elf::kFamily, elf::kFronts, elf::kBacks,
     elf::kFirstRules, elf::kFamilyRules},
    {halfling::kMale, halfling::kFemale, halfling::kFamily, halfling::kFronts, halfling::kBacks,
     halfling::kFirstRules, halfling::kFamilyRules},
    {half_orc::kMale, half_orc::kFemale, half_orc::kFamily, half_orc::kFronts, half_orc::kBacks,
     half_orc::kFirstRules, half_orc::kFamilyRules},
    {human::kMale, human::kFemale, human::kFamily, human::kFronts, human::kBacks,
     human::kFirstRules, human::kFamilyRules},
}};
// clang-format on
static_assert(std::all_of(kMaterials.begin(), kMaterials.end(), WellFormed));

}  // namespace

const RaceMaterial& BuiltInMaterial(Race race) {
  // The enum value is the index itself, so it must be below kRaceCount.
  return kMaterials[static_cast<std::size_t>(race)];
}

}  // namespace vel::names
