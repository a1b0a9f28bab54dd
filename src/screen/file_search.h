#pragma once
// The file search of the program, over the working folder: a search record of 43 characters
// whose bytes 31 onwards hold the found name, and the results 0 found, 1 not found, 2 bad record.

#include <string>
#include <string_view>

#include "program/program.h"

namespace vel::screen {

inline constexpr int kSearchFound = 0;
inline constexpr int kSearchNotFound = 1;
inline constexpr int kSearchBadRecord = 2;
inline constexpr std::size_t kSearchRecordSize = 43;

// Looks for the first file or folder matching a DOS name or pattern ("*.PRD", "VELTOOLS.CLR").
int FindFirstFile(Program& p, std::string_view pattern, std::string& record);
// Continues a search started by FindFirstFile.
int FindNextFile(Program& p, std::string& record);
// The found name in capitals, padded with blanks to 12 characters.
std::string FoundFileName(const std::string& record);
// True when a DOS pattern ("*.PRD", "A?C.*") matches an 8.3 name, ignoring case.
bool MatchesDosPattern(std::string_view pattern, std::string_view name);

// 1 for a colour display, 0 for a monochrome one.
int IsColor(Program& p);

}  // namespace vel::screen
