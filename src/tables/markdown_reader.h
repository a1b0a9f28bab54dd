#pragma once
// Reads the Markdown of a table file: "# Title", a "## Name" heading per table, `Roll:` and
// `Draw:` lines under it, then its rows as a pipe table or a list. cmark-gfm (with its table
// extension) gives the blocks and their lines; the cells and items are read from the file's own
// text, so every message has the exact column.

#include <cstdint>
#include <string_view>
#include <vector>

#include "tables/table_file.h"

namespace vel::tables {

// A table's die may give at most this many different totals.
inline constexpr std::size_t kMaxDieTotals = 100000;
// A weight is a whole number from 1 to this.
inline constexpr std::int64_t kMaxWeight = 1000000;

// Reads the first cell of a die table's row: "7", "3-5", "01-04", "9–11" (an en or em dash),
// "00" for 100 (all zeros are the top of a die of ten, a hundred, a thousand faces).
enum class RangeReading { kRange, kNoRange, kTooLarge };
RangeReading ReadRollRange(std::string_view text, std::int64_t& low, std::int64_t& high);

// Reads `text` (UTF-8) into the tables of `file`, whose `shown` name the messages carry. Each
// fault becomes a message and makes its table unusable; the other tables stay as they are.
void ReadTableFile(std::string_view text, TableFile& file, std::vector<Message>& messages);

}  // namespace vel::tables
