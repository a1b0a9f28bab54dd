#pragma once
// The command line: splitting it into fields, and the help box of /?.

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vel::shell {

// The fields after the separators, blanks trimmed. A line that is not empty but holds no separator
// gives one empty field; an empty line gives none. Field 0 (before the first separator) is
// dropped.
std::vector<std::string> SplitCommandLine(std::string_view command_line,
                                          std::string_view separators);

// The program holds at most five parameters: fields after the fifth are ignored, so a long line
// of bad parameters cannot keep start-up pausing over each one.
inline constexpr std::size_t kMaxCommandLineFields = 5;
// The fields start-up examines: the first five at most.
std::span<const std::string> ExaminedFields(const std::vector<std::string>& fields);

// True when any examined field is "?": the help box is printed and the program ends.
bool AsksForHelp(const std::vector<std::string>& fields);

// What the options other command-line programs take ask for: --help and -h the help box,
// --version the version. Any blank-separated word of the line counts; otherwise kRun.
enum class ConventionalRequest { kRun, kHelp, kVersion };
ConventionalRequest ConventionalRequestOf(std::string_view command_line);

// The line of --version: "veltools 1.0.0".
std::string VersionLine();

// The lines printed below the help box, which keeps its twelve lines as they are.
extern const std::string_view kNoLogHelp;
extern const std::string_view kNoNamesHelp;

// The help box of /?: twelve lines of code page 437 text, printed after one empty line.
extern const std::array<std::string_view, 12> kCommandLineHelp;

// The command line as DOS passed it: the arguments joined by blanks.
std::string JoinArguments(int argc, const char* const* argv);

}  // namespace vel::shell
