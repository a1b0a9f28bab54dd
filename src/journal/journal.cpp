#include "journal/journal.h"

#include <string>

#include "screen/problem_window.h"

namespace vel::journal {

Entry Keep(Program& p, Entry entry) {
  if (!p.JournalOn) return entry;
  const std::string when = HeadingTime(p.io.DateText(), p.io.SecondsSinceMidnight());
  const platform::IoResult written = p.io.Files().Append(kJournalFile, EntryText(entry, when));
  if (!written.ok && !p.JournalProblemShown) {
    p.JournalProblemShown = true;
    screen::ShowMinorProblem(
        p, "The journal " + std::string(kJournalFile) + " cannot be written:", written.error);
  }
  return entry;
}

}  // namespace vel::journal
