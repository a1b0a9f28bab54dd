// The NPC's name: made for the record's race and sex, from the stream it is given.
#include "npc/npc_name.h"

#include <gtest/gtest.h>

#include <string>

namespace vel::npc {
namespace {

TEST(NpcName, TheRecordsRaceAndSexChooseTheList) {
  // Each row pairs the record's two texts with the list they must lead to. A blank or unlisted
  // race falls back to human and a blank sex to male. The Ogre row keeps "F", so falling back on
  // the race must not disturb the sex.
  struct Case {
    const char* race;
    const char* sex;
    names::Race name_race;
    names::Sex name_sex;
  };
  const Case cases[] = {
      {"Dwarf", "M", names::Race::kDwarf, names::Sex::kMale},
      {"Elf", "F", names::Race::kElf, names::Sex::kFemale},
      {"Gnome", "F", names::Race::kGnome, names::Sex::kFemale},
      {"Half-Elf", "M", names::Race::kHalfElf, names::Sex::kMale},
      {"Halfling", "F", names::Race::kHalfling, names::Sex::kFemale},
      {"Half-Orc", "M", names::Race::kHalfOrc, names::Sex::kMale},
      {"Human", "F", names::Race::kHuman, names::Sex::kFemale},
      // What a record fresh from ClearNpc holds, and a race no list has.
      {"", "", names::Race::kHuman, names::Sex::kMale},
      {"Ogre", "F", names::Race::kHuman, names::Sex::kFemale},
  };
  const names::NameGenerator generator;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.race) + " " + c.sex);
    NpcRecord record;
    record.Race = c.race;
    record.Sex = c.sex;
    EXPECT_EQ(NameRace(record), c.name_race);
    EXPECT_EQ(NameSex(record), c.name_sex);

    // Two streams with one seed give the same rolls, so NameNpc on the first can be compared with
    // a direct MakeName call on the second.
    dice::Generator stream(77), same(77);
    NameNpc(generator, stream, record);
    EXPECT_TRUE(record.Name == generator.MakeName(same, c.name_race, c.name_sex));
    // One more roll from each shows that both streams stand at the same point. A draw too many or
    // too few in NameNpc would almost surely make these rolls differ.
    EXPECT_EQ(stream.RollDie(1000000), same.RollDie(1000000)) << "as many draws as MakeName";
  }
}

TEST(NpcName, ClearNpcTakesTheNameAway) {
  NpcState state;
  state.Record.Name = "Thora Ironfist";
  state.Record.Race = "Dwarf";
  // RaceChosen makes ClearNpc keep the race, while the name goes even so.
  state.RaceChosen = true;
  ClearNpc(state);
  EXPECT_TRUE(state.Record.Name.Empty());
  EXPECT_TRUE(state.Record.Race == "Dwarf");
}

}  // namespace
}  // namespace vel::npc
