// Names in velgen: velgen name makes the names the name generator makes from the seed's own
// stream; velgen npc names its NPCs from that stream and changes nothing else of them; a name list
// file of the user's takes part or is reported; and the program names the NPC of a seed as velgen
// does.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "dice/random.h"
#include "features/npcs.h"
#include "names/names.h"
#include "npc/npc_sheet_rows.h"
#include "platform/cp437.h"
#include "platform/headless/headless_platform.h"
#include "velgen_run.h"

namespace vel::velgen {
namespace {

using velgen_testing::Lines;
using velgen_testing::Result;
using velgen_testing::Velgen;
using OrderedJson = nlohmann::ordered_json;

// No name list file of the user's may take part in these runs: the user's data folder is an
// empty one of the test's own.
class NoUserDataFolder : public ::testing::Environment {
 public:
  void SetUp() override { setenv("XDG_DATA_HOME", folder_.Path().c_str(), 1); }

 private:
  platform::TempFolder folder_;
};
[[maybe_unused]] ::testing::Environment* const kNoUserDataFolder =
    ::testing::AddGlobalTestEnvironment(new NoUserDataFolder);

// Runs velgen in another working folder, as a user in that folder would.
class InFolder {
 public:
  explicit InFolder(const std::filesystem::path& folder)
      : before_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~InFolder() { std::filesystem::current_path(before_); }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  std::filesystem::path before_;
};

TEST(VelgenName, NamesAreTheGeneratorsOwnFromTheStreamOfTheSeed) {
  const names::NameGenerator generator;
  // Race and sex given: one name after another from NameStream(seed).
  {
    dice::Generator stream = names::NameStream(9);
    const std::vector<std::string> lines =
        Lines(Velgen({"name", "Dwarf", "FEMALE", "-n", "30", "--seed", "9"}).out);
    ASSERT_EQ(lines.size(), 30u);
    for (const std::string& line : lines) {
      EXPECT_EQ(line, generator.MakeName(stream, names::Race::kDwarf, names::Sex::kFemale));
    }
  }
  // Left open, the race and then the sex are drawn before each name, from the same stream.
  struct Case {
    std::vector<std::string> words;
    bool race_drawn, sex_drawn;
  };
  const Case cases[] = {{{}, true, true},
                        {{"random", "random"}, true, true},
                        {{"f"}, true, false},
                        {{"half-elf"}, false, true},
                        {{"half-elf", "m"}, false, false}};
  for (const Case& c : cases) {
    std::vector<std::string> args = {"name"};
    args.insert(args.end(), c.words.begin(), c.words.end());
    args.insert(args.end(), {"-n", "50", "--seed", "123", "--json"});
    const Result r = Velgen(args);
    ASSERT_EQ(r.status, 0) << r.err;
    dice::Generator stream = names::NameStream(123);
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 50u);
    for (const std::string& line : lines) {
      const names::Race race = c.race_drawn ? names::DrawRace(stream) : names::Race::kHalfElf;
      const names::Sex sex = c.sex_drawn         ? names::DrawSex(stream)
                             : c.words[0] == "f" ? names::Sex::kFemale
                                                 : names::Sex::kMale;
      OrderedJson expected;
      expected["Name"] = generator.MakeName(stream, race, sex);
      expected["Race"] = std::string(names::RaceName(race));
      expected["Sex"] = sex == names::Sex::kFemale ? "F" : "M";
      EXPECT_EQ(line, expected.dump());
    }
  }
}

TEST(VelgenName, NpcsAreNamedFromTheSameStreamAfterTheirRaceAndSex) {
  const names::NameGenerator generator;
  dice::Generator stream = names::NameStream(2024);
  const std::vector<std::string> lines =
      Lines(Velgen({"npc", "-n", "30", "--seed", "2024", "--json"}).out);
  ASSERT_EQ(lines.size(), 30u);
  for (const std::string& line : lines) {
    const OrderedJson npc = OrderedJson::parse(line);
    ASSERT_EQ(npc.begin().key(), "Name") << "the name comes first";
    const names::Race race = *names::ParseRace(npc["Race"].get<std::string>());
    const names::Sex sex = *names::ParseSex(npc["Sex"].get<std::string>());
    EXPECT_EQ(npc["Name"].get<std::string>(), generator.MakeName(stream, race, sex));
  }
  // So the first NPC of a seed has the first name velgen name gives for its race and sex.
  const OrderedJson first = OrderedJson::parse(lines[0]);
  EXPECT_EQ(Lines(Velgen({"name", first["Race"].get<std::string>(), first["Sex"].get<std::string>(),
                          "--seed", "2024"})
                      .out),
            std::vector<std::string>{first["Name"].get<std::string>()});
}

// The words of a catalog line as the shell reads them (double quotes group words).
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false, any = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (c == ' ' && !quoted) {
      if (any) words.push_back(word);
      word.clear();
      any = false;
    } else {
      word.push_back(c);
      any = true;
    }
  }
  if (any) words.push_back(word);
  return words;
}

