/*
 * Builds the Markdown for each kind of result and the dated heading above it. The entry functions
 * return an Entry whose body ends with a line end, and EntryText later puts the heading on top.
 * Sheets and items arrive in code page 437 and are converted here exactly once, while table and
 * notation texts are already UTF-8 and pass through unchanged. Text that may hold backticks gets a
 * fence long enough that it cannot close its own block.
 */
#include "journal/journal_text.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "dragons/dragon_sheet_rows.h"
#include "platform/cp437.h"

namespace vel::journal {
namespace {

// Strips blanks only; a text of nothing but blanks becomes empty.
std::string_view TrimRight(std::string_view text) {
  const auto last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

// The longest run of backticks in a text.
std::size_t LongestBacktickRun(std::string_view text) {
  std::size_t longest = 0;
  std::size_t run = 0;
  for (char c : text) {
    run = c == '`' ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

// A fence longer than any run of backticks in the rows, so no row can end the block.
std::string Fence(std::size_t longest_run) {
  // Markdown needs at least three backticks for a block; rows with a run of three get a fence of
  // four.
  return std::string(std::max<std::size_t>(3, longest_run + 1), '`');
}
std::string Fence(std::span<const std::string> rows) {
  std::size_t longest = 0;
  for (const std::string& row : rows) longest = std::max(longest, LongestBacktickRun(row));
  return Fence(longest);
}

// Text as inline code: a fence of one backtick more than its longest run of them, and blanks
// inside the fence where the text begins or ends with one.
std::string Code(std::string_view text) {
  const std::string fence(LongestBacktickRun(text) + 1, '`');
  // Without the blank, a backtick at either end would merge with the fence and change its length.
  const bool pad = !text.empty() && (text.front() == '`' || text.back() == '`');
  const std::string blank = pad ? " " : "";
  return fence + blank + std::string(text) + blank + fence;
}

// The whole text must be a number: from_chars stops at the first other character, and the end
// check then rejects "1x".
bool ReadNumber(std::string_view text, int& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size();
}

}  // namespace

// Only the item text is converted, so the category must already be valid UTF-8, as plain ASCII is.
Entry ItemEntry(std::string_view category, std::string_view text_cp437) {
  return {std::string(kItemKind),
          std::string(category) + ": " + platform::Cp437ToUtf8(TrimRight(text_cp437)) + "\n"};
}

Entry SheetEntry(std::string_view kind, std::string_view summary,
                 std::span<const std::string> rows_cp437) {
  const std::string fence = Fence(rows_cp437);
  std::string body = platform::Cp437ToUtf8(summary) + "\n\n" + fence + "text\n";
  for (const std::string& row : rows_cp437) body += platform::Cp437ToUtf8(row) + "\n";
  body += fence + "\n";
  return {std::string(kind), std::move(body)};
}

// The name joins the summary still in code page 437, because SheetEntry converts the two together.
// The heading's copy is converted separately; passing converted text to SheetEntry would garble
// characters outside ASCII.
Entry NpcEntry(const npc::NpcRecord& record, std::span<const std::string> rows_cp437) {
  const std::string_view name = record.Name.Trimmed();
  const std::string summary = npc::NpcSummary(record);
  if (name.empty()) return SheetEntry(kNpcKind, summary, rows_cp437);
  Entry entry = SheetEntry(kNpcKind, std::string(name) + ", " + summary, rows_cp437);
  entry.name = platform::Cp437ToUtf8(name);
  return entry;
}

Entry DragonEntry(const dragons::DragonRecord& record) {
  const dragons::DragonSheetText rows = DragonSheetRows(record, text::kExtendedFrameChars);
  return SheetEntry(kDragonKind, dragons::DragonSummary(record), rows);
}

// The sum starts from the modifier, so values 4 and 6 with modifier -1 give "- Values: 4, 6", "-
// Modifier: -1" and "- Total: 9".
Entry RollEntry(std::string_view die, std::span<const int> values, long long modifier) {
  std::string body =
      "- Die: " + std::string(die) + "\n- Rolls: " + std::to_string(values.size()) + "\n- Values:";
  long long total = modifier;
  for (std::size_t i = 0; i < values.size(); ++i) {
    body += (i == 0 ? " " : ", ") + std::to_string(values[i]);
    total += values[i];
  }
  body += "\n";
  if (modifier != 0)
    body += "- Modifier: " + std::string(modifier > 0 ? "+" : "") + std::to_string(modifier) + "\n";
  body += "- Total: " + std::to_string(total) + "\n";
  return {std::string(kRollKind), std::move(body)};
}

Entry TableEntry(std::string_view title, std::string_view table, std::string_view result,
                 std::string_view explanation, std::span<const Entry> sheets) {
  std::string body =
      std::string(title) + ": " + std::string(table) + "\n\n" + std::string(result) + "\n";
  if (!explanation.empty()) {
    const std::string fence = Fence(LongestBacktickRun(explanation));
    body += "\n" + fence + "text\n" + std::string(explanation);
    // The closing fence counts only at the start of a line of its own.
    if (explanation.back() != '\n') body += "\n";
    body += fence + "\n";
  }
  // Just the bodies are added, so the sheets get no headings of their own inside the table's
  // entry.
  for (const Entry& sheet : sheets) body += "\n" + sheet.body;
  return {std::string(kTableKind), std::move(body)};
}

Entry NotationEntry(std::string_view notation, std::string_view comment,
                    std::span<const std::string> explanations,
                    std::span<const std::int64_t> totals) {
  std::string body = "- Notation: " + Code(notation) + "\n";
  if (!comment.empty()) body += "- Comment: " + std::string(comment) + "\n";
  // A single roll has no number; the six results of 6x4d6kh3 are listed as "Roll 1" to "Roll 6",
  // followed by "- Totals:".
  if (explanations.size() == 1) {
    body += "- Roll: " + Code(explanations.front()) + "\n";
  } else {
    for (std::size_t i = 0; i < explanations.size(); ++i) {
      body += "- Roll " + std::to_string(i + 1) + ": " + Code(explanations[i]) + "\n";
    }
  }
  body += totals.size() == 1 ? "- Total:" : "- Totals:";
  for (std::size_t i = 0; i < totals.size(); ++i) {
    body += (i == 0 ? " " : ", ") + std::to_string(totals[i]);
  }
  body += "\n";
  return {std::string(kRollKind), std::move(body)};
}

std::string DieName(int sides) {
  return "d" + std::to_string(sides);
}

std::string RangeName(int low, int high) {
  return "range " + std::to_string(low) + " to " + std::to_string(high);
}

std::string HeadingTime(std::string_view mm_dd_yyyy, double seconds_since_midnight) {
  static constexpr std::string_view kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  // Converting NaN or an out-of-range double to int is undefined, so both are dealt with first:
  // NaN and infinity count as midnight, and 86400 becomes 23:59:59.
  const double whole = std::isfinite(seconds_since_midnight)
                           ? std::clamp(std::floor(seconds_since_midnight), 0.0, 86399.0)
                           : 0.0;
  const int seconds = static_cast<int>(whole);
  char clock[16];
  std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                seconds % 60);

  int month = 0, day = 0, year = 0;
  // The length is tested first, which makes the fixed positions after it valid to read.
  if (mm_dd_yyyy.size() != 10 || mm_dd_yyyy[2] != '-' || mm_dd_yyyy[5] != '-' ||
      !ReadNumber(mm_dd_yyyy.substr(0, 2), month) || !ReadNumber(mm_dd_yyyy.substr(3, 2), day) ||
      !ReadNumber(mm_dd_yyyy.substr(6, 4), year) || month < 1 || month > 12 || day < 1 ||
      day > 31) {
    return std::string(mm_dd_yyyy) + " " + clock;
  }
  // A day past the end of its month (02-31) counts on into the next month.
  namespace chrono = std::chrono;
  // Counting from the first of the month keeps the calendar date valid. For 02-31-1990 the weekday
  // is that of March 3, a Saturday, while the printed date stays 1990-02-31.
  const chrono::sys_days first{chrono::year(year) / chrono::month(static_cast<unsigned>(month)) /
                               chrono::day(1)};
  const chrono::weekday weekday{first + chrono::days(day - 1)};
  char date[16];
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", year, month, day);
  // c_encoding gives 0 for Sunday, which is why kWeekdays begins with "Sun".
  return std::string(kWeekdays[weekday.c_encoding()]) + " " + date + " " + clock;
}

std::string EntryText(const Entry& entry, std::string_view when) {
  std::string heading = "## ";
  if (!when.empty()) heading += std::string(when) + " - ";
  heading += entry.kind;
  if (!entry.name.empty()) heading += " - " + entry.name;
  // The body already ends its last line, so the final line end leaves an empty line before the
  // next entry's heading.
  return heading + "\n\n" + entry.body + "\n";
}

}  // namespace vel::journal
