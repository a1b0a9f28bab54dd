#include "paper/line_art.h"

#include <algorithm>
#include <array>

namespace vel::paper {
namespace {

// clang-format off
// Codes 179..218: up, down, left, right.
constexpr std::array<Arms, 40> kBoxArms = {{
    {1, 1, 0, 0},  // 179 │
    {1, 1, 1, 0},  // 180 ┤
    {1, 1, 2, 0},  // 181 ╡
    {2, 2, 1, 0},  // 182 ╢
    {0, 2, 1, 0},  // 183 ╖
    {0, 1, 2, 0},  // 184 ╕
    {2, 2, 2, 0},  // 185 ╣
    {2, 2, 0, 0},  // 186 ║
    {0, 2, 2, 0},  // 187 ╗
    {2, 0, 2, 0},  // 188 ╝
    {2, 0, 1, 0},  // 189 ╜
    {1, 0, 2, 0},  // 190 ╛
    {0, 1, 1, 0},  // 191 ┐
    {1, 0, 0, 1},  // 192 └
    {1, 0, 1, 1},  // 193 ┴
    {0, 1, 1, 1},  // 194 ┬
    {1, 1, 0, 1},  // 195 ├
    {0, 0, 1, 1},  // 196 ─
    {1, 1, 1, 1},  // 197 ┼
    {1, 1, 0, 2},  // 198 ╞
    {2, 2, 0, 1},  // 199 ╟
    {2, 0, 0, 2},  // 200 ╚
    {0, 2, 0, 2},  // 201 ╔
    {2, 0, 2, 2},  // 202 ╩
    {0, 2, 2, 2},  // 203 ╦
    {2, 2, 0, 2},  // 204 ╠
    {0, 0, 2, 2},  // 205 ═
    {2, 2, 2, 2},  // 206 ╬
    {1, 0, 2, 2},  // 207 ╧
    {2, 0, 1, 1},  // 208 ╨
    {0, 1, 2, 2},  // 209 ╤
    {0, 2, 1, 1},  // 210 ╥
    {2, 0, 0, 1},  // 211 ╙
    {1, 0, 0, 2},  // 212 ╘
    {0, 1, 0, 2},  // 213 ╒
    {0, 2, 0, 1},  // 214 ╓
    {2, 2, 1, 1},  // 215 ╫
    {1, 1, 2, 2},  // 216 ╪
    {1, 0, 1, 0},  // 217 ┘
    {0, 1, 0, 1},  // 218 ┌
}};
// clang-format on

// Line thickness and the distance of each line of a double line from the cell's middle, in
// grid units (a cell is 72 units wide).
constexpr int kThickness = 8;
constexpr int kDoubleOffset = 13;

// How far an arm reaches from the cell's edge towards and past its middle `middle`. `g` is the
// distance of a double line from the middle and `h` half the thickness.
struct Reach {
  int middle, g, h;

