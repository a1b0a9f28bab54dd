/*
 * Checks the NPC record's summary line, its clearing, the level limit per class and the
 * blank-padded text type that its fields use. The summary and clearing tests start from one filled
 * record, returned by value, so a change in one test can't reach another. The text tests at the
 * end cover the padding that the record tests rely on.
 */
#include "npc/npc_record.h"

#include <gtest/gtest.h>

namespace vel::npc {
namespace {

NpcState Filled() {
  NpcState state;
  NpcRecord& r = state.Record;
  r.Str = 18;
  r.StrPercent = 55;
  r.Class = kRanger;
  r.Level = 7;
  r.Race = "Half-Elf";
  r.Alignment = "Chaotic Good";
  r.Sex = "F";
  r.HitPoints = 40;
  r.Hair = "Red";
  // An entry past the first, so clearing only the start of the list would be noticed.
  r.Languages[6] = "Xorn";
  return state;
}

TEST(NpcSummaryTest, LeavesOutTheBlanksOfItsFields) {
  NpcRecord r = Filled().Record;
  r.Class = kMagicUser;
  r.Level = 12;
  r.Alignment = "Chaotic Neutral";
  EXPECT_EQ(NpcSummary(r), "Magic-User, Half-Elf, level 12, Chaotic Neutral");
}

TEST(ClearNpcTest, EachFlagKeepsOnlyItsOwnChoice) {
  struct Case {
    bool klass, level, race, alignment;
  };
  // No flag, each flag alone, then all four: a flag that kept a neighbour's field would fail in
  // its single row.
  const Case cases[] = {{false, false, false, false}, {true, false, false, false},
                        {false, true, false, false},  {false, false, true, false},
                        {false, false, false, true},  {true, true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.klass << c.level << c.race << c.alignment);
    NpcState state = Filled();
    state.ClassChosen = c.klass;
    state.LevelChosen = c.level;
    state.RaceChosen = c.race;
    state.AlignmentChosen = c.alignment;
    ClearNpc(state);
    const NpcRecord& r = state.Record;
    EXPECT_EQ(r.Class, c.klass ? kRanger : 0);
    EXPECT_EQ(r.Level, c.level ? 7 : 0);
    EXPECT_TRUE(c.race ? r.Race == "Half-Elf" : r.Race.Empty());
    EXPECT_TRUE(c.alignment ? r.Alignment == "Chaotic Good" : r.Alignment.Empty());
    EXPECT_TRUE(r.Sex.Empty());
    EXPECT_EQ(r.Str, 0);
    EXPECT_EQ(r.StrPercent, 0);
    EXPECT_EQ(r.HitPoints, 0);
    EXPECT_TRUE(r.Hair.Empty());
    EXPECT_TRUE(r.Languages[6].Empty());
    // Kept or cleared, the field stays 20 characters wide: "Half-Elf" is 8 characters and 12
    // blanks.
    EXPECT_EQ(r.Race.Text().size(), 20u);
  }
}

// The NPCs menu and velgen both stop druids, monks and assassins one level short.
TEST(LevelLimit, DruidsMonksAndAssassinsStopAtFourteen) {
  // Starts at kNoClass, so a record without a class must get the limit of 15 too.
  for (int klass = kNoClass; klass <= kClassCount; ++klass) {
    SCOPED_TRACE(klass);
    const bool short_one = klass == kDruid || klass == kMonk || klass == kAssassin;
    EXPECT_EQ(LevelLimit(klass), short_one ? 14 : 15);
  }
}

TEST(FixedTextTest, CutsPadsAndComparesWithoutTrailingBlanks) {
  FixedText<5> text("Half-Elf");
  EXPECT_EQ(text.Text(), "Half-");
  text = "Elf";
  EXPECT_EQ(text.Text(), "Elf  ");
  EXPECT_TRUE(text == "Elf");
  EXPECT_TRUE(text == "Elf    ");
  // Only trailing blanks are ignored: at width 5, "El" differs from "Elf" in the third place, a
  // blank against an "f".
  EXPECT_FALSE(text == "El");
  text = "   ";
  EXPECT_TRUE(text.Empty());
}

// Every code at every place of fields shorter than, as long as and longer than eight characters.
TEST(FixedTextTest, PrintableAsciiIsEveryCodeFromBlankToTilde) {
  // A generic lambda, since each width of FixedText is a type of its own.
  const auto check = [](auto field) {
    for (std::size_t at = 0; at < field.kWidth; ++at) {
      for (int code = 0; code < 256; ++code) {
        // A fresh copy for each code, so the place under test is the only one that can make the
        // answer false.
        auto text = field;
        text.SetAt(at, static_cast<char>(code));
        ASSERT_EQ(text.PrintableAscii(), code >= ' ' && code <= '~')
            << "width " << field.kWidth << ", place " << at << ", code " << code;
      }
    }
  };
  check(FixedText<1>("x"));
  // Seven letters in eight places leave a padding blank, which must count as printable.
  check(FixedText<8>("Average"));
  check(FixedText<13>("Half-Orc"));
  check(FixedText<41>("Thora Brassbeard"));
}

}  // namespace
}  // namespace vel::npc
