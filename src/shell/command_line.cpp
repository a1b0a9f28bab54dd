/*
 * Joins the program's arguments into one line of text and finds out what that line asks for. In
 * main the joined line is searched first for whole words such as --help, and only then split at
 * its separators and searched for a "?" field. The functions share no state and work only on what
 * they are given, and the help texts are constants for main to print.
 */
#include "shell/command_line.h"

#include <algorithm>

#include "text/text.h"
#include "vel_version.h"

namespace vel::shell {

// Each separator opens a new field, so "/M/MENU/Q" split at "/" first gives "", M, MENU and Q,
// then loses the leading one. Two separators side by side leave an empty field between them, which
// still counts towards the limit in ExaminedFields.
std::vector<std::string> SplitCommandLine(std::string_view command_line,
                                          std::string_view separators) {
  if (command_line.empty()) return {};
  std::vector<std::string> fields(1);  // field 0 collects what stands before the first separator
  for (char c : command_line) {
    if (separators.find(c) != std::string_view::npos) {
      fields.emplace_back();
    } else {
      fields.back().push_back(c);
    }
  }
  fields.erase(fields.begin());
  // Nothing is left here only when the line had no separator: "MENU" was all field 0.
  if (fields.empty()) fields.emplace_back();
  // JoinArguments puts a blank before the next argument, so "/M /Q" gives "M " and "Q" until this
  // trim.
  for (auto& field : fields) field = std::string(text::Trim(field));
  return fields;
}

// The span points into the caller's vector, so it is valid only while that vector lives and is not
// resized. The minimum keeps first() in range for shorter lists.
std::span<const std::string> ExaminedFields(const std::vector<std::string>& fields) {
  return std::span<const std::string>(fields).first(std::min(fields.size(), kMaxCommandLineFields));
}

bool AsksForHelp(const std::vector<std::string>& fields) {
  for (const auto& field : ExaminedFields(fields)) {
    // The whole field has to match: "/?" counts, "/?X" does not.
    if (field == "?") return true;
  }
  return false;
}

ConventionalRequest ConventionalRequestOf(std::string_view command_line) {
  std::size_t at = 0;
  while (at < command_line.size()) {
    // After the last blank, find returns npos, and the minimum ends the word with the line.
    const std::size_t end = std::min(command_line.find(' ', at), command_line.size());
    const std::string_view word = command_line.substr(at, end - at);
    // The first match decides, so "--version --help" gives kVersion.
    if (word == "--help" || word == "-h") return ConventionalRequest::kHelp;
    if (word == "--version") return ConventionalRequest::kVersion;
    // After the last word this is one past the size, which ends the loop. Two blanks in a row give
    // an empty word, which matches nothing.
    at = end + 1;
  }
  return ConventionalRequest::kRun;
}

std::string VersionLine() {
  return "veltools " + std::string(kVersion);
}

const std::string_view kNoLogHelp =
    "  /NOLOG keeps no journal of the results (JOURNAL.MD) for the run.";
const std::string_view kNoNamesHelp =
    "  /NONAMES gives the NPCs no names: their sheets have a plain top line.";

// clang-format off
const std::array<std::string_view, 12> kCommandLineHelp = {
  "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF",
  "\xB3 VEL Tools \xFE Command Line Help Information                                 \xB3",
  "\xC3\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xB4",
  "\xB3 To make VEL Tools supress all noises use a /Q (for Quiet).                \xB3",
  "\xB3 To make VEL Tools show a menu at all times, use the /MENU parameter.      \xB3",
  "\xB3 To force VEL Tools to work in monochrome mode, use the /M parameter.      \xB3",
  "\xB3                                                                           \xB3",
  "\xB3 You can use any or all of these in any order.  For instance, the example  \xB3",
  "\xB3 below uses all 3 at once.                                                 \xB3",
  "\xB3                                                                           \xB3",
  "\xB3 Example: VELTOOLS /M/MENU/Q                                               \xB3",
  "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9",
};
// clang-format on

std::string JoinArguments(int argc, const char* const* argv) {
  std::string line;
  // Starts at 1 to leave out argv[0], the program's name.
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line.push_back(' ');
    line += argv[i];
  }
  return line;
}

}  // namespace vel::shell
