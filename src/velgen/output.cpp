/*
 * Turns finished results into lines or journal entries and passes them to the shared Output
 * buffer, which does the writing. The helpers in the unnamed namespace build the strings that the
 * text and Markdown writers have in common, above all for dice odds. The writers keep some strings
 * and rows as members and refill them for each result, so a call must clear or overwrite what the
 * last one left. Finish belongs after the last writer call: it empties the buffer, then the
 * stream, and turns the stream's state into the exit status.
 */
#include "velgen/output.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>

#include "dragons/dragon_sheet_rows.h"
#include "magic_items/magic_items.h"
#include "npc/npc_sheet_rows.h"
#include "text/frame_chars.h"
#include "velgen/messages.h"
#include "velgen/velgen.h"

namespace vel::velgen {
namespace {

// The NPC sheet's 25 rows as the printout has them, with its language mark.
void FillNpcRows(const npc::NpcRecord& record, std::vector<std::string>& rows) {
  const npc::NpcMarkers markers = npc::kBoxMarkers;
  // The ability lines come first because the rows are filled from them; both take their markers
  // from the same set.
  const npc::AbilityTexts lines = npc::BuildAbilityLines(record, markers.ItemSeparator);
  npc::FillNpcPrintRows(record, lines, text::kExtendedFrameChars, markers.ListMarker, rows);
}

// A percentage with two decimals, or two significant digits below 0.01 ("2.7e-14").
std::string PercentText(double percent) {
  char text[32];
  // From 0.005 up, two decimals no longer round to 0.00, so 0.007 prints as 0.01 while 0.004 keeps
  // its digit as 0.004. Zero is let through to the first form to print as 0.00.
  std::snprintf(text, sizeof text, percent == 0 || percent >= 0.005 ? "%.2f" : "%.2g", percent);
  return text;
}

// A real with up to four decimals, without trailing zeros: 10.5, 12.2446, 3.
std::string RealText(double value) {
  char text[48];
  // The fixed four decimals guarantee a point in a finite value, and the loop below stops there:
  // 100.0000 becomes "100." and then "100", its whole-number zeros untouched.
  std::snprintf(text, sizeof text, "%.4f", value);
  std::string out = text;
  while (out.back() == '0') out.pop_back();
  if (out.back() == '.') out.pop_back();
  // A tiny negative value such as -0.00001 is rounded to "-0.0000" and stripped to "-0".
  if (out == "-0") out = "0";
  return out;
}

// How the odds were found, after "Odds of NOTATION": "(exact, 216 equally likely outcomes)",
// "(exact)" or "(an estimate from 9991 rolls, not exact)".
std::string OddsKind(const dice::Odds& odds) {
  if (!odds.Exact()) {
    return "(an estimate from " + std::to_string(odds.Samples()) + " rolls, not exact)";
  }
  // Outcomes too many to read at a glance, and an exploding die's, are left to the fractions.
  const std::string outcomes = odds.Outcomes();
  return outcomes.size() <= 15 && odds.ExplosionDepth() == 0
             ? "(exact, " + outcomes + " equally likely outcomes)"
             : std::string("(exact)");
}

// "Odds of 3d6 (exact, 216 equally likely outcomes)", the notation as `shown`.
std::string OddsTitle(const dice::Expression& expression, const dice::Odds& odds,
                      std::string_view shown) {
  const std::string of = expression.Repeats() > 1 ? "Odds of each result of " : "Odds of ";
  return of + std::string(shown) + " " + OddsKind(odds);
}

// The note of an estimate or of explosions followed only so far, with the chance left out.
std::string OddsNote(const dice::Odds& odds) {
  std::string note = odds.Note();
  // Only exact odds get the left-out chance appended; an estimate's note stays as it is.
  if (odds.Exact() && odds.Remaining().percent > 0) {
    note += " (" + PercentText(odds.Remaining().percent) + " %)";
  }
  return note;
}

std::string FiguresText(const dice::Odds& odds) {
  return "Min " + std::to_string(odds.Min()) + ", max " + std::to_string(odds.Max()) + ", mean " +
         RealText(odds.Mean()) + ", standard deviation " + RealText(odds.StandardDeviation());
}

std::string AtLeastText(const dice::Odds& odds, std::int64_t t) {
  const dice::Chance chance = odds.AtLeast(t);
  return "P(>= " + std::to_string(t) + ") = " + chance.fraction + " = " +
         PercentText(chance.percent) + " %";
}

constexpr int kBarCells = 40;

// A bar of `share` (0 to 1) of kBarCells cells, padded with blanks to the full width, in UTF-8:
// eighth blocks, or only the full and half blocks the PC has for code page 437. A chance that
// is not 0 shows at least the smallest block.
std::string Bar(double share, bool cp437) {
  std::string bar;
  const int steps = cp437 ? 2 : 8;
  // Counts the bar in parts of a cell. A share of 0.34 is 108.8 eighths, rounded to 109: 13 full
  // cells and a rest of 5. With half blocks it is 27.2, rounded to 27: 13 full cells and one half.
  // The clamp keeps the bar within its 40 cells.
  int parts = static_cast<int>(std::lround(std::clamp(share, 0.0, 1.0) * kBarCells * steps));
  if (parts == 0 && share > 0) parts = 1;
  const int full = parts / steps;
  const int rest = parts % steps;
  static constexpr std::string_view kEighths[] = {"",       "\u258F", "\u258E", "\u258D",
                                                  "\u258C", "\u258B", "\u258A", "\u2589"};
  for (int i = 0; i < full; ++i) bar += "\u2588";
  // With two steps per cell the rest can only be 1, and entry 4 is the half block.
  if (rest > 0) bar += kEighths[cp437 ? 4 : rest];
  // The padding is counted in cells, not from bar.size(), because each block takes three bytes in
  // UTF-8. A bar of 13 full cells and a partial one gets 26 blanks, which keeps the Fraction
  // column aligned.
  bar.append(static_cast<std::size_t>(kBarCells - full - (rest > 0 ? 1 : 0)), ' ');
  return bar;
}

std::string PadLeft(std::string text, std::size_t width) {
  // Counts bytes, which equal columns for the ASCII numbers and headings passed here; a text
  // already wide enough comes back unchanged.
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

}  // namespace

int Finish(Output& output, std::ostream& out, std::ostream& err) {
  output.Flush();
  // Cleared so that a number found after the flush below comes from that flush and not from an
  // earlier call.
  errno = 0;
  out.flush();
  if (!output.Good()) {
    // The first refused buffer write has precedence; errno serves when the failure showed up only
    // in the stream's own flush.
    const int error = output.Error() != 0 ? output.Error() : errno;
    // A reader that closed the pipe early gets its own status and no message.
    if (error == EPIPE) return kExitClosedPipe;
    err << "velgen: the output could not be written" << WriteReason(error) << "\n";
    return kExitOutputFailed;
  }
  return kExitDone;
}

void TextWriter::StartSheet() {
  // The line goes before every sheet but the first, so the output doesn't end in an empty one. NPC
  // and dragon sheets share the flag.
  if (!first_sheet_) output_.EmptyLine();
  first_sheet_ = false;
}

void TextWriter::Npc(const npc::NpcRecord& record) {
  StartSheet();
  // The UTF-8 sheet straight from its template, the same bytes as the rows converted one by one.
  if (!output_.Cp437() && NpcSheetText::Takes(record)) {
    // Building the template converts all 25 rows, so it waits for the first NPC that can use it
    // and is then kept for the writer's lifetime.
    if (!npc_sheet_) npc_sheet_ = std::make_unique<NpcSheetText>();
    // kMostBytes is only the room reserved; the end that Write returns decides how many bytes
    // count as output.
    output_.Write(NpcSheetText::kMostBytes,
                  [&](char* at) { return npc_sheet_->Write(record, at); });
    return;
  }
  FillNpcRows(record, rows_);
  for (const std::string& row : rows_) output_.Line(row);
}

void TextWriter::Dragon(const dragons::DragonRecord& record) {
  StartSheet();
  for (const std::string& row : dragons::DragonSheetRows(record, text::kExtendedFrameChars)) {
    output_.Line(row);
  }
}

void TextWriter::Table(const tables::Table& /*table*/, const tables::Result& result) {
  if (result.problem.empty()) {
    output_.Utf8Line(result.text);
  } else {
    output_.Utf8Line(tables::ShownText(result));
  }
  for (const tables::ExplainLine& line : result.explanation) {
    // assign replaces the previous line's text; a line at depth 2 starts with 6 blanks.
    line_.assign(static_cast<std::size_t>(2 + 2 * line.depth), ' ');
    line_ += line.text;
    output_.Utf8Line(line_);
  }
}

void MarkdownWriter::Item(int category, std::string_view text) {
  output_.Markdown(journal::ItemEntry(magic_items::CategoryName(category), text));
}

void MarkdownWriter::Npc(const npc::NpcRecord& record) {
  FillNpcRows(record, rows_);
  output_.Markdown(journal::NpcEntry(record, rows_));
}

void MarkdownWriter::Dragon(const dragons::DragonRecord& record) {
  output_.Markdown(journal::DragonEntry(record));
}

void MarkdownWriter::Name(std::string_view name, names::Race race, names::Sex sex) {
  line_.assign("- ").append(name).append(" (").append(names::RaceName(race));
  line_.append(sex == names::Sex::kFemale ? ", female)" : ", male)");
  output_.Line(line_);
}

// One roll in the journal's form: the die, the dice (a range's one value), the modifier and the
// total.
void MarkdownWriter::Roll(std::string_view /*notation*/, const DiceRequest& request,
                          const DiceRoll& roll) {
  if (request.range) {
    const int value = static_cast<int>(roll.total);
    // The span points at this local value, which therefore has to live until RollEntry has read
    // it.
    output_.Markdown(journal::RollEntry(journal::RangeName(request.low, request.high),
                                        std::span<const int>(&value, 1)));
    return;
  }
  output_.Markdown(
      journal::RollEntry(journal::DieName(request.sides), roll.dice, request.modifier));
}

void MarkdownWriter::Table(const tables::Table& table, const tables::Result& result) {
  std::vector<journal::Entry> sheets;
  for (const tables::Sheet& sheet : result.sheets) {
    if (sheet.generator == tables::Generator::kNpc) {
      FillNpcRows(sheet.npc, rows_);
      sheets.push_back(journal::NpcEntry(sheet.npc, rows_));
    } else {
      // Every generator other than kNpc is taken as a dragon here, so a new kind of sheet needs
      // its own branch.
      sheets.push_back(journal::DragonEntry(sheet.dragon));
    }
  }
  output_.Markdown(journal::TableEntry(table.file->title, table.name, tables::ShownText(result),
                                       tables::ExplanationText(result), sheets));
}

void TextWriter::Notation(const dice::Expression& expression, const dice::RollResult& result,
                          bool explain) {
  for (std::size_t repeat = 0; repeat < result.Totals().size(); ++repeat) {
    if (!explain) {
      output_.Number(result.Totals()[repeat]);
      continue;
    }
    // AppendExplanation adds to the string it is given, so the previous repeat's text must go
    // first.
    explanation_.clear();
    dice::AppendExplanation(expression, result, repeat, explanation_);
    output_.Utf8Line(explanation_);
  }
}

void TextWriter::Odds(const dice::Expression& expression, const dice::Odds& odds,
                      std::span<const std::int64_t> at_least) {
  output_.Utf8Line(OddsTitle(expression, odds, expression.Text()));
  if (!odds.Note().empty()) output_.Utf8Line("Note: " + OddsNote(odds));
  // The widths start at the lengths of the headings "Total" and "Chance" and grow to the widest
  // value; the 2 added to a percentage is for " %". This pass has to finish before the first row
  // is written.
  std::size_t total_width = 5;
  std::size_t percent_width = 6;
  double highest = 0;
  for (std::size_t i = 0; i < odds.Size(); ++i) {
    total_width = std::max(total_width, std::to_string(odds.Total(i)).size());
    percent_width = std::max(percent_width, PercentText(odds.Percent(i)).size() + 2);
    highest = std::max(highest, odds.Percent(i));
  }
  output_.Utf8Line(PadLeft("Total", total_width) + "  " + PadLeft("Chance", percent_width) + "  " +
                   "Distribution" + std::string(kBarCells - 12, ' ') + "  Fraction");
  for (std::size_t i = 0; i < odds.Size(); ++i) {
    // Bars are scaled to the likeliest total, not to 100 %. For 3d6, totals 10 and 11 (27 of 216)
    // fill all 40 cells, and total 3 (1 of 216) has a share of 1/27, one and a half cells. The
    // test avoids dividing by zero.
    const double share = highest > 0 ? odds.Percent(i) / highest : 0;
    output_.Utf8Line(PadLeft(std::to_string(odds.Total(i)), total_width) + "  " +
                     PadLeft(PercentText(odds.Percent(i)) + " %", percent_width) + "  " +
                     Bar(share, output_.Cp437()) + "  " + odds.Fraction(i));
  }
  output_.Utf8Line(FiguresText(odds));
  for (const std::int64_t t : at_least) output_.Utf8Line(AtLeastText(odds, t));
}

void MarkdownWriter::Notation(const dice::Expression& expression, const dice::RollResult& result,
                              bool /*explain*/) {
  const std::size_t repeats = result.Totals().size();
  // Strings kept from an earlier roll survive the resize, hence the clear in the loop; surplus
  // ones are dropped because the entry receives the whole vector.
  explanations_.resize(repeats);
  for (std::size_t repeat = 0; repeat < repeats; ++repeat) {
    explanations_[repeat].clear();
    dice::AppendExplanation(expression, result, repeat, explanations_[repeat]);
  }
  output_.Markdown(journal::NotationEntry(expression.Text(), expression.Comment(), explanations_,
                                          result.Totals()));
}

void MarkdownWriter::Odds(const dice::Expression& expression, const dice::Odds& odds,
                          std::span<const std::int64_t> at_least) {
  // The backquotes make the notation a code span, so a character such as * in it isn't read as
  // Markdown.
  std::string body = OddsTitle(expression, odds, "`" + expression.Text() + "`") + "\n\n";
  if (!odds.Note().empty()) body += "- Note: " + OddsNote(odds) + "\n";
  body += "- " + FiguresText(odds) + "\n";
  for (const std::int64_t t : at_least) body += "- " + AtLeastText(odds, t) + "\n";
  // The empty line ends the list, letting the table start as a block of its own; the colons align
  // the columns to the right.
  body += "\n| Total | Chance | Fraction |\n|------:|-------:|---------:|\n";
  for (std::size_t i = 0; i < odds.Size(); ++i) {
    body += "| " + std::to_string(odds.Total(i)) + " | " + PercentText(odds.Percent(i)) + " % | " +
            odds.Fraction(i) + " |\n";
  }
  output_.Markdown({std::string(kOddsKind), std::move(body)});
}

void JsonWriter::Notation(const dice::Expression& expression, const dice::RollResult& result,
                          bool /*explain*/) {
  for (std::size_t repeat = 0; repeat < result.Totals().size(); ++repeat) {
    // Each repeat becomes a separate object with its own explanation, whether or not one was asked
    // for.
    explanation_.clear();
    dice::AppendExplanation(expression, result, repeat, explanation_);
    output_.Object(json_.Notation(expression, result, repeat, explanation_));
  }
}

}  // namespace vel::velgen
