// The name list file: headings of a race and a list, and one name a line under each.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "names/names.h"

namespace vel::names {
namespace {

// A file may hold this many names; a larger one is not a list a referee wrote.
constexpr std::size_t kMaxFileNames = 20000;
// A text quoted in a message is cut to this many characters.
constexpr std::size_t kMaxQuoted = 32;

// The result is a view into the same text, so that text must outlive it. A line of blanks only
// comes back empty, which lets the parser skip it.
std::string_view TrimBlanks(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

bool SameWord(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal reads b without knowing its end. Only A to Z
  // are folded; other characters must match exactly.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return (x >= 'A' && x <= 'Z' ? x - 'A' + 'a' : x) ==
                  (y >= 'A' && y <= 'Z' ? y - 'A' + 'a' : y);
         });
}

// A text in double quotes as a message shows it: plain ASCII, anything else as "?", cut short.
std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (std::size_t i = 0; i < text.size() && i < kMaxQuoted; ++i) {
    const char c = text[i];
    quoted += c >= ' ' && c <= '~' ? c : '?';
  }
  if (text.size() > kMaxQuoted) quoted += "...";
  return quoted + "\"";
}

// The words of a heading after its "#" signs, split at blanks and tabs.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  while (start < text.size()) {
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
    std::size_t end = start;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
    // Blanks at the end of the text leave start and end both at its size, so no empty word is
    // added.
    if (end > start) words.push_back(text.substr(start, end - start));
    start = end;
  }
  return words;
}

std::optional<ListKind> ParseKind(std::string_view word) {
  if (SameWord(word, "male")) return ListKind::kMale;
  if (SameWord(word, "female")) return ListKind::kFemale;
  // The four words mean the same list, so "# Dwarf clan" and "# Dwarf family" both give kFamily.
  for (const std::string_view family : {"family", "clan", "byname", "surname"}) {
    if (SameWord(word, family)) return ListKind::kFamily;
  }
  return std::nullopt;
}

// Reads a heading into `list`, or says what is wrong with it.
std::string ParseHeading(std::string_view line, NameList& list) {
  // The whole run of signs is skipped, so "## Elf male" reads like "# Elf male". A line of signs
  // only gives npos, which must not reach substr, as that would throw.
  const std::size_t after = line.find_first_not_of('#');
  const std::vector<std::string_view> words =
      Words(after == std::string_view::npos ? "" : line.substr(after));
  if (words.empty()) {
    return "the heading " + Quoted(line) +
           " names no race and no list; write, for instance, \"# Dwarf male\"";
  }
  const std::optional<Race> race = ParseRace(words[0]);
  if (!race) {
    return Quoted(words[0]) +
           " is not a race; the races are Dwarf, Elf, Gnome, Half-Elf, Halfling, Half-Orc and "
           "Human";
  }
  if (words.size() < 2) {
    return "the heading " + Quoted(line) + " names no list; write male, female or family after " +
           std::string(RaceName(*race));
  }
  const std::optional<ListKind> kind = ParseKind(words[1]);
  if (!kind) {
    return Quoted(words[1]) + " is not a list; write male, female or family after " +
           std::string(RaceName(*race));
  }
  list.race = *race;
  list.kind = *kind;
  list.replace = false;
  if (words.size() >= 3) {
    const bool replace = SameWord(words[2], "(replace)");
    const bool option = replace || SameWord(words[2], "(add)");
    if (!option || words.size() > 3) {
      // After a valid option the word at fault is the fourth, otherwise the third: "# Elf male
      // (add) now" quotes "now", and "# Elf male new" quotes "new".
      return Quoted(words[option ? 3 : 2]) +
             " is not understood; a heading may end in (add) or (replace), nothing else";
    }
    list.replace = replace;
  }
  // The empty string means success; the caller keeps the list only then.
  return "";
}

// Says what is wrong with a name line, if anything.
std::string CheckName(std::string_view name) {
  // This test comes first so that the length below counts characters: once the name is known to be
  // ASCII, each is one byte. Blanks inside a name pass, but a tab does not.
  const bool plain =
      std::all_of(name.begin(), name.end(), [](char c) { return c >= ' ' && c <= '~'; });
  if (!plain) {
    return Quoted(name) +
           " holds a character that is not plain printable ASCII (such as an accented letter or "
           "a tab); write names in plain letters";
  }
  if (name.size() > kMaxPartLength) {
    return Quoted(name) + " is longer than " + std::to_string(kMaxPartLength) + " characters";
  }
  const bool letter = std::any_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  });
  if (!letter) return Quoted(name) + " holds no letter";
  return "";
}