// The golden NPC catalogs are made with --no-names. The same arguments with names give the same
// NPCs: in text only the first row of every sheet differs, in JSON only the Name field, in
// Markdown only the heading, the summary's head and the first row.
TEST(VelgenNames, NamedNpcsDifferFromTheGoldenCatalogsOnlyInTheirNames) {
  std::ifstream catalog(std::filesystem::path(VEL_SOURCE_DIR) / "tests/golden/catalog.txt");
  int compared = 0;
  for (std::string line; std::getline(catalog, line);) {
    std::vector<std::string> args = Words(line);
    if (args.size() < 3 || args[1] != "npc" || args[2] != "--no-names") continue;
    SCOPED_TRACE(line);
    args.erase(args.begin());
    const std::vector<std::string> plain = Lines(Velgen(args).out);
    args.erase(args.begin() + 1);
    const Result named_run = Velgen(args);
    ASSERT_EQ(named_run.status, 0) << named_run.err;
    const std::vector<std::string> named = Lines(named_run.out);
    ASSERT_EQ(named.size(), plain.size());
    ++compared;
    const bool json = line.find("--json") != std::string::npos;
    const bool markdown = line.find("markdown") != std::string::npos;
    // The plain top row in UTF-8 or code page 437.
    const std::string top_cp437 =
        "\xC9" + std::string(12, '\xCD') + "\xCB" + std::string(65, '\xCD') + "\xBB";
    const std::string top =
        line.find("--cp437") != std::string::npos ? top_cp437 : platform::Cp437ToUtf8(top_cp437);
    for (std::size_t i = 0; i < named.size(); ++i) {
      if (json) {
        OrderedJson object = OrderedJson::parse(named[i]);
        ASSERT_EQ(object.begin().key(), "Name");
        EXPECT_FALSE(object["Name"].get<std::string>().empty());
        object.erase("Name");
        EXPECT_EQ(object.dump(), plain[i]) << "NPC " << i + 1;
      } else if (named[i] != plain[i]) {
        const bool heading = markdown && plain[i] == "## NPC";
        const bool summary = markdown && i >= 2 && plain[i - 2] == "## NPC";
        const bool first_row = plain[i] == top;
        EXPECT_TRUE(heading || summary || first_row) << "line " << i + 1 << ": " << named[i];
        if (heading) {
          EXPECT_EQ(named[i].substr(0, 9), "## NPC - ");
        }
        if (summary) {
          EXPECT_EQ(named[i].substr(named[i].size() - plain[i].size()), plain[i]);
        }
      }
    }
  }
  EXPECT_EQ(compared, 7) << "every NPC catalog";
}

