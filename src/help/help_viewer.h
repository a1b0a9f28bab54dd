#pragma once
// The help viewer of the Help menu: one topic of VELTOOLS.HLP in one window until a key is hit.

#include <filesystem>
#include <optional>
#include <string>

#include "program/program.h"

namespace vel::help {

// Shows Help topic 1..12 (the Help menu's item number) and waits for a key. VELTOOLS.HLP is
// looked for at every call, in the working folder first and then in the program's data
// folders; without it a framed window says so. A topic number outside 1..12 shows nothing.
void ShowHelp(Program& p, int topic);

// The 798 characters of a topic's text as the file holds them. Bytes a short file lacks read as
// blanks; an unreadable file gives 798 blanks.
std::string ReadHelpText(const std::filesystem::path& path, int topic);
// Like ReadHelpText, but nothing when the file cannot be opened (it went away after the search).
std::optional<std::string> ReadHelpRecord(const std::filesystem::path& path, int topic);

}  // namespace vel::help
