#pragma once
// Percentile rows that carry a value other than one text (a real, a number), for the range-table
// routines of dice/range_table.h.

namespace vel::dragons {

// A row with a single-precision value (a factor, a base score).
struct RealRow {
  int low;
  int high;
  float value;
};

// A row with a whole number (limbs, digits).
struct CountRow {
  int low;
  int high;
  int value;
};

}  // namespace vel::dragons
