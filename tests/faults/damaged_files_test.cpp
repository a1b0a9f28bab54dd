// Files that are not what they should be: gone between the search and the opening, empty,
// truncated, huge (more than 1 MiB) or not text at all. The program never stops over them: it
// uses what it can, says so in a framed window where the user must know, keeps the file as it
// was unless the user saves, and goes on to the next command.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "colors/color_scheme.h"
#include "support/fault_run.h"

namespace vel::faults {
namespace {

// 1,052,672 bytes, which is 4096 over 1 MiB.
constexpr std::size_t kHuge = (1 << 20) + 4096;

// Bytes that are no kind of text: every byte value, controls and CR LF pieces included.
std::string NotText() {
  std::string bytes;
  // 73 is odd, so any 256 values of i in a row give every byte value once; 600 bytes go round more
  // than twice. The result is the same on each call, which lets a check compare a file with a
  // fresh NotText().
  for (int i = 0; i < 600; ++i) bytes.push_back(static_cast<char>((i * 73 + 5) % 256));
  return bytes;
}

std::string Padded(std::string start, std::size_t size) {
  // Fills up with semicolons to exactly the given size; a start longer than that would be cut.
  start.resize(size, ';');
  return start;
}

// One damaged file and what must come of it. make puts the files into an empty folder before the
// program runs, keys are then typed, and check looks at the screens, the program's state and the
// files afterwards.
struct FileCase {
  const char* name;
  std::function<void(const platform::TempFolder&)> make;
  std::vector<Key> keys;  // from the menu bar (after a start-up window's key), before Quit
  std::function<void(FaultRun&, const platform::TempFolder&)> check;
  bool startup_window = false;  // start-up shows a window first, which takes a key
};

const ColorScheme kDefaults{};

// The colour changer opened and saved with one change: a whole record at the start of the file
// afterwards, holding the colours in use.
const std::vector<Key> kSaveColors = {keys::Char('O'), keys::Char('C'), keys::kRight, keys::kF2};
// Only the first 24 bytes are compared, since a file that was longer before the save may keep its
// tail. A missing file counts as empty and fails the size check, which ends this helper but not
// the caller's test.
void ExpectColorsSaved(FaultRun& run, const platform::TempFolder& folder) {
  const std::string saved = FileBytes(folder.Path() / "VELTOOLS.CLR").value_or("");
  ASSERT_GE(saved.size(), 24u);
  EXPECT_EQ(saved.substr(0, 24), colors::EncodeColorFile(run.P().Colors));
}

// A help topic shown from the file: its window and prompt, then the desktop again.
const std::vector<Key> kHelpTopics = Keys("HM HA ");

// Builds the table afresh on each call. Tests refer to a case by its index, so the order must be
// the same every time.
std::vector<FileCase> Cases() {
  const auto write = [](std::string name, std::string bytes) {
    // The inner function keeps its own copies of name and bytes, because it is called long after
    // write has returned.
    return [name, bytes](const platform::TempFolder& f) { f.Write(name, bytes); };
  };
  const auto dangling = [](std::string name) {
    return [name](const platform::TempFolder& f) {
      // A link to a target that does not exist has a name in the folder but cannot be opened. That
      // gives the state of a file lost between search and opening without having to time a
      // deletion.
      fs::create_symlink(f.Path() / "GONE", f.Path() / name);
    };
  };
  const auto no_windows = [](FaultRun& run) {
    EXPECT_TRUE(run.ScreensWith(" NOTICE! ").empty());
    EXPECT_TRUE(run.ScreensWith(" Minor problem... ").empty());
  };
  // One whole colour record of 24 bytes. The truncated case keeps 23 of them, one too few, and
  // must fall back to the defaults; the huge case puts the whole record in front of its padding
  // and must use it.
  const std::string colors24 = colors::EncodeColorFile(colors::MonoColors(1));

  return {
      // ---- Gone between the search and the opening ----
      {"HelpFileGone", dangling("VELTOOLS.HLP"), kHelpTopics,
       [](FaultRun& run, const platform::TempFolder&) {
         // Both help commands try the file anew, so the window appears once for each.
         EXPECT_EQ(
             run.ScreensWith("The file VELTOOLS.HLP which contains the help information").size(),
             2u);
         EXPECT_TRUE(run.ScreensWith(" Help on ").empty());
       }},
      {"DefinitionGoneAtStartUp",
       [](const platform::TempFolder& f) {
         f.Write("VELTOOLS.DAT", "GONE.PRD\r\nOFF\r\n");
         fs::create_symlink(f.Path() / "NOWHERE", f.Path() / "GONE.PRD");
       },
       Keys("MPP"),
       [](FaultRun& run, const platform::TempFolder& f) {
         EXPECT_EQ(run.ScreensWith("Cannot read the Printer Definition File \"GONE.PRD\".").size(),
                   1u);
         // No reset codes means the generic printer is in use. The settings file still names
         // GONE.PRD, because a failed read must not rewrite the user's choice.
         EXPECT_EQ(run.P().Printer.ResetCodes, "");
         EXPECT_EQ(FileBytes(f.Path() / "VELTOOLS.DAT"), "GONE.PRD\r\nOFF\r\n");
         EXPECT_EQ(run.Headless().Printer().jobs.size(), 1u)
             << "printing goes on with the generic printer";
       },
       true},
      {"DefinitionGoneFromTheDriverList",
       [](const platform::TempFolder& f) {
         f.Write("VELTOOLS.DAT", "EPSON.PRD\r\nOFF\r\n");
         fs::create_symlink(f.Path() / "NOWHERE", f.Path() / "GONE.PRD");
       },
       // The list: EPSON, GENERIC, G^ONE, HPPCL, PROPRINT.
       Keys("OPDO "),
       [](FaultRun& run, const platform::TempFolder& f) {
         EXPECT_EQ(run.ScreensWith("Cannot read the Printer Definition File \"GONE.PRD\".").size(),
                   1u);
         // The failed choice must leave both the definition in memory and the name in VELTOOLS.DAT
         // at EPSON.PRD.
         EXPECT_EQ(run.P().Printer.ResetCodes, "\x1b@\x1bt\x01") << "the definition in use stays";
         EXPECT_EQ(FileBytes(f.Path() / "VELTOOLS.DAT"), "EPSON.PRD\r\nOFF\r\n");
       }},

      // ---- VELTOOLS.CLR ----
      {"ColorFileEmpty", write("VELTOOLS.CLR", ""), kSaveColors,
       [=](FaultRun& run, const platform::TempFolder& f) {
         no_windows(run);
         // The right arrow in kSaveColors raises the first colour by one, so the value shows which
         // scheme the changer started from.
         EXPECT_EQ(run.P().Colors.MenuFg, kDefaults.MenuFg + 1) << "the defaults, then the change";
         ExpectColorsSaved(run, f);
       }},
      {"ColorFileTruncated", write("VELTOOLS.CLR", colors24.substr(0, 23)), kSaveColors,
       [=](FaultRun& run, const platform::TempFolder& f) {
         no_windows(run);
         EXPECT_EQ(run.P().Colors.MenuFg, kDefaults.MenuFg + 1);
         ExpectColorsSaved(run, f);
       }},
      {"ColorFileHuge", write("VELTOOLS.CLR", colors24 + std::string(kHuge, '\0')), kSaveColors,
       [=](FaultRun& run, const platform::TempFolder& f) {
         no_windows(run);
         EXPECT_EQ(run.P().Colors.MenuFg, colors::MonoColors(1).MenuFg + 1)
             << "the file's colours, then the change";
         ExpectColorsSaved(run, f);
       }},
      {"ColorFileNotColors", write("VELTOOLS.CLR", NotText()), kSaveColors,
       [=](FaultRun& run, const platform::TempFolder& f) {
         no_windows(run);
         for (int i = 0; i < ColorScheme::kCount; ++i) {
           EXPECT_GE(run.P().Colors[i], 0);
           // Backgrounds have eight colours and the others sixteen. The file's bytes run up to
           // 255, so values must be brought into these ranges before use.
           EXPECT_LE(run.P().Colors[i], colors::IsBackgroundValue(i) ? 7 : 15);
         }
         ExpectColorsSaved(run, f);
       }},

      // ---- VELTOOLS.MON, on a monochrome display (see the test) ----
      {"MonoFileEmpty", write("VELTOOLS.MON", ""), Keys("HM "),
       [](FaultRun& run, const platform::TempFolder&) { EXPECT_EQ(run.P().MonoColorSet, 2); }},
      {"MonoFileTruncated", write("VELTOOLS.MON", "\x01"), Keys("HM "),
       [](FaultRun& run, const platform::TempFolder&) { EXPECT_EQ(run.P().MonoColorSet, 2); }},
      {"MonoFileHuge", write("VELTOOLS.MON", std::string("\x01\x00", 2) + std::string(kHuge, 'x')),
       Keys("HM "),
       [](FaultRun& run, const platform::TempFolder&) { EXPECT_EQ(run.P().MonoColorSet, 1); }},
      {"MonoFileNotASet", write("VELTOOLS.MON", NotText()), Keys("OC1"),
       [](FaultRun& run, const platform::TempFolder& f) {
         // Set 1 comes from the menu choice here, not from the file. Saving must put a valid
         // two-byte record at the start, whatever follows it.
         EXPECT_EQ(run.P().MonoColorSet, 1);
         const std::string saved = FileBytes(f.Path() / "VELTOOLS.MON").value_or("");
         EXPECT_EQ(saved.substr(0, 2), colors::EncodeMonoFile(1));
       }},

      // ---- VELTOOLS.DAT ----
      {"SettingsEmpty", write("VELTOOLS.DAT", ""), Keys("OPQN"),
       [=](FaultRun& run, const platform::TempFolder& f) {
         no_windows(run);
         // The empty first line is the printer definition, which stays unnamed; the second is the
         // setting just switched on.
         EXPECT_EQ(FileBytes(f.Path() / "VELTOOLS.DAT"), "\r\nON\r\n");
       }},
      {"SettingsTruncated", write("VELTOOLS.DAT", "EPSON.P"), Keys("HM "),
       [](FaultRun& run, const platform::TempFolder& f) {
         // The cut name is taken as it stands, and as no such file exists the user is told once.
         // Nothing was saved, so the file keeps its seven bytes.
         EXPECT_EQ(run.ScreensWith("The Printer Definition File \"EPSON.P\"").size(), 1u);
         EXPECT_EQ(FileBytes(f.Path() / "VELTOOLS.DAT"), "EPSON.P");
       },
       true},
      {"SettingsHuge", write("VELTOOLS.DAT", "EPSON.PRD\r\nOFF\r\n" + std::string(kHuge, ' ')),
       Keys("OPQN"),
       [=](FaultRun& run, const platform::TempFolder& f) {
         no_windows(run);
         EXPECT_EQ(run.P().Printer.ResetCodes, "\x1b@\x1bt\x01")
             << "the first line is all that is read";
         // Saving writes the file anew, so the padding of more than 1 MiB is gone and just the two
         // lines remain.
         EXPECT_EQ(FileBytes(f.Path() / "VELTOOLS.DAT"), "EPSON.PRD\r\nON\r\n");
       }},
      {"SettingsNotText", write("VELTOOLS.DAT", NotText()), Keys("HM "),
       [](FaultRun& run, const platform::TempFolder& f) {
         // The first line of the bytes is taken for a file name. Only the text before the name is
         // looked for, as the name itself is not readable text.
         EXPECT_EQ(run.ScreensWith("The Printer Definition File \"").size(), 1u);
         EXPECT_EQ(FileBytes(f.Path() / "VELTOOLS.DAT"), NotText());
       },
       true},

      // ---- A printer definition file, named by VELTOOLS.DAT ----
      {"DefinitionEmpty",
       [](const platform::TempFolder& f) {
         f.Write("VELTOOLS.DAT", "BAD.PRD\r\nOFF\r\n");
         f.Write("BAD.PRD", "");
       },
       Keys("MPP"),
       [=](FaultRun& run, const platform::TempFolder&) {
         no_windows(run);
         // An empty definition is a valid one with no codes: no window appears and printing works.
         EXPECT_EQ(run.P().Printer.ResetCodes, "");
         EXPECT_EQ(run.Headless().Printer().jobs.size(), 1u);
       }},
      {"DefinitionTruncated",
       [](const platform::TempFolder& f) {
         f.Write("VELTOOLS.DAT", "BAD.PRD\r\nOFF\r\n");
         f.Write("BAD.PRD", "XASCII = ON\r\nRESET = 27 6");
       },
       Keys("MPP"),
       [=](FaultRun& run, const platform::TempFolder&) {
         no_windows(run);
         // The last line counts even without a line end, so 27 and 6 become the two bytes of the
         // reset code.
         EXPECT_EQ(run.P().Printer.ResetCodes, "\x1b\x06");
         EXPECT_TRUE(run.P().Printer.ExtendedChars);
       }},
      {"DefinitionHuge",
       [](const platform::TempFolder& f) {
         f.Write("VELTOOLS.DAT", "BAD.PRD\r\nOFF\r\n");
         f.Write("BAD.PRD", Padded("RESET = 27 64\r\n", kHuge));
       },
       Keys("MPP"),
       [](FaultRun& run, const platform::TempFolder& f) {
         EXPECT_EQ(run.ScreensWith("Cannot read the Printer Definition File \"BAD.PRD\".").size(),
                   1u);
         // The first line alone would be a valid reset code, but a definition of this size is
         // refused as a whole. The settings file, by contrast, is still used when it is huge.
         EXPECT_EQ(run.P().Printer.ResetCodes, "");
         EXPECT_EQ(FileBytes(f.Path() / "VELTOOLS.DAT"), "BAD.PRD\r\nOFF\r\n");
       },
       true},
      {"DefinitionNotText",
       [](const platform::TempFolder& f) {
         f.Write("VELTOOLS.DAT", "BAD.PRD\r\nOFF\r\n");
         f.Write("BAD.PRD", NotText());
       },
       Keys("MPP"),
       [=](FaultRun& run, const platform::TempFolder& f) {
         // Lines that make no sense are passed over without a window, unlike a file that cannot be
         // read.
         no_windows(run);
         EXPECT_EQ(run.Headless().Printer().jobs.size(), 1u);
         EXPECT_EQ(FileBytes(f.Path() / "VELTOOLS.DAT"), "BAD.PRD\r\nOFF\r\n");
       }},

      // ---- VELTOOLS.HLP ----
      {"HelpFileEmpty", write("VELTOOLS.HLP", ""), kHelpTopics,
       [](FaultRun& run, const platform::TempFolder&) {
         EXPECT_EQ(run.ScreensWith(" Return to VELTOOLS ").size(), 2u)
             << "an empty topic in its window";
       }},
      {"HelpFileTruncated", write("VELTOOLS.HLP", "##Only the first topic survives"), kHelpTopics,
       [](FaultRun& run, const platform::TempFolder&) {
         // Both topics are asked for, but the text that is left belongs to one of them, so it is
         // on one screen only.
         EXPECT_EQ(run.ScreensWith("Only the first topic survives").size(), 1u);
         EXPECT_EQ(run.ScreensWith(" Help on About VELTOOLS ").size(), 1u);
       }},
      {"HelpFileHuge", write("VELTOOLS.HLP", Padded("##Magic help", kHuge)), kHelpTopics,
       [](FaultRun& run, const platform::TempFolder&) {
         // Each topic gets its window even though the file is more than 1 MiB long; unlike a huge
         // printer definition it is not refused.
         EXPECT_EQ(run.ScreensWith(" Help on Magic Items ").size(), 1u);
         EXPECT_EQ(run.ScreensWith(" Help on About VELTOOLS ").size(), 1u);
       }},
      {"HelpFileNotText", write("VELTOOLS.HLP", NotText()), kHelpTopics,
       [](FaultRun& run, const platform::TempFolder&) {
         EXPECT_EQ(run.ScreensWith(" Return to VELTOOLS ").size(), 2u);
       }},
  };
}

// The parameter is an index into Cases().
class DamagedFile : public ::testing::TestWithParam<int> {};

TEST_P(DamagedFile, TheProgramUsesWhatItCanAndGoesOn) {
  // The case is copied because the vector from Cases() is gone at the end of this statement; a
  // reference into it would dangle.
  const FileCase c = Cases()[static_cast<std::size_t>(GetParam())];
  platform::TempFolder folder;
  c.make(folder);
  FaultRun run(folder.Path());
  // The display is chosen by the case's name and must be set before the command runs. A new case
  // whose name starts with "Mono" gets the monochrome display too.
  run.Headless().SetMonochrome(std::string_view(c.name).starts_with("Mono"));
  RunCommand(run, c.keys, c.startup_window);
  c.check(run, folder);
}

// Range leaves out its end, so the last index is one below the number of cases. A case added to
// the table is picked up without a change here.
INSTANTIATE_TEST_SUITE_P(Faults, DamagedFile, ::testing::Range(0, static_cast<int>(Cases().size())),
                         [](const auto& info) {
                           // gtest needs test names that are unique and made of letters, digits
                           // and underscores, so the names in the table must be too.
                           return std::string(Cases()[static_cast<std::size_t>(info.param)].name);
                         });

}  // namespace
}  // namespace vel::faults