  // A single line: it meets the opposite arm in the middle, stops at the near line of a
  // double line that crosses its path on both sides, reaches the far line of a double line
  // that turns away on one side only, and covers a single line across its path.
  int Single(int opposite, int side_a, int side_b) const {
    if (opposite) return middle;
    if (side_a == 2 && side_b == 2) return middle - g + h;
    if (side_a == 2 || side_b == 2) return middle + g + h;
    if (side_a || side_b) return middle + h;
    return middle;
  }
  // One line of a double arm, on the side where the crossing arm `same_side` lies: it stops at
  // that arm's near line when it is double, goes on into the opposite arm, meets a single line,
  // or turns the corner to the far line of a crossing arm on the other side.
  int Double(int same_side, int other_side, int opposite) const {
    if (same_side == 2) return middle - g + h;
    if (opposite) return middle;
    if (same_side == 1) return middle + h;
    if (other_side == 2) return middle + g + h;
    if (other_side == 1) return middle + h;
    return middle;
  }
};

}  // namespace

Arms BoxArms(std::uint8_t code) {
  if (code < 179 || code > 218) return {};
  return kBoxArms[static_cast<std::size_t>(code - 179)];
}

bool IsLineArt(std::uint8_t code) {
  return code >= 179 && code <= 223;
}

void AddLineArt(std::uint8_t code, int x, int y, int width, int height, std::vector<Rect>& out) {
  switch (code) {
    case 219:  // full block
      out.push_back({x, y, width, height});
      return;
    case 220:  // lower half
      out.push_back({x, y + height / 2, width, height / 2});
      return;
    case 221:  // left half
      out.push_back({x, y, width / 2, height});
      return;
    case 222:  // right half
      out.push_back({x + width / 2, y, width / 2, height});
      return;
    case 223:  // upper half
      out.push_back({x, y, width, height / 2});
      return;
    default:
      break;
  }
  const Arms a = BoxArms(code);
  const int t = kThickness, h = t / 2, g = kDoubleOffset;
  const int cx = x + width / 2, cy = y + height / 2;
  const Reach across{width / 2, g, h}, down{height / 2, g, h};

  // Left and right arms run along the row; the up and down arms cross their path.
  auto horizontal = [&](int weight, int opposite, bool from_left) {
    auto add = [&](int centre_y, int reach) {
      out.push_back({from_left ? x : x + width - reach, centre_y - h, reach, t});
    };
    if (weight == 1) add(cy, across.Single(opposite, a.up, a.down));
    if (weight == 2) {
      add(cy - g, across.Double(a.up, a.down, opposite));
      add(cy + g, across.Double(a.down, a.up, opposite));
    }
  };
  auto vertical = [&](int weight, int opposite, bool from_top) {
    auto add = [&](int centre_x, int reach) {
      out.push_back({centre_x - h, from_top ? y : y + height - reach, t, reach});
    };
    if (weight == 1) add(cx, down.Single(opposite, a.left, a.right));
    if (weight == 2) {
      add(cx - g, down.Double(a.left, a.right, opposite));
      add(cx + g, down.Double(a.right, a.left, opposite));
    }
  };
  horizontal(a.left, a.right, true);
  horizontal(a.right, a.left, false);
  vertical(a.up, a.down, true);
  vertical(a.down, a.up, false);
}

void LineArtJoiner::Clear() {
  rows_.clear();
  row_runs_.clear();
  joined_.clear();
}

void LineArtJoiner::Add(const std::vector<Rect>& cell) {
  // The areas of a line come from left to right along each track (a top edge and a height), so
  // an area can only continue the last run of its track. A line has few tracks.
  for (const Rect& r : cell) {
    Track* track = nullptr;
    for (Track& t : row_runs_) {
      if (t.y == r.y && t.height == r.height) {
        track = &t;
        break;
      }
    }
    if (track != nullptr) {
      Rect& run = rows_[track->run];
      if (r.x <= run.x + run.width && r.x + r.width >= run.x) {
        const int right = std::max(run.x + run.width, r.x + r.width);
        run.x = std::min(run.x, r.x);
        run.width = right - run.x;
        continue;
      }
      track->run = rows_.size();
    } else {
      row_runs_.push_back({r.y, r.height, rows_.size()});
    }
    rows_.push_back(r);
  }
}

const std::vector<Rect>& LineArtJoiner::Joined() {
  // Down the columns: areas of the same left edge and width that touch, line after line. The
  // areas come in line order, so each one can only continue the last one of its column.
  joined_.clear();
  columns_.clear();
  for (const Rect& r : rows_) {
    const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(r.x)) << 32) |
                              static_cast<std::uint32_t>(r.width);
    const auto [at, fresh] = columns_.try_emplace(key, joined_.size());
    if (!fresh) {
      Rect& run = joined_[at->second];
      if (r.y <= run.y + run.height && r.y >= run.y) {
        run.height = std::max(run.y + run.height, r.y + r.height) - run.y;
        continue;
      }
      at->second = joined_.size();
    }
    joined_.push_back(r);
  }
  return joined_;
}

}  // namespace vel::paper
