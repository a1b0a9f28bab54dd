// The journal's text of each kind of result, and the heading's date and time.
#include "journal/journal_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vel::journal {
namespace {

TEST(JournalText, AnItemIsItsCategoryAndItsTextOnOneLine) {
  // The bytes are code page 437, where 0xAB is the one-half sign. The literal is split after it
  // because the following 2 would otherwise be read as another hex digit. The trailing spaces are
  // dropped from the body.
  const Entry entry = ItemEntry("Swords",
                                "Longsword +1, \xAB"
                                "2 vs. trolls   ");
  EXPECT_EQ(entry.kind, "Magic item");
  EXPECT_EQ(entry.body, "Swords: Longsword +1, ½2 vs. trolls\n");
}

TEST(JournalText, ASheetIsItsSummaryAndItsRowsFencedAsUtf8) {
  // Box-drawing bytes and the control code 0x10 both have a glyph in code page 437, and the body
  // must hold that glyph as UTF-8.
  const std::vector<std::string> rows = {"\xC9\xCD\xCB\xCD\xBB", "\xBA \x10 \xBA",
                                         "\xC8\xCD\xCA\xCD\xBC"};
  const Entry entry = SheetEntry(kNpcKind, "Monk, Human, level 3, Lawful Good", rows);
  EXPECT_EQ(entry.kind, "NPC");
  EXPECT_EQ(entry.body,
            "Monk, Human, level 3, Lawful Good\n"
            "\n"
            "```text\n"
            "╔═╦═╗\n"
            "║ ► ║\n"
            "╚═╩═╝\n"
            "```\n");
}

// The fence is one backtick longer than the longest run inside it, and at least three long: a run
// of four gives a fence of five.
TEST(JournalText, AFenceOutlastsAnyRunOfBackticksInTheRows) {
  const std::vector<std::string> rows = {"a ```` b"};
  EXPECT_EQ(SheetEntry(kDragonKind, "x", rows).body, "x\n\n`````text\na ```` b\n`````\n");
}

TEST(JournalText, ATableResultHasItsTablesNameItsTextItsExplanationAndItsSheets) {
  const std::vector<std::string> rows = {"\xC9\xBB"};
  const Entry npc = SheetEntry(kNpcKind, "Monk, Human, level 3, Lawful Good", rows);
  // Each fence is sized by its own content: the explanation holds three backticks and gets four,
  // while the NPC's sheet keeps three. The multiplication sign is already UTF-8 and passes through
  // unchanged, unlike the sheet's rows.
  const Entry entry = TableEntry("Roadside", "Encounter", "a monk \u00D7 2",
                                 "Encounter: 2d6: [1, 1] = 2 -> 2\n  @npc monk: ``` \n", {&npc, 1});
  EXPECT_EQ(entry.kind, "Table");
  EXPECT_EQ(entry.body,
            "Roadside: Encounter\n"
            "\n"
            "a monk \u00D7 2\n"
            "\n"
            "````text\n"
            "Encounter: 2d6: [1, 1] = 2 -> 2\n"
            "  @npc monk: ``` \n"
            "````\n"
            "\n"
            "Monk, Human, level 3, Lawful Good\n"
            "\n"
            "```text\n"
            "\u2554\u2557\n"
            "```\n");
  // Without an explanation or sheets: the name and the text.
  EXPECT_EQ(TableEntry("Inn", "Name", "The Boar", "", {}).body, "Inn: Name\n\nThe Boar\n");
}

// The total is the sum of the values plus the modifier: 4 + 1 + 6 = 11, then 13 with +2 and -9
// with -20. Without a modifier its line is left out, and an empty roll still lists a total of 0.
TEST(JournalText, ARollListsTheDieTheCountEveryValueAndTheTotal) {
  const std::vector<int> values = {4, 1, 6};
  EXPECT_EQ(RollEntry(DieName(6), values).body,
            "- Die: d6\n- Rolls: 3\n- Values: 4, 1, 6\n- Total: 11\n");
  EXPECT_EQ(RollEntry(RangeName(-5, 18), values, 2).body,
            "- Die: range -5 to 18\n- Rolls: 3\n- Values: 4, 1, 6\n- Modifier: +2\n- Total: 13\n");
  EXPECT_EQ(RollEntry(DieName(6), values, -20).body,
            "- Die: d6\n- Rolls: 3\n- Values: 4, 1, 6\n- Modifier: -20\n- Total: -9\n");
  EXPECT_EQ(RollEntry("d4", std::vector<int>{}).body,
            "- Die: d4\n- Rolls: 0\n- Values:\n- Total: 0\n");
}

// A single result is labelled Roll and Total; several are numbered and share one Totals line. An
// empty comment leaves no line.
TEST(JournalText, ANotationRollHoldsTheNotationEachExplanationAndTheTotals) {
  const std::vector<std::string> one = {"4d6kh3: [6, 5, (2), 4] = 15"};
  const std::vector<std::int64_t> fifteen = {15};
  EXPECT_EQ(NotationEntry("4d6kh3", "", one, fifteen).body,
            "- Notation: `4d6kh3`\n- Roll: `4d6kh3: [6, 5, (2), 4] = 15`\n- Total: 15\n");

  const std::vector<std::string> two = {"d6: [3] = 3", "d6: [6] = 6"};
  // The second total differs from its explanation on purpose: the Totals line must come from this
  // list, not from the explanation's text.
  const std::vector<std::int64_t> totals = {3, -6};
  EXPECT_EQ(NotationEntry("2xd6", "fire", two, totals).body,
            "- Notation: `2xd6`\n- Comment: fire\n- Roll 1: `d6: [3] = 3`\n"
            "- Roll 2: `d6: [6] = 6`\n- Totals: 3, -6\n");

  // A label with backticks cannot end the code early.
  const std::vector<std::string> ticks = {"d6[a``b]: [1] = 1"};
  // The delimiter is one backtick longer than the longest run inside: one backtick in the notation
  // gives two, and two in the explanation give three.
  EXPECT_EQ(NotationEntry("d6[`x]", "", ticks, std::vector<std::int64_t>{1}).body,
            "- Notation: ``d6[`x]``\n- Roll: ```d6[a``b]: [1] = 1```\n- Total: 1\n");
}

TEST(JournalText, TheHeadingTimeNamesTheWeekday) {
  struct Case {
    const char* date;
    double seconds;
    const char* expected;
  };
  // Fractions of a second are cut off, not rounded: 13.9 gives 13, and 86399.99 stays at 23:59:59.
  // The dates cover a leap day in 2000, the day after February in 1900, which had no leap day, and
  // a day before 1970. Month 13 is no date, so it gets no weekday, but the time is still added.
  const Case cases[] = {
      {"01-05-1990", 12 * 3600.0, "Fri 1990-01-05 12:00:00"},
      {"12-22-2026", 21 * 3600 + 5 * 60 + 13.9, "Tue 2026-12-22 21:05:13"},
      {"02-29-2000", 0.0, "Tue 2000-02-29 00:00:00"},
      {"03-01-1900", 86399.99, "Thu 1900-03-01 23:59:59"},
      {"12-31-1969", 59.0, "Wed 1969-12-31 00:00:59"},
      // Not a date of the form MM-DD-YYYY: used as it stands.
      {"someday", 61.0, "someday 00:01:01"},
      {"13-01-2020", 0.0, "13-01-2020 00:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    EXPECT_EQ(HeadingTime(c.date, c.seconds), c.expected);
  }
}

TEST(JournalText, AnEntryHasAHeadingWithTheTimeAndTheKindAndEndsWithAnEmptyLine) {
  const Entry entry = ItemEntry("Rings", "Ring of Warmth");
  EXPECT_EQ(EntryText(entry, "Fri 1990-01-05 12:00:00"),
            "## Fri 1990-01-05 12:00:00 - Magic item\n\nRings: Ring of Warmth\n\n");
  // Without a time the heading starts at the kind, with no separator left over.
  EXPECT_EQ(EntryText(entry), "## Magic item\n\nRings: Ring of Warmth\n\n");
}

TEST(JournalText, ANamedNpcIsNamedInItsHeadingAndAtTheHeadOfItsSummary) {
  npc::NpcRecord record;
  record.Class = npc::kFighter;
  record.Race = "Dwarf";
  record.Level = 3;
  record.Alignment = "Lawful Good";
  const std::vector<std::string> rows = {"\xC9\xCD \xBB"};
  // The record has no name yet, so neither the heading nor the summary may show a gap or a stray
  // separator for it.
  const Entry plain = NpcEntry(record, rows);
  EXPECT_EQ(EntryText(plain),
            "## NPC\n\nFighter, Dwarf, level 3, Lawful Good\n\n```text\n\u2554\u2550 "
            "\u2557\n```\n\n");
  record.Name = "Thora Ironfist";
  const Entry named = NpcEntry(record, rows);
  EXPECT_EQ(named.body.substr(0, named.body.find('\n')),
            "Thora Ironfist, Fighter, Dwarf, level 3, Lawful Good");
  // The first 52 characters are the heading of 49, two line ends and the T that begins the
  // summary.
  EXPECT_EQ(EntryText(named, "Fri 1990-01-05 12:00:00").substr(0, 52),
            "## Fri 1990-01-05 12:00:00 - NPC - Thora Ironfist\n\nT");
  EXPECT_EQ(EntryText(named).substr(0, 25), "## NPC - Thora Ironfist\n\n");
}

}  // namespace
}  // namespace vel::journal
