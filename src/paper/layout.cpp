#include <algorithm>
#include <array>
#include <cctype>

#include "paper/paper.h"
#include "platform/signals.h"
#include "printout/printer_definition.h"
#include "printout/shapes.h"

namespace vel::paper {
namespace {

using printout::PrintoutShape;

enum class Code { kReset, kBoldOn, kBoldOff, kNlqOn, kNlqOff };

struct CodeString {
  std::string bytes;
  Code code;
};

// Bytes read between two looks for an end signal: a few milliseconds of work at most.
constexpr int kBytesBetweenLooks = 1 << 16;

// The definition's code strings a printer can take, longest first, so a code that begins another
// is only taken when the longer one does not match.
std::vector<CodeString> CodeStrings(const PrinterCodes& codes) {
  std::vector<CodeString> list;
  const std::array<CodeString, 5> all = {{{codes.Reset, Code::kReset},
                                          {codes.BoldOn, Code::kBoldOn},
                                          {codes.BoldOff, Code::kBoldOff},
                                          {codes.NlqOn, Code::kNlqOn},
                                          {codes.NlqOff, Code::kNlqOff}}};
  for (const CodeString& c : all) {
    if (!c.bytes.empty() && c.bytes.size() <= printout::kMaxCodeBytes) list.push_back(c);
  }
  std::stable_sort(list.begin(), list.end(), [](const CodeString& a, const CodeString& b) {
    return a.bytes.size() > b.bytes.size();
  });
  return list;
}

// The code strings with a table of the bytes they begin with; any other byte is looked at alone.
struct CodeTable {
  explicit CodeTable(const PrinterCodes& codes) : strings(CodeStrings(codes)) {
    for (const CodeString& c : strings) starts[static_cast<std::uint8_t>(c.bytes.front())] = true;
  }
  enum class Match { kNone, kCode, kCutOff };
  // Whether a code string begins `rest`; kCutOff when, before any string matches whole, `rest`
  // ends inside the beginning of one that the bytes after it (unless `at_end`) may complete.
  Match At(std::string_view rest, bool at_end, const CodeString*& found) const {
    if (!starts[static_cast<std::uint8_t>(rest.front())]) return Match::kNone;
    for (const CodeString& c : strings) {
      if (rest.size() < c.bytes.size()) {
        if (!at_end && std::string_view(c.bytes).substr(0, rest.size()) == rest)
          return Match::kCutOff;
      } else if (rest.substr(0, c.bytes.size()) == c.bytes) {
        found = &c;
        return Match::kCode;
      }
    }
    return Match::kNone;
  }
  std::vector<CodeString> strings;
  std::array<bool, 256> starts{};
};

// How a line ended.
enum class Advance { kNone, kLine, kPage };

struct PrintedLine {
  PageLine cells{};
  bool ink = false;
  Advance advance = Advance::kNone;
};

// The characters of a line as printed, trailing blanks left out.
std::string TextOf(const PageLine& cells) {
  std::string text(kColumns, ' ');
  std::size_t end = 0;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (cells[i].code == 0) continue;
    text[i] = static_cast<char>(cells[i].code);
    end = i + 1;
  }
  text.resize(end);
  return text;
}

}  // namespace

struct Typesetter::State {
  explicit State(const PrinterCodes& codes) : table(codes) {}

  // Reads `data`; unless `at_end`, stops before bytes that may begin a code string the next
  // part completes. Returns how many bytes were read, or nothing when an end signal came.
  std::optional<std::size_t> Consume(std::string_view data, bool at_end) {
    std::size_t at = 0;
    int look = kBytesBetweenLooks;
    while (at < data.size() && !truncated) {
      if (--look == 0) {
        if (platform::PendingEndSignal() != 0) return std::nullopt;
        look = kBytesBetweenLooks;
      }
      const CodeString* code = nullptr;
      switch (table.At(data.substr(at), at_end, code)) {
        case CodeTable::Match::kCode:
          Apply(code->code);
          at += code->bytes.size();
          continue;
        case CodeTable::Match::kCutOff:
          return at;
        case CodeTable::Match::kNone:
          break;
      }
      Byte(static_cast<std::uint8_t>(data[at]));
      ++at;
    }
    return data.size();
  }

  void Apply(Code code) {
    switch (code) {
      case Code::kReset:
        bold = false;
        nlq = false;
        break;
      case Code::kBoldOn:
        bold = true;
        break;
      case Code::kBoldOff:
        bold = false;
        break;
      case Code::kNlqOn:
        nlq = true;
        break;
      case Code::kNlqOff:
        nlq = false;
        break;
    }
  }

  void Byte(std::uint8_t byte) {
    switch (byte) {
      case '\r':
        column = 0;
        return;
      case '\n':
        column = 0;
        EndLine(Advance::kLine);
        return;
      case '\f':
        column = 0;
        EndLine(Advance::kPage);
        return;
      default:
        break;
    }
    if (byte < 32) return;
    if (column == kColumns) {
      // The line is full: the printer goes on at the start of the next one.
      column = 0;
      EndLine(Advance::kLine);
    }
    if (byte != ' ' && byte != 255) {
      line.cells[static_cast<std::size_t>(column)] = Cell{byte, bold, nlq};
      line.ink = true;
    }
    ++column;
  }

  void EndLine(Advance advance) {
    line.advance = advance;
    Take(line);
    line = PrintedLine{};
  }

