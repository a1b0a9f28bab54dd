#include <algorithm>
#include <array>
#include <cctype>

#include "paper/paper.h"
#include "printout/printer_definition.h"

namespace vel::paper {
namespace {

enum class Code { kReset, kBoldOn, kBoldOff, kNlqOn, kNlqOff };

struct CodeString {
  std::string_view bytes;
  Code code;
};

// The definition's non-empty code strings, longest first, so a code that begins another is
// only taken when the longer one does not match.
std::vector<CodeString> CodeStrings(const PrinterCodes& codes) {
  std::vector<CodeString> list;
  const std::array<CodeString, 5> all = {{{codes.Reset, Code::kReset},
                                          {codes.BoldOn, Code::kBoldOn},
                                          {codes.BoldOff, Code::kBoldOff},
                                          {codes.NlqOn, Code::kNlqOn},
                                          {codes.NlqOff, Code::kNlqOff}}};
  for (const CodeString& c : all) {
    if (!c.bytes.empty()) list.push_back(c);
  }
  std::stable_sort(list.begin(), list.end(), [](const CodeString& a, const CodeString& b) {
    return a.bytes.size() > b.bytes.size();
  });
  return list;
}

class Typesetter {
 public:
  explicit Typesetter(Layout& layout) : layout_(layout) {}

  void Apply(Code code) {
    switch (code) {
      case Code::kReset:
        bold_ = false;
        nlq_ = false;
        break;
      case Code::kBoldOn:
        bold_ = true;
        break;
      case Code::kBoldOff:
        bold_ = false;
        break;
      case Code::kNlqOn:
        nlq_ = true;
        break;
      case Code::kNlqOff:
        nlq_ = false;
        break;
    }
  }

  void Byte(std::uint8_t byte) {
    switch (byte) {
      case '\r':
        column_ = 0;
        return;
      case '\n':
        column_ = 0;
        NextLine();
        return;
      case '\f':
        column_ = 0;
        FormFeed();
        return;
      default:
        break;
    }
    if (byte < 32) return;
    if (column_ == kColumns) {
      // The line is full: the printer goes on at the start of the next one.
      column_ = 0;
      NextLine();
    }
    if (byte != ' ' && byte != 255 && Room()) {
      CurrentPage().marks.push_back(Mark{static_cast<std::uint8_t>(line_),
                                         static_cast<std::uint8_t>(column_), byte, bold_, nlq_});
    }
    ++column_;
  }

  // Pages that were printed on or passed by a form feed; the page in progress only when it
  // holds something.
  void Finish() {
    while (!layout_.pages.empty() && static_cast<int>(layout_.pages.size()) > passed_ &&
           layout_.pages.back().marks.empty()) {
      layout_.pages.pop_back();
    }
  }

  bool Full() const { return layout_.truncated; }

 private:
  Page& CurrentPage() {
    while (static_cast<int>(layout_.pages.size()) <= page_) layout_.pages.emplace_back();
    return layout_.pages[static_cast<std::size_t>(page_)];
  }

  void NextLine() {
    if (++line_ == kLinesPerPage) NewPage();
  }

  void FormFeed() {
    // The page passed by a form feed is kept even when nothing was printed on it.
    if (Room()) {
      CurrentPage();
      passed_ = page_ + 1;
    }
    NewPage();
  }

  void NewPage() {
    line_ = 0;
    ++page_;
  }

  // Whether the current page may still be printed on; past the last page the layout is cut
  // off. Only blank lines may go beyond it without cutting anything.
  bool Room() {
    if (page_ < kMaxPages) return true;
    layout_.truncated = true;
    return false;
  }

  Layout& layout_;
  int page_ = 0;
  int line_ = 0;
  int column_ = 0;
  int passed_ = 0;  // pages a form feed has gone past
  bool bold_ = false;
  bool nlq_ = false;
};

}  // namespace

PrinterCodes CodesOf(const printout::PrinterDefinition& d) {
  return {d.ResetCodes, d.BoldOnCodes, d.BoldOffCodes,
          d.NlqOnCodes, d.NlqOffCodes, d.ExtendedChars};
}

PaperSize PaperOf(const printout::PrinterDefinition& d) {
  return d.Paper == "LETTER" ? PaperSize::kLetter : PaperSize::kA4;
}

std::optional<PaperSize> ParsePaperSize(std::string_view name) {
  std::string lower;
  for (char c : name)
    lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  if (lower == "a4") return PaperSize::kA4;
  if (lower == "letter") return PaperSize::kLetter;
  return std::nullopt;
}

Layout LayOut(std::string_view stream, const PrinterCodes& codes) {
  Layout layout;
  const std::vector<CodeString> strings = CodeStrings(codes);
  // The bytes a code string begins with; any other byte is looked at alone.
  std::array<bool, 256> starts{};
  for (const CodeString& c : strings) starts[static_cast<std::uint8_t>(c.bytes.front())] = true;
  Typesetter setter(layout);
  std::size_t at = 0;
  while (at < stream.size() && !setter.Full()) {
    bool matched = false;
    if (!starts[static_cast<std::uint8_t>(stream[at])]) {
      setter.Byte(static_cast<std::uint8_t>(stream[at]));
      ++at;
      continue;
    }
    for (const CodeString& c : strings) {
      if (stream.compare(at, c.bytes.size(), c.bytes) == 0) {
        setter.Apply(c.code);
        at += c.bytes.size();
        matched = true;
        break;
      }
    }
    if (matched) continue;
    setter.Byte(static_cast<std::uint8_t>(stream[at]));
    ++at;
  }
  setter.Finish();
  return layout;
}

}  // namespace vel::paper
