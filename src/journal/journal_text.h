#pragma once
// The journal's text of each result, the same for the journal file, the clipboard and velgen's
// Markdown: UTF-8 Markdown, made from the code page 437 texts the program shows. Pure text; no
// file, screen or clock.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dragons/dragon_record.h"
#include "npc/npc_record.h"

namespace vel::journal {

// The kinds of result, as the headings name them.
inline constexpr std::string_view kItemKind = "Magic item";
inline constexpr std::string_view kNpcKind = "NPC";
inline constexpr std::string_view kDragonKind = "Dragon";
inline constexpr std::string_view kRollKind = "Dice roll";
inline constexpr std::string_view kTableKind = "Table";

// One result: its kind and its text (ends with a line end). The text is what C copies. A named
// result (an NPC with a name) has its name in the heading too.
struct Entry {
  std::string kind;
  std::string body;
  std::string name = {};
};

// "Swords: Longsword +1" - the category, then the item as one line.
Entry ItemEntry(std::string_view category, std::string_view text_cp437);

// A sheet: the summary line, an empty line, then the rows in a fenced block, box characters as
// UTF-8.
Entry SheetEntry(std::string_view kind, std::string_view summary,
                 std::span<const std::string> rows_cp437);

// An NPC: its summary and `rows`, the sheet's 25 rows (as the screen shows them in the program,
// as the printout has them in velgen). An NPC with a name is named in the heading, and its
// summary begins with the name: "Thora Ironfist, Fighter, Dwarf, level 3, Lawful Good".
Entry NpcEntry(const npc::NpcRecord& record, std::span<const std::string> rows_cp437);
// A dragon: its summary and the sheet's 25 rows with the box-drawing frame, as on the screen.
Entry DragonEntry(const dragons::DragonRecord& record);

// A list of rolls of one die ("d20", "range 3 to 18"): the die, the count, every value and the
// total; a modifier other than 0 is listed and counted in the total.
Entry RollEntry(std::string_view die, std::span<const int> values, long long modifier = 0);

// A result of a table file: "Title: Table" (the file's title and the table's name), an empty
// line and the result, all UTF-8; its explanation, when there is one, in a fenced block; then the
// entry text of each NPC and dragon the result made (its summary and whole sheet).
Entry TableEntry(std::string_view title, std::string_view table, std::string_view result,
                 std::string_view explanation, std::span<const Entry> sheets);

// A roll of dice notation, UTF-8: the notation in code, its comment, then for one result its
// explanation and total, for a repeat (6x4d6kh3) each result's explanation and every total.
//   - Notation: `4d6kh3`
//   - Roll: `4d6kh3: [6, 5, (2), 4] = 15`
//   - Total: 15
Entry NotationEntry(std::string_view notation, std::string_view comment,
                    std::span<const std::string> explanations,
                    std::span<const std::int64_t> totals);

// The name of a die of `sides` sides ("d20") and of a range ("range 3 to 18").
std::string DieName(int sides);
std::string RangeName(int low, int high);

// "Fri 1990-01-05 12:00:00" from the date as MM-DD-YYYY and the seconds since midnight. A date
// that is not in that form is used as it stands.
std::string HeadingTime(std::string_view mm_dd_yyyy, double seconds_since_midnight);

// An entry as the journal file holds it: "## <when> - <kind>", or "## <when> - <kind> - <name>"
// for a named result, an empty line, the text and an empty line. Without `when` the heading
// names the kind (and the name) alone (velgen's Markdown, which stays the same for the same
// seed).
std::string EntryText(const Entry& entry, std::string_view when = {});

}  // namespace vel::journal
