#pragma once
// How each printout stands in a printer stream, so that a stream read back can be laid out on
// cut paper with every printout kept on one page: the line a printout begins with and where it
// ends. The stream itself carries no marks between printouts; these shapes are how the reader
// knows them.

#include <optional>
#include <string_view>

namespace vel::printout {

struct PrintoutShape {
  enum class End {
    kAfterLines,   // after `lines` lines (the NPC and dragon sheets)
    kAtEmptyLine,  // with its first empty line (a magic item)
    kAtFormFeed,   // with the form feed that ejects it (a record sheet)
  };
  End end = End::kAfterLines;
  int lines = 0;
  // Begins at the top of a page (a record sheet, as its paper request asks).
  bool starts_page = false;
};

// The printout whose first line is `line`, or nothing when no printout begins so. `line` is the
// line as printed: its characters, code page 437, without control codes or trailing blanks. The
// frames of either frame set are known, whatever the definition the stream is read with.
std::optional<PrintoutShape> PrintoutBeginningWith(std::string_view line);

}  // namespace vel::printout
