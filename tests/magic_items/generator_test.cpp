/*
 * Feeds scripted dice to the magic item generator and compares the resulting text letter by
 * letter. A table test hands its cases to RunCases, which passes each to Generate; that builds a
 * ScriptedRandom, makes the item and reports dice that were asked for wrongly or left over. The
 * order of rolls is therefore part of what is tested: a draw moved, added or dropped in a table
 * breaks its cases even when the wording stays the same. The AppendMagicItem tests use seeded
 * generators instead, and compare two ways of making the same item over thousands of draws.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "magic_items/magic_items.h"
#include "text/buffer_text.h"

namespace vel::magic_items {
namespace {

using dice::ScriptedRandom;
using Rolls = std::vector<ScriptedRandom::Roll>;

// Each entry is a die's number of sides and the face it shows, queued in the order the generator
// must ask for them.
ScriptedRandom Script(const Rolls& rolls) {
  ScriptedRandom random;
  for (const auto& roll : rolls) random.Push(roll.sides, roll.result);
  return random;
}

// Runs the generator on a script and checks that it asked for exactly the scripted dice.
std::string Generate(int category, const Rolls& rolls) {
  ScriptedRandom random = Script(rolls);
  const std::string text = GenerateMagicItem(random, category);
  // Problems are added as non-fatal failures, so the text is still returned and compared, and one
  // run shows both the wrong dice and the wrong wording.
  for (const std::string& problem : random.Problems()) ADD_FAILURE() << problem;
  // Catches a table that stops rolling too early, which could still produce the expected text.
  EXPECT_EQ(random.Left(), 0u) << "rolls left unused";
  return text;
}

TEST(CategoryDraw, RangeEndsAreInclusive) {
  struct Case {
    int roll;
    int category;
  };
  // Pairs give the first and last roll of each category, so a limit that is off by one fails. The
  // ranges join without gaps from 1 to 100: potions take 20 of the rolls, for example, and each of
  // the five miscellaneous magic tables takes three.
  const Case cases[] = {
      {1, Potions},     {20, Potions},    {21, Scrolls},         {35, Scrolls},
      {36, Rings},      {40, Rings},      {41, RodsStavesWands}, {45, RodsStavesWands},
      {46, MiscMagic1}, {48, MiscMagic1}, {49, MiscMagic2},      {51, MiscMagic2},
      {52, MiscMagic3}, {54, MiscMagic3}, {55, MiscMagic4},      {57, MiscMagic4},
      {58, MiscMagic5}, {60, MiscMagic5}, {61, ArmorShields},    {75, ArmorShields},
      {76, Swords},     {86, Swords},     {87, MiscWeapons},     {100, MiscWeapons},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.roll);
    ScriptedRandom random{{100, c.roll}};
    EXPECT_EQ(DrawCategory(random), c.category);
    EXPECT_TRUE(random.Problems().empty());
  }
}

TEST(GenerateMagicItem, AnyRandomWritesTheDrawnCategoryBack) {
  // The first roll, 20, draws Potions; 42 and 33 then each pick a potion row.
  ScriptedRandom random{{100, 20}, {100, 42}, {100, 33}};
  int category = AnyRandom;
  EXPECT_EQ(GenerateMagicItem(random, category), "Potion of Healing");
  EXPECT_EQ(category, Potions);
  // The same variable now holds Potions, so no category is drawn the second time.
  EXPECT_EQ(GenerateMagicItem(random, category), "Potion of Gaseous Form");
  // With the two checks here, the second call is known to have used one roll. A caller that wants
  // a new category for each item must set the variable back to AnyRandom before each call.
  EXPECT_TRUE(random.Problems().empty());
  EXPECT_EQ(random.Left(), 0u);
}

TEST(GenerateMagicItem, CategoryOutsideTheRangeGivesAnEmptyTextWithoutRolling) {
  for (int category : {-2, 12, 99}) {
    SCOPED_TRACE(category);
    // The script is empty, so a generator that rolled before checking the category would be
    // reported.
    EXPECT_EQ(Generate(category, {}), "");
  }
}

// A batch appends every item to one reused text: each item lands after what the text holds, the
// same as the item made on its own from the same dice.
TEST(AppendMagicItem, AddsTheSameItemAfterWhatTheTextHolds) {
  // Both generators start from the same seed and must stay in step. If one path drew a single die
  // more, the items after it would differ too.
  dice::Generator alone(31), batch(31);
  std::string text = "kept: ";
  for (int i = 0; i < 2000; ++i) {
    // Both variables are reset on each pass, because the call overwrites AnyRandom with the
    // category it drew.
    int category = AnyRandom;
    int batch_category = AnyRandom;
    const std::string item = GenerateMagicItem(alone, category);
    // Cuts the text back to the six characters of "kept: ", so the previous item is gone but the
    // text object is reused.
    text.resize(6);
    AppendMagicItem(batch, batch_category, text);
    ASSERT_EQ(text, "kept: " + item);
    ASSERT_EQ(batch_category, category);
  }
}

// velgen makes its items straight in its output buffer: the same items from the same draws as
// into a string, for every menu item, and whole when an item outgrows the room it was given.
TEST(AppendMagicItem, MakesTheSameItemsStraightInABuffer) {
  // An item like "Potion of Animal Control (Mammal/Marsupial)" has 43 characters: it fits the room
  // of 1024 but outgrows that of 24. Short ones such as "Potion of Healing" fit both.
  for (const std::size_t room : {std::size_t{1024}, std::size_t{24}}) {
    for (int menu_item = 1; menu_item <= 14; ++menu_item) {
      SCOPED_TRACE(std::to_string(menu_item) + " with room " + std::to_string(room));
      dice::Generator into_string(menu_item), into_buffer(menu_item);
      std::string buffer(room, '#');
      text::BufferText made;
      for (int i = 0; i < 3000; ++i) {
        // CategoryForMenuItem is given the generator, so it is called once on each side to keep
        // the two streams level.
        int category = CategoryForMenuItem(into_string, menu_item);
        std::string item;
        AppendMagicItem(into_string, category, item);
        int buffer_category = CategoryForMenuItem(into_buffer, menu_item);
        // Start points the target at the front of the buffer again for each item, so an earlier
        // item or spill must not affect this one.
        made.Start(buffer.data(), buffer.data() + room);
        AppendMagicItem(into_buffer, buffer_category, made);
        // After a spill the whole item is expected in Spilled(), not just the part that did not
        // fit.
        ASSERT_EQ(made.HasSpilled() ? std::string_view(made.Spilled()) : made.View(), item);
        // An item exactly as long as the room still counts as fitting: with room 24, a length of
        // 24 does not spill and 25 does.
        ASSERT_EQ(made.HasSpilled(), item.size() > room);
        ASSERT_EQ(buffer_category, category);
      }
    }
  }
}

// The rolls are listed in the order the generator asks for them, and the expected text is compared
// exactly, including spacing and spelling.
struct ItemCase {
  const char* what;
  int category;
  Rolls rolls;
  std::string expected;
};

// Failures do not stop the loop, and the trace names the case, so one changed table shows all of
// its broken rows at once.
void RunCases(const std::vector<ItemCase>& cases) {
  for (const ItemCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Generate(c.category, c.rolls), c.expected);
  }
}

// A d100 picks the row, and some rows then roll for a detail: a d20 in most cases here, a d10 for
// undead. Giant control and giant strength read the same d20 differently: 6 is stone for control
// but hill for strength, and 14 is fire or frost. Plain rows such as healing, 42 to 47, take no
// second roll.
TEST(Potions, RowsAndSubTables) {
  RunCases({
      {"first row", Potions, {{100, 1}, {20, 20}}, "Potion of Animal Control (Any Animal)"},
      {"animal kind range end",
       Potions,
       {{100, 3}, {20, 4}},
       "Potion of Animal Control (Mammal/Marsupial)"},
      {"dragon word comes first", Potions, {{100, 19}, {20, 10}}, "Potion of Red Dragon Control"},
      {"dragon of good", Potions, {{100, 20}, {20, 20}}, "Potion of Good Dragon Control"},
      {"giant control 6 is stone", Potions, {{100, 35}, {20, 6}}, "Potion of Stone Giant Control"},
      {"giant strength 6 is hill", Potions, {{100, 37}, {20, 6}}, "Potion of Hill Giant Strength"},
      {"giant strength 14 frost", Potions, {{100, 39}, {20, 14}}, "Potion of Frost Giant Strength"},
      {"giant control 14 fire", Potions, {{100, 36}, {20, 14}}, "Potion of Fire Giant Control"},
      {"human control",
       Potions,
       {{100, 51}, {20, 20}},
       "Potion of Human Control (Elves/Half-Elves/Humans)"},
      {"human control humans", Potions, {{100, 50}, {20, 11}}, "Potion of Human Control (Humans)"},
      {"undead on d10", Potions, {{100, 97}, {10, 7}}, "Potion of Undead Control (Wights)"},
      {"gaseous form low", Potions, {{100, 33}}, "Potion of Gaseous Form"},
      {"gaseous form high", Potions, {{100, 34}}, "Potion of Gaseous Form"},
      {"healing low", Potions, {{100, 42}}, "Potion of Healing"},
      {"healing high", Potions, {{100, 47}}, "Potion of Healing"},
      {"water breathing", Potions, {{100, 98}}, "Potion of Water Breathing"},
      {"last roll", Potions, {{100, 100}}, "Potion of Water Breathing"},
  });
}

// Two d100 settle the class before the third picks the row. A first roll up to 70 leads to
// magic-user, or to illusionist when the second is above 90; from 71 it leads to cleric or druid.
// The fourth roll is the level, and both its die and its bonus depend on row and class: in row 60
// a cleric's d4 of 3 gives 3 + 3 = 6, and a magic-user's d6 of 6 gives 6 + 3 = 9. Rows 55 to 59
// ignore the class drawn, so the druid of row 59 still gets a magic-user scroll with 8 + 1 = 9.
TEST(Scrolls, SpellScrollsDrawTheClassBeforeTheTypeAndLevelAfterIt) {
  RunCases({
      {"one druid spell",
       Scrolls,
       {{100, 71}, {100, 76}, {100, 1}, {4, 3}},
       "Scroll of 1 Druid Spell (Level 3)"},
      {"four magic-user spells on d8",
       Scrolls,
       {{100, 1}, {100, 1}, {100, 40}, {8, 7}},
       "Scroll of 4 Magic-User Spells (Level 7)"},
      {"four cleric spells on d6",
       Scrolls,
       {{100, 100}, {100, 1}, {100, 42}, {6, 6}},
       "Scroll of 4 Cleric Spells (Level 6)"},
      {"illusionist counts as another class",
       Scrolls,
       {{100, 70}, {100, 91}, {100, 17}, {6, 1}},
       "Scroll of 1 Illusionist Spell (Level 2)"},
      {"magic-user d8+1 never level 1",
       Scrolls,
       {{100, 1}, {100, 90}, {100, 33}, {8, 1}},
       "Scroll of 3 Magic-User Spells (Level 2)"},
      {"six spells d4+2 for druids",
       Scrolls,
       {{100, 71}, {100, 100}, {100, 54}, {4, 4}},
       "Scroll of 6 Druid Spells (Level 6)"},
      {"rows 55-59 always magic-user",
       Scrolls,
       {{100, 100}, {100, 75}, {100, 55}, {8, 8}},
       "Scroll of 7 Magic-User Spells (Level 8)"},
      {"row 59 d8+1",
       Scrolls,
       {{100, 71}, {100, 76}, {100, 59}, {8, 8}},
       "Scroll of 7 Magic-User Spells (Level 9)"},
      {"row 60 other class d4+3",
       Scrolls,
       {{100, 71}, {100, 1}, {100, 60}, {4, 3}},
       "Scroll of 7 Cleric (Level 6)"},
      {"row 60 magic-user d6+3",
       Scrolls,
       {{100, 70}, {100, 90}, {100, 60}, {6, 6}},
       "Scroll of 7 Magic-User (Level 9)"},
  });
}

// The first two d100 are spent although these scrolls have no class; skipping them would make the
// class rolls pick the row. Demons, devils, magic and undead are finished after the third roll.
// Elementals, lycanthropes and curses take a fourth d100 for the kind or the effect.
TEST(Scrolls, ProtectionsAndCursesStillConsumeTheClassRolls) {
  RunCases({
      {"demons", Scrolls, {{100, 1}, {100, 1}, {100, 61}}, "Scroll of Protection from Demons"},
      {"demons from divine branch",
       Scrolls,
       {{100, 71}, {100, 76}, {100, 62}},
       "Scroll of Protection from Demons"},
      {"devils", Scrolls, {{100, 50}, {100, 50}, {100, 64}}, "Scroll of Protection from Devils"},
      {"all elementals",
       Scrolls,
       {{100, 5}, {100, 5}, {100, 65}, {100, 61}},
       "Scroll of Protection from All Elementals"},
      {"air elementals",
       Scrolls,
       {{100, 5}, {100, 5}, {100, 70}, {100, 15}},
       "Scroll of Protection from Air Elementals"},
      {"shape-changers",
       Scrolls,
       {{100, 80}, {100, 80}, {100, 76}, {100, 99}},
       "Scroll of Protection from Lycanthropes (Shape-Changers)"},
      {"werewolves",
       Scrolls,
       {{100, 80}, {100, 80}, {100, 71}, {100, 40}},
       "Scroll of Protection from Lycanthropes (Werewolves)"},
      {"magic", Scrolls, {{100, 1}, {100, 1}, {100, 82}}, "Scroll of Protection from Magic"},
      {"undead", Scrolls, {{100, 1}, {100, 1}, {100, 97}}, "Scroll of Protection from Undead"},
      {"curse two pieces",
       Scrolls,
       {{100, 1}, {100, 1}, {100, 98}, {100, 41}},
       "Scroll of Curse (Reader and all within 20' radius transported to another planet, plane, or "
       "continuum)"},
      {"curse last row",
       Scrolls,
       {{100, 1}, {100, 1}, {100, 100}, {100, 100}},
       "Scroll of Curse (Randomly rolled spell affects reader at 12th level of magic-use)"},
      {"curse runes",
       Scrolls,
       {{100, 1}, {100, 1}, {100, 99}, {100, 76}},
       "Scroll of Curse (EXPLOSIVE RUNES)"},
  });
}

// The row's d100 comes first, and the rows with a detail roll again: another d100 for
// contrariness, protection, telekinesis and wizardry, a d4 for the element, which goes before
// "Elemental Command" and not in brackets. Wishes add two d4, so 2 + 3 gives 5 and the range is 2
// to 8. Rows such as invisibility, 34 to 40, take a single roll.
TEST(Rings, RowsAndSubTables) {
  RunCases({
      {"contrariness",
       Rings,
       {{100, 1}, {100, 81}},
       "Ring of Contrariness (also has Strength [18/00] capability)"},
      {"contrariness flying",
       Rings,
       {{100, 6}, {100, 20}},
       "Ring of Contrariness (also has Flying capability)"},
      {"element before the name", Rings, {{100, 15}, {4, 4}}, "Ring of Fire Elemental Command"},
      {"air elemental", Rings, {{100, 15}, {4, 1}}, "Ring of Air Elemental Command"},
      {"wishes sum two d4, bare",
       Rings,
       {{100, 44}, {4, 2}, {4, 3}},
       "Ring of Multiple Wishes (5left)"},
      {"fewest wishes", Rings, {{100, 44}, {4, 1}, {4, 1}}, "Ring of Multiple Wishes (2left)"},
      {"most wishes", Rings, {{100, 44}, {4, 4}, {4, 4}}, "Ring of Multiple Wishes (8left)"},
      {"protection +1", Rings, {{100, 45}, {100, 70}}, "Ring of Protection (+1)"},
      {"protection radius",
       Rings,
       {{100, 60}, {100, 83}},
       "Ring of Protection (+2, 5' radius protection)"},
      {"protection +6",
       Rings,
       {{100, 50}, {100, 98}},
       "Ring of Protection (+6 on AC, +1 on saving throws)"},
      {"telekinesis", Rings, {{100, 77}, {100, 100}}, "Ring of Telekinesis (4,000 g.p. maximum)"},
      {"telekinesis low",
       Rings,
       {{100, 76}, {100, 51}},
       "Ring of Telekinesis (1,000 g.p. maximum)"},
      {"wizardry",
       Rings,
       {{100, 99}, {100, 96}},
       "Ring of Wizardry (Doubles 1st through 3rd level spells)"},
      {"invisibility low", Rings, {{100, 34}}, "Ring of Invisibility"},
      {"invisibility high", Rings, {{100, 40}}, "Ring of Invisibility"},
      {"regeneration", Rings, {{100, 61}}, "Ring of Regeneration"},
      {"weakness low", Rings, {{100, 91}}, "Ring of Weakness"},
      {"weakness high", Rings, {{100, 98}}, "Ring of Weakness"},
      {"x-ray vision", Rings, {{100, 100}}, "Ring of X-Ray Vision"},
  });
}

// Charges count down from the most as the die goes up: a rod has 51 less a d10, a staff 26 less a
// d6, a wand 101 less a d20. A wand's 14 thus leaves 101 - 14 = 87. The serpent staff first rolls
// a d100 for its snake, python up to 60 and adder from 61, and its charges after that.
TEST(RodsStavesWands, ChargesAndTheSerpentStaff) {
  RunCases({
      {"wand", RodsStavesWands, {{100, 42}, {20, 14}}, "Wand of Fire (87 charges left)"},
      {"absorption counts spell levels",
       RodsStavesWands,
       {{100, 1}, {10, 7}},
       "Rod of Absorption (44 spell levels left)"},
      {"rod fewest", RodsStavesWands, {{100, 19}, {10, 10}}, "Rod of Smiting (41 charges left)"},
      {"rod most", RodsStavesWands, {{100, 5}, {10, 1}}, "Rod of Cancellation (50 charges left)"},
      {"staff fewest", RodsStavesWands, {{100, 20}, {6, 6}}, "Staff of Command (20 charges left)"},
      {"staff most", RodsStavesWands, {{100, 33}, {6, 1}}, "Staff of Withering (25 charges left)"},
      {"wand fewest",
       RodsStavesWands,
       {{100, 60}, {20, 20}},
       "Wand of Magic Detection (81 charges left)"},
      {"wand most",
       RodsStavesWands,
       {{100, 68}, {20, 1}},
       "Wand of Magic Detection (100 charges left)"},
      {"last row", RodsStavesWands, {{100, 100}, {20, 10}}, "Wand of Wonder (91 charges left)"},
      {"snake before charges",
       RodsStavesWands,
       {{100, 25}, {100, 61}, {6, 4}},
       "Staff of the Serpent [Adder] (22 charges left)"},
      {"python",
       RodsStavesWands,
       {{100, 27}, {100, 60}, {6, 1}},
       "Staff of the Serpent [Python] (25 charges left)"},
  });
}

// Every row's charges lie in its kind's range, from the die's lowest to its highest face.
TEST(RodsStavesWands, EveryRowKeepsItsKindsChargeRange) {
  struct Kind {
    std::string prefix;
    int sides, fewest, most;
  };
  const Kind kinds[] = {{"Rod ", 10, 41, 50}, {"Staff ", 6, 20, 25}, {"Wand ", 20, 81, 100}};
  for (int roll = 1; roll <= 100; ++roll) {
    // With only a row and a charge die in the script, the snake's d100 would meet the wrong die.
    if (roll >= 25 && roll <= 27) continue;  // the serpent staff rolls its snake first
    for (const Kind& kind : kinds) {
      ScriptedRandom probe{{100, roll}};
      // The script holds just the row, so the charge roll runs past its end; this lets the probe
      // finish. Only the start of its text is used, to learn which kind the row belongs to.
      probe.allow_overrun = true;
      int category = RodsStavesWands;
      // rfind with position 0 can match only at the start of the text, which makes this a test for
      // the prefix.
      if (GenerateMagicItem(probe, category).rfind(kind.prefix, 0) != 0) continue;
      SCOPED_TRACE(roll);
      // The highest face gives the fewest charges and a 1 gives the most, so low takes the number
      // of sides as its roll.
      const std::string low = Generate(RodsStavesWands, {{100, roll}, {kind.sides, kind.sides}});
      const std::string high = Generate(RodsStavesWands, {{100, roll}, {kind.sides, 1}});
      const auto charges = [](const std::string& text) {
        // Reads the number after the last bracket; stoi stops at the space, so "(87 charges left)"
        // gives 87.
        return std::stoi(text.substr(text.rfind('(') + 1));
      };
      EXPECT_EQ(charges(low), kind.fewest) << low;
      EXPECT_EQ(charges(high), kind.most) << high;
    }
  }
}

// Each row rolls a second d100 for the wearer. The cases sit on the limits: 65 is still man-sized
// and 66 elf-sized, 85 elf-sized and 86 dwarf-sized, 95 dwarf-sized and 96 gnome or halfling.
TEST(ArmorShields, EveryRowGetsAWearerSize) {
  RunCases({
      {"chain mail", ArmorShields, {{100, 1}, {100, 65}}, "Chain Mail +1 (Man-Sized)"},
      {"chain mail high", ArmorShields, {{100, 5}, {100, 66}}, "Chain Mail +1 (Elf-Sized)"},
      {"leather", ArmorShields, {{100, 12}, {100, 85}}, "Leather Armor +1 (Elf-Sized)"},
      {"leather high", ArmorShields, {{100, 19}, {100, 86}}, "Leather Armor +1 (Dwarf-Sized)"},
      {"plate +5", ArmorShields, {{100, 38}, {100, 95}}, "Plate Mail +5 (Dwarf-Sized)"},
      {"etherealness",
       ArmorShields,
       {{100, 39}, {100, 96}},
       "Plate Mail of Etherealness (Gnome/Halfling-Sized)"},
      {"shield +1 low", ArmorShields, {{100, 76}, {100, 1}}, "Shield +1 (Man-Sized)"},
      {"shield +1 high", ArmorShields, {{100, 84}, {100, 1}}, "Shield +1 (Man-Sized)"},
      {"shield with a space", ArmorShields, {{100, 96}, {100, 86}}, "Shield + 5 (Dwarf-Sized)"},
      {"large shield",
       ArmorShields,
       {{100, 97}, {100, 100}},
       "Large Shield +1, +4 vs. Missiles (Gnome/Halfling-Sized)"},
      {"attractor",
       ArmorShields,
       {{100, 100}, {100, 50}},
       "Shield -1, Missile Attractor (Man-Sized)"},
  });
}

// Ammunition with a quantity adds two equal dice, and the die depends on the row: d12 for arrows
// +1, d8 for +2, d6 for +3, d10 for bolts +2. Two d8 showing 4 and 5 give 9 arrows. The named
// rows, the Arrow of Slaying among them, take no roll beyond the d100 and show no quantity.
TEST(MiscWeapons, AmmunitionQuantitiesAndNamedRows) {
  RunCases({
      {"arrows +1 fewest", MiscWeapons, {{100, 1}, {12, 1}, {12, 1}}, "Arrow +1 (Quantity: 2)"},
      {"arrows +1 most", MiscWeapons, {{100, 8}, {12, 12}, {12, 12}}, "Arrow +1 (Quantity: 24)"},
      {"arrows +2", MiscWeapons, {{100, 9}, {8, 4}, {8, 5}}, "Arrow +2 (Quantity: 9)"},
      {"arrows +3", MiscWeapons, {{100, 14}, {6, 6}, {6, 6}}, "Arrow +3 (Quantity: 12)"},
      {"bolts", MiscWeapons, {{100, 28}, {10, 10}, {10, 10}}, "Bolt +2 (Quantity: 20)"},
      {"slaying", MiscWeapons, {{100, 15}}, "Arrow of Slaying"},
      {"crossbow", MiscWeapons, {{100, 36}}, "Crossbow of Accuracy, +3"},
      {"dagger low", MiscWeapons, {{100, 39}}, "Dagger +1, +2 vs. Smaller than man-sized"},
      {"dagger high", MiscWeapons, {{100, 46}}, "Dagger +1, +2 vs. Smaller than man-sized"},
      {"thunderbolts", MiscWeapons, {{100, 64}}, "Hammer of Thunderbolts"},
      {"pick", MiscWeapons, {{100, 78}}, "Militry Pick +1"},
      {"pick high", MiscWeapons, {{100, 80}}, "Militry Pick +1"},
      {"backbiter", MiscWeapons, {{100, 98}}, "Spear, Cursed Backbiter"},
      {"trident", MiscWeapons, {{100, 100}}, "Trident (Military Fork) +3"},
  });
}

}  // namespace
}  // namespace vel::magic_items