  // A whole line: placed at once, or gathered with the printout it belongs to until that ends.
  void Take(const PrintedLine& printed) {
    const std::optional<PrintoutShape> begins =
        printed.ink ? printout::PrintoutBeginningWith(TextOf(printed.cells)) : std::nullopt;
    if (begins) {
      PlacePrintout();
      shape = begins;
    } else if (!shape) {
      Place(printed);
      return;
    }
    gathered.push_back(printed);
    using End = PrintoutShape::End;
    const bool ends =
        printed.advance == Advance::kPage ||
        (shape->end == End::kAfterLines && static_cast<int>(gathered.size()) >= shape->lines) ||
        (shape->end == End::kAtEmptyLine && !printed.ink) ||
        // Taller than a page, it cannot be kept on one.
        static_cast<int>(gathered.size()) > kLinesPerPage;
    if (ends) PlacePrintout();
  }

  // The printout gathered so far, on the rest of the page when it fits there, else at the top
  // of the next page; a record sheet at the top of a page.
  void PlacePrintout() {
    if (!shape) return;
    int height = 0;
    for (std::size_t i = 0; i < gathered.size(); ++i) {
      if (gathered[i].ink) height = static_cast<int>(i) + 1;
    }
    if (shape->starts_page || row + height > kLinesPerPage) {
      // A page with nothing printed on it yet is as good as a new one.
      if (page_ink) NewPage();
      row = 0;
    }
    for (const PrintedLine& printed : gathered) Place(printed);
    gathered.clear();
    shape.reset();
  }

  void Place(const PrintedLine& printed) {
    if (truncated) return;
    if (printed.ink) {
      if (page_number >= kMaxPages) {
        truncated = true;
        return;
      }
      PageLine& cells = page.lines[static_cast<std::size_t>(row)];
      for (std::size_t i = 0; i < cells.size(); ++i) {
        if (printed.cells[i].code != 0) cells[i] = printed.cells[i];
      }
      page_ink = true;
    }
    switch (printed.advance) {
      case Advance::kNone:
        break;
      case Advance::kLine:
        if (++row == kLinesPerPage) NewPage();
        break;
      case Advance::kPage:
        // The page passed by a form feed is kept even when nothing was printed on it.
        if (page_number >= kMaxPages) {
          truncated = true;
          return;
        }
        page_fed = true;
        NewPage();
        break;
    }
  }

  void NewPage() {
    if (page_ink || page_fed) {
      finished.insert(finished.end(), static_cast<std::size_t>(blank_pages), Page{});
      blank_pages = 0;
      finished.push_back(page);
    } else {
      // Kept only when something is printed on a later page or a form feed passes one.
      ++blank_pages;
    }
    page = Page{};
    page_ink = page_fed = false;
    row = 0;
    ++page_number;
  }

  CodeTable table;
  std::string tail;  // the last part's end, when it may begin a code string
  bool bold = false, nlq = false;
  // The line being printed.
  PrintedLine line;
  int column = 0;
  // The printout being gathered, and its shape.
  std::vector<PrintedLine> gathered;
  std::optional<PrintoutShape> shape;
  // The page being printed on: its number from 0, the line the next one goes on, and the blank
  // pages before it that are not yet known to stay.
  Page page;
  bool page_ink = false, page_fed = false;
  int row = 0;
  int page_number = 0;
  int blank_pages = 0;
  std::vector<Page> finished;
  bool truncated = false;
};

Typesetter::Typesetter(const PrinterCodes& codes) : state_(std::make_unique<State>(codes)) {}
Typesetter::~Typesetter() = default;
Typesetter::Typesetter(const Typesetter& other) : state_(std::make_unique<State>(*other.state_)) {}
Typesetter& Typesetter::operator=(const Typesetter& other) {
  *state_ = *other.state_;
  return *this;
}

bool Typesetter::Read(std::string_view part) {
  State& s = *state_;
  std::string joined;
  if (!s.tail.empty()) {
    joined = s.tail;
    joined += part;
    part = joined;
  }
  const std::optional<std::size_t> read = s.Consume(part, false);
  if (!read) return false;
  s.tail = std::string(part.substr(*read));
  return true;
}

std::vector<Page> Typesetter::TakeFinishedPages() {
  std::vector<Page> pages;
  pages.swap(state_->finished);
  return pages;
}

std::vector<Page> Typesetter::Finish() {
  State& s = *state_;
  const std::string tail = std::move(s.tail);
  s.tail.clear();
  (void)s.Consume(tail, true);  // at most a code string's length: no end signal is looked for
  if (s.line.ink) s.EndLine(Advance::kNone);
  s.PlacePrintout();
  if (s.page_ink && !s.truncated) s.NewPage();
  return TakeFinishedPages();
}

bool Typesetter::Truncated() const {
  return state_->truncated;
}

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

std::size_t UnknownEscapes(std::string_view stream, const PrinterCodes& codes) {
  const CodeTable table(codes);
  std::size_t unknown = 0;
  for (std::size_t at = 0; at < stream.size();) {
    const CodeString* code = nullptr;
    if (table.At(stream.substr(at), true, code) == CodeTable::Match::kCode) {
      at += code->bytes.size();
      continue;
    }
    if (stream[at] == '\x1b') ++unknown;
    ++at;
  }
  return unknown;
}

Layout LayOut(std::string_view stream, const PrinterCodes& codes) {
  Typesetter setter(codes);
  (void)setter.Read(stream);
  Layout layout;
  layout.pages = setter.TakeFinishedPages();
  std::vector<Page> last = setter.Finish();
  layout.pages.insert(layout.pages.end(), last.begin(), last.end());
  layout.truncated = setter.Truncated();
  return layout;
}

}  // namespace vel::paper
