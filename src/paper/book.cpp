// The PDF of a growing stream, kept in memory for a run: the typesetter as it stood after the
// stream read so far, and the pages it had finished, drawn. One more printout is read on from
// there; only the pages it finishes and the open ones at the end are drawn.
#include "paper/paper.h"
#include "paper/pdf_parts.h"
#include "platform/signals.h"

namespace vel::paper {

struct PdfBook::State {
  State(const PrinterCodes& c, PaperSize p, std::string t, std::string s)
      : codes(c), paper(p), geometry(GeometryOf(p)), title(std::move(t)), source(std::move(s)) {}

  void Reset() {
    read.clear();
    setter.reset();
    pages.clear();
  }

  // Draws the pages; false when an end signal came first.
  bool Draw(const std::vector<Page>& laid_out, std::vector<DrawnPage>& into) {
    for (const Page& page : laid_out) {
      if (platform::PendingEndSignal() != 0) return false;
      into.push_back(DrawPage(page, geometry));
      ++drawn;
    }
    return true;
  }

  PrinterCodes codes;
  PaperSize paper;
  PageGeometry geometry;
  std::string title, source;
  std::string read;  // the stream read so far
  std::optional<Typesetter> setter;
  std::vector<DrawnPage> pages;  // the pages no later printout can change
  int drawn = 0;
};

PdfBook::PdfBook(const PrinterCodes& codes, PaperSize paper, std::string title, std::string source)
    : state_(std::make_unique<State>(codes, paper, std::move(title), std::move(source))) {}
PdfBook::~PdfBook() = default;

bool PdfBook::Shows(std::string_view source, const PrinterCodes& codes, PaperSize paper) const {
  return state_->source == source && state_->codes == codes && state_->paper == paper;
}

int PdfBook::PagesDrawn() const {
  return state_->drawn;
}

PdfResult PdfBook::Update(std::string_view stream) {
  State& s = *state_;
  PdfResult result;
  s.drawn = 0;
  if (const std::string& problem = Faces().problem; !problem.empty()) {
    result.error = problem;
    return result;
  }
  // A stream that no longer begins with what was read (changed, cut back or another file) is
  // read again from its start.
  if (!s.setter || stream.substr(0, s.read.size()) != s.read) {
    s.Reset();
    s.setter.emplace(s.codes);
  }
  const std::string_view rest = stream.substr(s.read.size());
  std::vector<DrawnPage> open;
  bool whole = s.setter->Read(rest);
  if (whole) {
    s.read.append(rest);
    whole = s.Draw(s.setter->TakeFinishedPages(), s.pages);
  }
  Typesetter at_end = whole ? *s.setter : Typesetter(s.codes);
  if (whole) whole = s.Draw(at_end.Finish(), open);
  std::optional<std::string> pdf;
  if (whole) {
    std::vector<const DrawnPage*> all;
    all.reserve(s.pages.size() + open.size());
    for (const DrawnPage& page : s.pages) all.push_back(&page);
    for (const DrawnPage& page : open) all.push_back(&page);
    pdf = Assemble(all, s.paper, s.title);
    result.pages = std::max<int>(1, static_cast<int>(all.size()));
  }
  if (!pdf) {
    // Stopped part way: what was read no longer matches what was drawn.
    s.Reset();
    result.interrupted = true;
    result.pages = 0;
    return result;
  }
  result.pdf = std::move(*pdf);
  result.truncated = at_end.Truncated();
  return result;
}

}  // namespace vel::paper
