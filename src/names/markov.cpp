#include "names/markov.h"

#include <algorithm>

namespace vel::names {
namespace {

constexpr std::uint32_t Bit(char small_letter) {
  return std::uint32_t{1} << (small_letter - 'a');
}

constexpr std::uint32_t Letters(std::string_view letters) {
  std::uint32_t mask = 0;
  for (const char c : letters) {
    if (c >= 'a' && c <= 'z') mask |= Bit(c);
  }
  return mask;
}

constexpr std::uint32_t kVowels = Letters("aeiouy");

constexpr char Small(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// A state is its three symbols as a number below 27^3: 0 before the first letter, 1 to 26 for
// "a" to "z". A step to symbol 0 ends the name.
constexpr std::uint32_t kSymbols = 27;
constexpr std::uint32_t kKeys = kSymbols * kSymbols * kSymbols;

}  // namespace

CompiledRules::CompiledRules(const LetterRules& rules)
    : banned_letters(Letters(rules.banned_letters)),
      banned_ends(Letters(rules.banned_ends)),
      max_vowels(rules.max_vowels),
      max_consonants(rules.max_consonants) {
  for (std::size_t i = 0; i + 1 < rules.banned_pairs.size(); ++i) {
    const char first = rules.banned_pairs[i];
    const char second = rules.banned_pairs[i + 1];
    if (first >= 'a' && first <= 'z' && second >= 'a' && second <= 'z') {
      banned_after[static_cast<std::size_t>(first - 'a')] |= Bit(second);
    }
  }
  if (rules.q_needs_u) {
    banned_after['q' - 'a'] |= ~Bit('u') & ((std::uint32_t{1} << 26) - 1);
    banned_ends |= Bit('q');
  }
}

bool RuleCursor::Add(char letter) {
  const CompiledRules& rules = *rules_;
  const std::uint32_t bit = Bit(letter);
  if (rules.banned_letters & bit) return false;
  if (length_ > 0) {
    if (rules.banned_after[static_cast<std::size_t>(last_ - 'a')] & bit) return false;
    if (letter == last_ && (length_ == 1 || letter == before_last_)) return false;
  }
  // The "u" of "qu" is heard as a consonant.
  if ((kVowels & bit) && !(letter == 'u' && last_ == 'q')) {
    any_vowel_ = true;
    consonants_ = 0;
    if (++vowels_ > rules.max_vowels) return false;
  } else {
    vowels_ = 0;
    if (++consonants_ > rules.max_consonants) return false;
  }
  before_last_ = last_;
  last_ = letter;
  ++length_;
  return true;
}

bool RuleCursor::End() const {
  return any_vowel_ && (rules_->banned_ends & Bit(last_)) == 0;
}

bool KeepsRules(std::string_view name, const CompiledRules& rules) {
  RuleCursor cursor(rules);
  for (const char c : name) {
    const char small = Small(c);
    if (small < 'a' || small > 'z' || !cursor.Add(small)) return false;
  }
  return cursor.End();
}

MarkovChain::MarkovChain(std::span<const std::string_view> names) {
  // Every step of every name as one number, state * 27 + symbol; sorted, equal numbers are
  // counted together and each state's steps stand side by side.
  std::vector<std::uint32_t> codes;
  for (const std::string_view name : names) {
    const bool letters = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
      const char small = Small(c);
      return small >= 'a' && small <= 'z';
    });
    if (!letters) continue;
    std::uint32_t key = 0;
    for (const char c : name) {
      const std::uint32_t symbol = static_cast<std::uint32_t>(Small(c) - 'a') + 1;
      codes.push_back(key * kSymbols + symbol);
      key = key % (kSymbols * kSymbols) * kSymbols + symbol;
    }
    codes.push_back(key * kSymbols);
  }
  if (codes.empty()) return;
  std::sort(codes.begin(), codes.end());

  // The states in the order of their keys (the start, key 0, first), each with its picks in the
  // order of their symbols.
  std::vector<std::uint32_t> keys;
  std::vector<std::uint16_t> state_of(kKeys, 0);
  picks_.reserve(codes.size());
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const std::uint32_t key = codes[i] / kSymbols;
    const std::uint32_t symbol = codes[i] % kSymbols;
    if (keys.empty() || keys.back() != key) {
      state_of[key] = static_cast<std::uint16_t>(states_.size());
      states_.push_back(
          {.first = static_cast<std::uint32_t>(picks_.size()), .total = 0, .one_way = true});
      keys.push_back(key);
    }
    State& state = states_.back();
    if (state.total > 0 && codes[i] != codes[i - 1]) state.one_way = false;
    ++state.total;
    picks_.push_back({0, symbol == 0 ? '\0' : static_cast<char>('a' + symbol - 1)});
  }
  // A letter leads to the state of the last three symbols. That state has picks of its own: the
  // name that made the step went on from there or ended.
  for (std::size_t s = 0; s < states_.size(); ++s) {
    const State& state = states_[s];
    for (std::uint32_t i = state.first; i < state.first + state.total; ++i) {
      Pick& pick = picks_[i];
      if (pick.letter == 0) continue;
      const std::uint32_t symbol = static_cast<std::uint32_t>(pick.letter - 'a') + 1;
      pick.next = state_of[keys[s] % (kSymbols * kSymbols) * kSymbols + symbol];
    }
  }
}

std::size_t MarkovChain::Walk(dice::Random& random, const VariantTests& tests,
                              const WordFilter& filter, char* out) const {
  if (states_.empty()) return 0;
  RuleCursor cursor(tests.letters);
  std::uint16_t words = WordFilter::kStart;
  std::uint64_t hash = kHashStart;
  std::size_t length = 0;
  std::uint16_t at = 0;
  for (;;) {
    const State& state = states_[at];
    const Pick pick =
        picks_[state.first + (state.one_way ? 0
                                            : static_cast<std::uint32_t>(
                                                  random.RollDie(static_cast<int>(state.total))) -
                                                  1)];
    if (pick.letter == 0) break;
    if (length == tests.longest || !cursor.Add(pick.letter)) return 0;
    words = filter.Step(words, pick.letter);
    if (filter.Hit(words)) return 0;
    hash = HashStep(hash, pick.letter);
    out[length++] = pick.letter;
    at = pick.next;
  }
  if (length < tests.shortest || !cursor.End()) return 0;
  if (std::binary_search(tests.excluded.begin(), tests.excluded.end(), hash)) return 0;
  out[0] = static_cast<char>(out[0] - 'a' + 'A');
  return length;
}

}  // namespace vel::names
