#pragma once
// The box-drawing characters and blocks of code page 437 as lines and areas that fill their
// character cells, so neighbouring cells join without a gap.

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace vel::paper {

// Line art is laid out on a grid of tenths of a point, so neighbouring pieces meet exactly and
// can be joined into longer ones.
struct Rect {
  int x, y, width, height;
};
inline constexpr int kUnitsPerPoint = 10;

// The arms of a box-drawing character, each 0 (none), 1 (single line) or 2 (double line).
struct Arms {
  std::uint8_t up = 0, down = 0, left = 0, right = 0;
};

// The arms of `code`, or all zero when it is no box-drawing character.
Arms BoxArms(std::uint8_t code);

// True for the box-drawing characters (179..218) and the blocks (219..223).
bool IsLineArt(std::uint8_t code);

// Appends the areas that draw `code` in the cell whose top left corner is (x, y), of the given
// size (even numbers); nothing for a code that is not line art.
void AddLineArt(std::uint8_t code, int x, int y, int width, int height, std::vector<Rect>& out);

// Joins areas that continue each other along a row or a column into one, so a frame line is
// a few long areas instead of one per cell; the union of the areas stays the same. The areas of
// one page are added cell by cell, in reading order.
class LineArtJoiner {
 public:
  void Clear();
  // The areas of one cell (as AddLineArt makes them).
  void Add(const std::vector<Rect>& cell);
  // Ends a line of cells: areas of the next line no longer join along the row.
  void EndLine() { row_runs_.clear(); }
  // The joined areas of the page.
  const std::vector<Rect>& Joined();

 private:
  struct Track {
    int y, height;
    std::size_t run;  // the track's last run in rows_
  };
  std::vector<Rect> rows_;       // joined along the rows
  std::vector<Track> row_runs_;  // this line's tracks
  std::vector<Rect> joined_;
  std::unordered_map<std::uint64_t, std::size_t> columns_;  // last area of each column
};

}  // namespace vel::paper
