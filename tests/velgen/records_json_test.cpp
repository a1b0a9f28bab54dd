#include "velgen/records_json.h"

#include <gtest/gtest.h>

#include <string>

#include "dice/random.h"
#include "dragons/dragon_generator.h"
#include "magic_items/magic_items.h"
#include "names/names.h"
#include "npc/npc_generator.h"
#include "npc/npc_name.h"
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

  // NPCs with names and without, one after another, and names that JSON escapes.
  npc::NpcState npc_state;
  const names::NameGenerator names;
  for (int i = 0; i < 100; ++i) {
    npc::ClearNpc(npc_state);
    npc::GenerateNpc(random, npc_state.Record);
    if (i % 3 != 0) npc::NameNpc(names, random, npc_state.Record);
    if (i % 7 == 1) npc_state.Record.Name = "O'Toole \"Two-Axe\" \\";
    ASSERT_EQ(text.Npc(npc_state.Record), Dump(NpcJson(npc_state.Record)));
    EXPECT_EQ(NpcJson(npc_state.Record).contains("Name"), !npc_state.Record.Name.Empty());
  }
  for (const std::string& name : {std::string("Thora Ironfist"), std::string("a \"b\" \\c")}) {
    EXPECT_EQ(text.Name(name, names::Race::kDwarf, names::Sex::kFemale),
              Dump(NameJson(name, names::Race::kDwarf, names::Sex::kFemale)));
  }
  EXPECT_EQ(text.Name("Bo Li", names::Race::kHalfOrc, names::Sex::kMale),
            "{\"Name\":\"Bo Li\",\"Race\":\"Half-Orc\",\"Sex\":\"M\"}");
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