// "Dwarf male", "Elf female", "Halfling family".
std::string ListName(Race race, ListKind kind) {
  // The words stand in the order of the ListKind values, since the value is the index.
  constexpr std::array<std::string_view, 3> kKinds = {"male", "female", "family"};
  return std::string(RaceName(race)) + " " + std::string(kKinds[static_cast<std::size_t>(kind)]);
}

// Starts from a fresh file, so the lists read before the problem are dropped and the caller gets
// the line and the message alone.
NameListFile Problem(int line, std::string message) {
  NameListFile file;
  file.problem_line = line;
  file.problem = std::move(message);
  return file;
}

}  // namespace

NameListFile ParseNameList(std::string_view text) {
  // A byte order mark that an editor put first is not part of the first line.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  NameListFile file;
  std::size_t names = 0;
  int number = 0;
  // A heading that replaces a list must bring names to replace it with.
  const auto check_replacing = [&file]() -> std::string {
    // Only the last list can still be waiting for names, so looking at back() is enough. A heading
    // that adds may stay without names.
    if (!file.lists.empty() && file.lists.back().replace && file.lists.back().names.empty()) {
      const NameList& list = file.lists.back();
      return "the heading replaces the built-in " + ListName(list.race, list.kind) +
             " names, but no names follow it";
    }
    return "";
  };
  std::size_t start = 0;
  while (start <= text.size()) {
    // When no line break is left, find returns npos, the largest value, and min turns it into the
    // end of the text.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    // A text that ends in a line break gets one more pass with an empty line: for "a\n" start is
    // 2, the size, and the loop ends here. Without the break, "a" leaves start at 2, past its size
    // of 1, and the loop condition ends it.
    if (end == text.size() && line.empty()) break;
    // The "\r" of a Windows line end goes before the blanks are trimmed. TrimBlanks does not
    // remove it, and left in place it would shield blanks before it and make CheckName refuse the
    // name.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = TrimBlanks(line);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '#') {
      // Must run before the new list is pushed, while back() is still the previous one. The
      // problem is reported at that earlier heading's line, not at the line being read.
      if (std::string problem = check_replacing(); !problem.empty()) {
        return Problem(file.lists.back().line, std::move(problem));
      }
      NameList list;
      list.line = number;
      if (std::string problem = ParseHeading(line, list); !problem.empty()) {
        return Problem(number, std::move(problem));
      }
      file.lists.push_back(std::move(list));
      continue;
    }
    if (file.lists.empty()) {
      return Problem(number, Quoted(line) +
                                 " stands before the first heading; begin the list with a "
                                 "heading such as \"# Dwarf male\"");
    }
    if (std::string problem = CheckName(line); !problem.empty()) {
      return Problem(number, std::move(problem));
    }
    // Counts the names under all headings together: name 20000 is still taken, and name 20001 ends
    // the parse.
    if (++names > kMaxFileNames) {
      return Problem(number,
                     "the file holds more than " + std::to_string(kMaxFileNames) + " names");
    }
    file.lists.back().names.emplace_back(line);
  }
  // The last heading has no later one to set off the check, so it is made once more at the end of
  // the text.
  if (std::string problem = check_replacing(); !problem.empty()) {
    return Problem(file.lists.back().line, std::move(problem));
  }
  return file;
}

std::string DescribeProblem(const NameListFile& file, std::string_view file_name) {
  if (file.Ok()) return "";
  return std::string(file_name) + ", line " + std::to_string(file.problem_line) + ": " +
         file.problem;
}

UserNames NamesFromFile(std::string_view file_name, const std::optional<std::string>& text) {
  if (!text) {
    return {NameGenerator(), std::string(file_name) + " could not be read"};
  }
  const NameListFile file = ParseNameList(*text);
  // After a problem the file holds no lists, so the generator is built from none of the referee's
  // names, even those that stood before the faulty line.
  return {NameGenerator(file), DescribeProblem(file, file_name)};
}

}  // namespace vel::names
