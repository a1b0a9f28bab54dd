#include "journal/journal.h"

#include <string>

#include "printer/problem_window.h"

namespace vel::journal {

Entry Keep(Program& p, Entry entry) {
  if (!p.JournalOn) return entry;
  const std::string when = HeadingTime(p.io.DateText(), p.io.SecondsSinceMidnight());
  const platform::IoResult written = p.io.Files().Append(kJournalFile, EntryText(entry, when));
  if (!written.ok && !p.JournalProblemShown) {
    p.JournalProblemShown = true;
    printer::ShowMinorProblem(
        p, "The journal " + std::string(kJournalFile) + " cannot be written:", written.error);
  }
  return entry;
}

}  // namespace vel::journal
