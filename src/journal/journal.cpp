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
  // A journal that is no regular file (a FIFO, a device, a link it may not follow) stays so:
  // it is not tried again in this run.
  if (written.refused) p.JournalOn = false;
  return entry;
}

}  // namespace vel::journal
