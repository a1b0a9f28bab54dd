// The journal after a scripted session: every result shown is in JOURNAL.MD, in order, under a
// heading with the date, the time and the kind; the sheets' rows are the screen's rows; C copies
// the shown result's text, says so in a notice and, once a key closes it, leaves the screen as it
// was; /NOLOG keeps no journal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "journal/journal.h"
#include "platform/cp437.h"
#include "screen/clipboard_notice.h"
#include "support/fault_run.h"

namespace vel::shell {
namespace {

using faults::FaultRun;
namespace fs = std::filesystem;
namespace keys = platform::keys;

struct JournalEntry {
  std::string heading;
  std::string body;
};

// The entries of a journal file: each "## " line and the text up to the next one.
std::vector<JournalEntry> Entries(const std::string& journal) {
  std::vector<JournalEntry> entries;
  std::size_t at = 0;
  while (at < journal.size()) {
    const std::size_t end_of_heading = journal.find('\n', at);
    std::size_t next = journal.find("\n## ", end_of_heading);
    next = next == std::string::npos ? journal.size() : next + 1;
    entries.push_back({journal.substr(at, end_of_heading - at),
                       journal.substr(end_of_heading + 1, next - end_of_heading - 1)});
    at = next;
  }
  return entries;
}

// The lines of a fenced block in a body.
std::vector<std::string> FencedRows(const std::string& body) {
  std::vector<std::string> rows;
  const std::size_t start = body.find("```text\n");
  if (start == std::string::npos) return rows;
  std::size_t at = start + 8;
  for (std::size_t end; (end = body.find('\n', at)) != std::string::npos; at = end + 1) {
    const std::string line = body.substr(at, end - at);
    if (line == "```") break;
    rows.push_back(line);
  }
  return rows;
}

// The screen at the first key read that shows `text`.
const platform::ScreenModel& FirstScreenWith(const FaultRun& run, std::string_view text) {
  const auto screens = run.ScreensWith(text);
  EXPECT_FALSE(screens.empty()) << text;
  static const platform::ScreenModel kEmpty;
  return screens.empty() ? kEmpty : *screens.front();
}

class JournalSession : public ::testing::Test {
 protected:
  // Two scrolls (C on the second), an NPC (C, then a key that only redraws it), a dragon (C),
  // three d6 (C), then Quit. The key after each C closes its notice.
  void TypeSession(FaultRun& run) {
    run.Type("MS").Type(" ").Type("C").Type("x").Type(keys::kEscKey);
    run.Type("NG").Type("C").Type("x").Type("X").Type(keys::kEscKey);
    run.Type("DG").Type("C").Type("x").Type(keys::kEscKey);
    run.Type("R6").Type("3\r").Type("C").Type("x").Type("X");
    run.Quit();
  }

