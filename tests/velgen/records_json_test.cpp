#include "velgen/records_json.h"

#include <gtest/gtest.h>

#include <string>

#include "dice/random.h"
#include "dragons/dragon_generator.h"
#include "magic_items/magic_items.h"
#include "npc/npc_generator.h"
#include "npc/npc_record.h"

namespace vel::velgen {
namespace {

std::string Dump(const Json& json) {
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The JSON text written straight from the records is what the library makes of their objects,
// record after record through one writer, as a run uses it.
TEST(JsonText, IsTheDumpOfTheObjectForEveryKind) {
  dice::Generator random(2024);
  JsonText text;
  for (int i = 0; i < 300; ++i) {
    int category = magic_items::AnyRandom;
    const std::string item = magic_items::GenerateMagicItem(random, category);
    ASSERT_EQ(text.Item(category, item), Dump(ItemJson(category, item))) << item;
  }
  // Texts that JSON escapes, codes above 127, trailing blanks and an unknown category.
  for (const std::string& item : {std::string("a \"quoted\" back\\slash"),
                                  std::string("\xCD\xBA box \x01\x7F\xFF  "), std::string()}) {
    EXPECT_EQ(text.Item(3, item), Dump(ItemJson(3, item)));
    EXPECT_EQ(text.Item(99, item), Dump(ItemJson(99, item)));
  }

  npc::NpcState npc_state;
  for (int i = 0; i < 100; ++i) {
    npc::ClearNpc(npc_state);
    npc::GenerateNpc(random, npc_state.Record);
    ASSERT_EQ(text.Npc(npc_state.Record), Dump(NpcJson(npc_state.Record)));
  }
  dragons::DragonState dragon_state;
  for (int i = 0; i < 100; ++i) {
    dragons::GenerateDragon(random, dragon_state);
    ASSERT_EQ(text.Dragon(dragon_state.Record), Dump(DragonJson(dragon_state.Record)));
  }

  struct RollCase {
    const char* notation;
    DiceRequest request;
    DiceRoll roll;
  };
  const RollCase rolls[] = {
      {"3d6+2", {.count = 3, .sides = 6, .modifier = 2}, {{4, 1, 6}, 13}},
      {"d20", {.count = 1, .sides = 20}, {{17}, 17}},
      {"2d10-1", {.count = 2, .sides = 10, .modifier = -1}, {{10, 10}, 19}},
      {"-5..5", {.range = true, .low = -5, .high = 5}, {{-2}, -2}},
  };
  for (const RollCase& c : rolls) {
    EXPECT_EQ(text.Roll(c.notation, c.request, c.roll),
              Dump(RollJson(c.notation, c.request, c.roll)));
  }
}

}  // namespace
}  // namespace vel::velgen
