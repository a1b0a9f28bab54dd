#include "velgen/records_json.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>

#include "dice/random.h"
#include "dragons/dragon_generator.h"
#include "magic_items/magic_items.h"
#include "names/names.h"
#include "npc/npc_generator.h"
#include "npc/npc_name.h"
#include "npc/npc_record.h"
#include "support/written.h"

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
  // Reals of every kind, many more than a run keeps the texts of, each value again later.
  std::mt19937 bits(5);
  for (int i = 0; i < 3000; ++i) {
    dragons::DragonRecord& d = dragon_state.Record;
    d.WingFactor = std::bit_cast<float>(static_cast<std::uint32_t>(bits()));
    d.Wingspan = static_cast<float>(i % 1500) * 0.37f;
    d.FlyingSpeed = i % 3 == 0 ? -0.0f : 1.0f / static_cast<float>(i % 700 + 1);
    ASSERT_EQ(text.Dragon(d), Dump(DragonJson(d))) << i;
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

// Written straight into a buffer, each object keeps to the room its kind asks for, with texts
// of the widest UTF-8 (three bytes a code) and of every escaped code.
TEST(JsonText, WritesStraightIntoTheRoomItAsksFor) {
  using testing::Written;
  JsonText text;
  std::string every_code;
  for (int code = 255; code >= 0; --code) every_code.push_back(static_cast<char>(code));
  for (const std::string& item : {every_code, std::string(60, '\xDB'), std::string(7, '"')}) {
    for (int category = -2; category <= 12; ++category) {
      EXPECT_EQ(Written(text.ItemRoom(category, item),
                        [&](char* out) { return text.WriteItem(out, category, item); }),
                Dump(ItemJson(category, item)));
    }
    EXPECT_EQ(Written(JsonText::NameRoom(item, names::Race::kElf, names::Sex::kMale),
                      [&](char* out) {
                        return JsonText::WriteName(out, item, names::Race::kElf, names::Sex::kMale);
                      }),
              Dump(NameJson(item, names::Race::kElf, names::Sex::kMale)));
  }

  // Records whose every text field is full of the widest code, and of quotation marks.
  npc::NpcState npc_state;
  dragons::DragonState dragon_state;
  dice::Generator random(7);
  npc::GenerateNpc(random, npc_state.Record);
  dragons::GenerateDragon(random, dragon_state);
  for (const char fill : {'\xDB', '"'}) {
    npc::NpcRecord& n = npc_state.Record;
    for (auto* field : {&n.Hair, &n.Eyes}) *field = std::string(20, fill);
    n.Name = std::string(60, fill);
    n.Race = std::string(30, fill);
    n.Collection = std::string(40, fill);
    for (auto& language : n.Languages) language = std::string(40, fill);
    EXPECT_EQ(Written(JsonText::NpcRoom(n), [&](char* out) { return JsonText::WriteNpc(out, n); }),
              Dump(NpcJson(n)));
    dragons::DragonRecord& d = dragon_state.Record;
    d.Markings = std::string(60, fill);
    d.MagicPower = std::string(20, fill);
    EXPECT_EQ(
        Written(JsonText::DragonRoom(d), [&](char* out) { return JsonText::WriteDragon(out, d); }),
        Dump(DragonJson(d)));
  }

  // A roll of many dice, with the largest numbers.
  const DiceRequest request{.count = 100, .sides = 1000000, .modifier = INT64_MIN};
  const DiceRoll roll{std::vector<int>(100, -2147483647 - 1), INT64_MAX};
  EXPECT_EQ(
      Written(JsonText::RollRoom("100d1000000", request, roll),
              [&](char* out) { return JsonText::WriteRoll(out, "100d1000000", request, roll); }),
      Dump(RollJson("100d1000000", request, roll)));
}

}  // namespace
}  // namespace vel::velgen