  platform::TempFolder folder_;
};

TEST_F(JournalSession, EveryResultShownIsKeptInOrderUnderItsHeading) {
  FaultRun run(folder_.Path());
  TypeSession(run);
  run.Run();
  ASSERT_TRUE(run.EndedOnScript());

  const std::vector<JournalEntry> entries = Entries(folder_.ReadText("JOURNAL.MD"));
  ASSERT_EQ(entries.size(), 5u);
  // The NPC is named in its heading and its summary.
  const npc::NpcRecord& npc = run.Session().Npc.Record;
  const std::string name(npc.Name.Trimmed());
  ASSERT_FALSE(name.empty());
  const std::string kinds[] = {"Magic item", "Magic item", "NPC - " + name, "Dragon", "Dice roll"};
  for (std::size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(i);
    // The headless clock: 5 January 1990 (a Friday), from noon on.
    EXPECT_EQ(entries[i].heading.substr(0, 22), "## Fri 1990-01-05 12:0");
    EXPECT_EQ(entries[i].heading.substr(entries[i].heading.size() - kinds[i].size()), kinds[i]);
    EXPECT_EQ(entries[i].body.substr(0, 1) + entries[i].body.substr(entries[i].body.size() - 2),
              "\n\n\n")
        << "an empty line after the heading and after the text";
  }

  // The scrolls as the item window showed them, with their category.
  const auto potions = run.ScreensWith("Print This Item");
  ASSERT_GE(potions.size(), 3u);
  const std::string first = std::string(platform::Cp437ToUtf8(potions[0]->RowText(11)));
  EXPECT_EQ(entries[0].body.substr(0, 11), "\nScrolls: S");
  EXPECT_NE(first.find(entries[0].body.substr(10, entries[0].body.size() - 12)), std::string::npos)
      << first;

  // The NPC's summary and its 25 rows: rows 1 to 24 are the screen's, row 25 the frame under
  // the prompt.
  const platform::ScreenModel& npc_screen = FirstScreenWith(run, "Print This NPC");
  const std::vector<std::string> npc_rows = FencedRows(entries[2].body);
  ASSERT_EQ(npc_rows.size(), 25u);
  for (int row = 1; row <= 24; ++row) {
    EXPECT_EQ(npc_rows[static_cast<std::size_t>(row - 1)],
              platform::Cp437ToUtf8(npc_screen.RowText(row)))
        << "NPC row " << row;
  }
  EXPECT_EQ(
      npc_rows[24], "╚" + [] {
        std::string line;
        for (int i = 0; i < 78; ++i) line += "═";
        return line;
      }() + "╝");
  EXPECT_EQ(entries[2].body.substr(0, entries[2].body.find("\n\n```")),
            "\n" + name + ", " + std::string(npc::ClassName(npc.Class)) + ", " +
                std::string(npc.Race.Trimmed()) + ", level " + std::to_string(npc.Level) + ", " +
                std::string(npc.Alignment.Trimmed()));
  EXPECT_NE(npc_rows[0].find(" " + name + " "), std::string::npos) << npc_rows[0];

  const platform::ScreenModel& dragon_screen = FirstScreenWith(run, "Print This Dragon");
  const std::vector<std::string> dragon_rows = FencedRows(entries[3].body);
  ASSERT_EQ(dragon_rows.size(), 25u);
  for (int row = 1; row <= 24; ++row) {
    EXPECT_EQ(dragon_rows[static_cast<std::size_t>(row - 1)],
              platform::Cp437ToUtf8(dragon_screen.RowText(row)))
        << "dragon row " << row;
  }
  const dragons::DragonRecord& dragon = run.Session().Dragon.Record;
  EXPECT_EQ(entries[3].body.substr(0, entries[3].body.find("\n\n```")),
            "\n" + std::to_string(dragon.HitDice) + " hit dice, age " + std::to_string(dragon.Age) +
                ", " + std::string(dragon.Color.Trimmed()));

  // The rolls as the list showed them.
  const platform::ScreenModel& rolls = FirstScreenWith(run, "When finished, hit ESC");
  std::string values;
  int total = 0;
  for (int roll = 1; roll <= 3; ++roll) {
    const std::string line = rolls.RowText(4 + roll).substr(6, 15);
    const int value = std::stoi(line.substr(line.find(':') + 1));
    values += (roll > 1 ? ", " : "") + std::to_string(value);
    total += value;
  }
  EXPECT_EQ(entries[4].body, "\n- Die: d6\n- Rolls: 3\n- Values: " + values +
                                 "\n- Total: " + std::to_string(total) + "\n\n");
}

TEST_F(JournalSession, CCopiesTheShownResultAndLeavesTheScreenAsItWas) {
  FaultRun run(folder_.Path());
  TypeSession(run);
  run.Run();
  ASSERT_TRUE(run.EndedOnScript());

  const std::vector<JournalEntry> entries = Entries(folder_.ReadText("JOURNAL.MD"));
  ASSERT_EQ(entries.size(), 5u);
  const std::vector<std::string>& copied = run.Headless().Clipboard();
  ASSERT_EQ(copied.size(), 4u);
  // The second scroll, the NPC, the dragon and the rolls: each the journal's text for it.
  const std::size_t copied_entry[] = {1, 2, 3, 4};
  for (std::size_t i = 0; i < copied.size(); ++i) {
    SCOPED_TRACE(i);
    const std::string& body = entries[copied_entry[i]].body;
    EXPECT_EQ("\n" + copied[i] + "\n", body);
  }

  // The key read after C shows the notice over the result; from the key that closes it on, the
  // screen is the one C was pressed on, cell for cell: nothing moved, no new result.
  const std::pair<const char*, std::size_t> screens_from_c[] = {{"Print This Item", 1},
                                                                {"Print This NPC", 0},
                                                                {"Print This Dragon", 0},
                                                                {"When finished, hit ESC", 0}};
  for (const auto& [prompt, at_c] : screens_from_c) {
    SCOPED_TRACE(prompt);
    const auto shown = run.ScreensWith(prompt);
    ASSERT_GE(shown.size(), at_c + 3);
    const platform::ScreenModel& notice = *shown[at_c + 1];
    EXPECT_EQ(FaultRun::RowWith(notice, " NOTICE! "), 10);
    EXPECT_EQ(FaultRun::RowWith(notice, screen::kCopySent), 11);
    for (std::size_t i = at_c + 2; i < shown.size(); ++i) {
      EXPECT_EQ(shown[i]->Bytes(), shown[at_c]->Bytes()) << "key read " << i;
    }
  }
}

TEST_F(JournalSession, NoLogKeepsNoJournalAndChangesNothingElse) {
  FaultRun run(folder_.Path());
  TypeSession(run);
  run.Run("/NOLOG");
  ASSERT_TRUE(run.EndedOnScript());
  EXPECT_FALSE(faults::FileBytes(folder_.Path() / "JOURNAL.MD").has_value());
  EXPECT_EQ(run.Headless().Clipboard().size(), 4u) << "C still copies";

  // The same session with the journal: the same screens at every key.
  platform::TempFolder other;
  FaultRun logged(other.Path());
  TypeSession(logged);
  logged.Run();
  ASSERT_EQ(run.Screens().size(), logged.Screens().size());
  for (std::size_t i = 0; i < run.Screens().size(); ++i) {
    EXPECT_EQ(run.Screens()[i].Bytes(), logged.Screens()[i].Bytes()) << "key read " << i;
  }
  EXPECT_EQ(run.Headless().Clipboard(), logged.Headless().Clipboard());
}

TEST_F(JournalSession, ANewRunAppendsToTheJournalOfTheLastOne) {
  const std::string before = "# My campaign\n\nNotes of my own.\n\n";
  folder_.Write("journal.md", before);
  FaultRun run(folder_.Path());
  run.Type("MS").Type(keys::kEscKey).Quit();
  run.Run();
  ASSERT_TRUE(run.EndedOnScript());
  const std::string journal = folder_.ReadText("journal.md");
  EXPECT_EQ(journal.substr(0, before.size()), before);
  EXPECT_EQ(journal.substr(before.size(), 22), "## Fri 1990-01-05 12:0");
  EXPECT_FALSE(faults::FileBytes(folder_.Path() / "JOURNAL.MD").has_value())
      << "the file is found whatever the case of its name";
}

// A journal of 4 GiB (sparse, so it takes no room): the program appends to it without reading
// it, as fast as to a small one.
TEST_F(JournalSession, AHugeJournalIsAppendedToWithoutBeingRead) {
  const fs::path journal = folder_.Path() / "JOURNAL.MD";
  folder_.Write("JOURNAL.MD", "");
  constexpr std::uintmax_t kHuge = std::uintmax_t{4} << 30;
  std::error_code ec;
  fs::resize_file(journal, kHuge, ec);
  if (ec) GTEST_SKIP() << "no sparse file of 4 GiB here: " << ec.message();
  FaultRun run(folder_.Path());
  run.Type("MS").Type(keys::kEscKey).Quit();
  run.Run();
  ASSERT_TRUE(run.EndedOnScript());
  EXPECT_TRUE(run.ScreensWith(journal::kJournalFile).empty()) << "no problem window";
  const std::uintmax_t size = fs::file_size(journal);
  ASSERT_GT(size, kHuge);
  std::ifstream in(journal, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(kHuge));
  std::string entry(size - kHuge, '\0');
  in.read(entry.data(), static_cast<std::streamsize>(entry.size()));
  EXPECT_EQ(entry.substr(0, 22), "## Fri 1990-01-05 12:0");
  EXPECT_NE(entry.find(" - Magic item\n\nScrolls: "), std::string::npos) << entry;
}

}  // namespace
}  // namespace vel::shell
