#pragma once
// Names one after another in one text, with where each ends: the form the lists and their
// Markov variants are kept in, built in or made from the referee's lists.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vel::names {

struct NameTable {
  std::string_view text;
  std::span<const std::uint32_t> ends;  // the end of each name in `text`

  std::size_t Size() const { return ends.size(); }
  std::string_view operator[](std::size_t i) const {
    const std::uint32_t begin = i == 0 ? 0 : ends[i - 1];
    return text.substr(begin, ends[i] - begin);
  }
};

// A table that keeps its own text.
struct OwnedTable {
  std::string text;
  std::vector<std::uint32_t> ends;

  void Add(std::string_view name) {
    text.append(name);
    ends.push_back(static_cast<std::uint32_t>(text.size()));
  }
  std::size_t Size() const { return ends.size(); }
  NameTable View() const { return {text, ends}; }
};

}  // namespace vel::names
