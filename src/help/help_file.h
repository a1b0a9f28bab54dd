#pragma once
// VELTOOLS.HLP: records of 802 bytes, one per Help topic. Bytes 3 to 800 of a record hold
// the topic's text as one paragraph padded with blanks; the viewer wraps it. The shipped file is
// made from a readable source text (data/help/veltools_help.txt) by BuildHelpFile.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vel::help {

inline constexpr std::string_view kHelpFileName = "VELTOOLS.HLP";
inline constexpr int kTopics = 17;
inline constexpr std::size_t kRecordBytes = 802;
// The part of a record the viewer reads; its first two bytes are skipped.
inline constexpr std::size_t kReadBytes = 800;
inline constexpr std::size_t kSkippedBytes = 2;
inline constexpr std::size_t kTextBytes = kReadBytes - kSkippedBytes;
inline constexpr int kLineWidth = 54;
inline constexpr int kMaxLines = 16;

// The window names of the topics, in the order of the Help menu.
inline constexpr std::array<std::string_view, kTopics> kTopicNames = {
    "Magic Items",
    "NPCs",
    "Dragons",
    "Roll Dice",
    "Character Sheets",
    "Color Setup",
    "Printer Quality",
    "Printer Driver",
    "Eject a Page",
    "Using the Menu",
    "Quitting",
    "About VELTOOLS",
    "Journal and Clipboard",
    "PDF and System Printer",
    "NPC Names",
    "Dice Notation",
    "Tables",
};

// Wraps a topic text as the viewer shows it: FORMATSTRING at width 54. A text that needs more
// than 16 lines keeps its first 16 (only a damaged file can hold one).
std::array<std::string, kMaxLines> WrapHelpText(std::string_view text, int& count);

// The outcome of building VELTOOLS.HLP: the file's bytes, or what is wrong with the source.
struct HelpBuild {
  std::string bytes;
  std::string error;  // empty when the build succeeded
};

// Builds the help file from its source text. The source holds every topic in menu order, each
// begun by a heading line "[n Name]" with the topic number and its window name; the lines after
// it, trimmed, are joined with one blank into the topic's paragraph. Empty lines and lines that
// begin with ";" are skipped. A topic must be plain ASCII, at most 798 characters long, and wrap
// into at most 16 lines of the viewer.
HelpBuild BuildHelpFile(std::string_view source);

// The 798 characters of a topic's text as the file holds them. Bytes a short file lacks read as
// blanks; an unreadable file gives 798 blanks.
std::string ReadHelpText(const std::filesystem::path& path, int topic);
// Like ReadHelpText, but nothing when the file cannot be opened (it went away after the search).
std::optional<std::string> ReadHelpRecord(const std::filesystem::path& path, int topic);

}  // namespace vel::help