TEST(VelgenNames, TheNameListFileOfTheFolderOrOfTheUserTakesPartOrIsReported) {
  platform::TempFolder here;
  const InFolder in(here.Path());
  const std::vector<std::string> args = {"name", "halfling", "male", "-n", "40", "--seed", "5"};
  const std::vector<std::string> built_in = Lines(Velgen(args).out);

  // In the working folder, any letter case: its names take the built-in ones' place.
  here.Write("Names.Txt",
             "# Halfling male (replace)\nPip\n# Halfling family (replace)\nUnderbough\n");
  Result r = Velgen(args);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(Lines(r.out), std::vector<std::string>(40, "Pip Underbough"));

  // A malformed one: one line on standard error naming the file and the line; the built-in
  // names, as if there were no file.
  here.Write("Names.Txt", "# Halfling male\nPip\n\n# Halfling cousins\nMerry\n");
  r = Velgen(args);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err,
            "velgen: Names.Txt, line 4: \"cousins\" is not a list; write male, female or family "
            "after Halfling; the built-in names are used\n");
  EXPECT_EQ(Lines(r.out), built_in);
  r = Velgen({"npc", "--no-names", "--seed", "5"});
  EXPECT_EQ(r.err, "") << "a run without names reads no name list";

  // Only in the user's data folder (XDG_DATA_HOME/veltools): used, and named by its path.
  std::filesystem::remove(here.Path() / "Names.Txt");
  platform::TempFolder data;
  std::filesystem::create_directory(data.Path() / "veltools");
  std::ofstream(data.Path() / "veltools" / "NAMES.TXT") << "# Halfling male (replace)\nSam\n";
  const char* before = getenv("XDG_DATA_HOME");
  const std::string saved = before ? before : "";
  setenv("XDG_DATA_HOME", data.Path().c_str(), 1);
  r = Velgen(args);
  EXPECT_EQ(r.err, "");
  for (const std::string& name : Lines(r.out)) EXPECT_EQ(name.substr(0, 4), "Sam ");
  std::ofstream(data.Path() / "veltools" / "NAMES.TXT") << "Sam\n";
  r = Velgen(args);
  EXPECT_EQ(r.err.substr(0, 8 + data.Path().string().size()), "velgen: " + data.Path().string());
  EXPECT_NE(r.err.find("NAMES.TXT, line 1: \"Sam\" stands before the first heading"),
            std::string::npos)
      << r.err;
  setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

// The program seeds its generator and the names' stream from one reading of the clock; velgen
// given that seed (dice::ClockSeed) makes the same NPC with the same name.
TEST(VelgenAndProgram, TheSameSeedGivesTheSameNpcAndName) {
  platform::TempFolder folder;
  platform::HeadlessPlatform platform(folder.Path());
  dice::Generator random;
  Program p(platform, random);
  npc::NpcState state;
  features::NpcNames names;
  std::vector<std::string> screen;
  platform.on_read_key = [&](const platform::ScreenModel& shown) {
    for (int row = 1; row <= 25; ++row) screen.push_back(shown.RowText(row));
  };
  const double clock = 45296.734;
  platform.SetTime(clock);
  platform.PushKeys("\x1b");
  npc::ClearNpc(state);
  features::NpcCommand(p, state, names, 5);
  const std::string name(state.Record.Name.Trimmed());
  ASSERT_FALSE(name.empty());

  const std::string seed = std::to_string(dice::ClockSeed(clock));
  const std::vector<std::string> rows = Lines(Velgen({"npc", "--cp437", "--seed", seed}).out);
  ASSERT_EQ(rows.size(), 25u);
  // velgen's rows are the printout's: the program's own printout rows of its NPC.
  const npc::AbilityTexts lines =
      npc::BuildAbilityLines(state.Record, npc::kBoxMarkers.ItemSeparator);
  EXPECT_EQ(rows, npc::NpcPrintRows(state.Record, lines, text::kExtendedFrameChars,
                                    npc::kBoxMarkers.ListMarker));
  // The top line on the screen is the printout's first row, name and all.
  ASSERT_EQ(screen.size(), 25u);
  EXPECT_EQ(screen[0], rows[0]);
  EXPECT_NE(rows[0].find(" " + name + " "), std::string::npos);
  const std::string sex = state.Record.Sex == "F" ? "female" : "male";
  EXPECT_EQ(
      Lines(Velgen({"name", std::string(state.Record.Race.Trimmed()), sex, "--seed", seed}).out),
      std::vector<std::string>{name});
}

}  // namespace
}  // namespace vel::velgen
