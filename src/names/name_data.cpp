#include "names/name_data.h"

namespace vel::names {

const RaceMaterial& BuiltInMaterial(Race race) {
  switch (race) {
    case Race::kDwarf:
      return kDwarfMaterial;
    case Race::kGnome:
      return kGnomeMaterial;
    case Race::kHalfling:
      return kHalflingMaterial;
    case Race::kHalfOrc:
      return kHalfOrcMaterial;
    case Race::kHuman:
      return kHumanMaterial;
    case Race::kElf:
    case Race::kHalfElf:
      break;
  }
  return kElfMaterial;
}

}  // namespace vel::names
