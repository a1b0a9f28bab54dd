#pragma once
// The journal: every result the program shows, appended to JOURNAL.MD in the working folder as
// it appears, so that nothing generated is lost with the next key.

#include <string_view>

#include "journal/journal_text.h"
#include "program/program.h"

namespace vel::journal {

// The journal file of the working folder (UTF-8 Markdown).
inline constexpr std::string_view kJournalFile = "JOURNAL.MD";

// Appends the entry under a heading with the local date and time; the file is opened and closed
// for this entry alone and never read. Nothing happens while the journal is off (/NOLOG). When
// the file cannot be written, the first failure of the run shows a framed window naming the
// file and the reason; later entries are tried again without a window, so the journal goes on
// once the problem is gone. A journal that is not a regular file (a FIFO, a device, a link to
// someone else's file) is off for the rest of the run. Returns the entry, for the C key to copy.
Entry Keep(Program& p, Entry entry);

}  // namespace vel::journal
