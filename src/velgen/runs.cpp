/*
 * Makes results in a loop and passes each to a writer before the next is made. WithWriter calls
 * the lambda with the writer for the chosen format, the writer works on an Output over `out`, and
 * Finish gives the exit status. Where a PDF can be printed, the same result goes to it first, and
 * it is finished before the Output. Names draw from a stream of their own made from the seed, so
 * naming NPCs takes no draws from the generator that rolls them. The odds differ: they are
 * computed once, without a loop.
 */
#include "velgen/runs.h"

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "dragons/dragon_generator.h"
#include "magic_items/magic_items.h"
#include "npc/npc_generator.h"
#include "npc/npc_name.h"
#include "npc/npc_sheet_rows.h"
#include "platform/files.h"
#include "platform/program_folders.h"
#include "velgen/messages.h"
#include "velgen/velgen.h"

namespace vel::velgen {

namespace {

// Items as UTF-8 text, the most common run: each item is made straight in the output buffer,
// and only one that holds a code beyond printable ASCII is converted there afterwards.
void WriteItemsInPlace(dice::Generator& random, int menu_item, std::int64_t count, Output& output) {
  // More than any item takes (the longest are about 600 characters); a longer one is written
  // from the text it spilled into.
  constexpr std::size_t kItemRoom = 1024;
  // Holds no buffer of its own: Start points it at a new place of the output buffer for every
  // item.
  text::BufferText item;
  std::string cp437;  // an item to convert, its text reused
  for (std::int64_t i = 0; i < count && output.Good(); ++i) {
    int category = magic_items::CategoryForMenuItem(random, menu_item);
    // The room is asked for before the item is made, when its length is still unknown: the most
    // that 1024 codes can take in UTF-8, plus one byte for the line end.
    output.Write(Utf8Room(kItemRoom) + 1, [&](char* at) {
      item.Start(at, at + kItemRoom);
      magic_items::AppendMagicItem(random, category, item);
      // Returning `at` unchanged reports an end with nothing written, so the part of the item
      // already in the buffer is not kept.
      if (item.HasSpilled()) return at;
      const std::string_view made = item.View();
      char* end = at + made.size();
      if (!IsPrintableAscii(made)) {
        // The converted text goes where the item itself lies, and a code beyond ASCII takes two or
        // three bytes in UTF-8. Converting without this copy would overwrite codes not yet read.
        // An item of 40 codes with one é ends up 41 bytes long.
        cp437.assign(made);
        end = WriteUtf8Codes(at, cp437);
      }
      *end = '\n';
      return end + 1;
    });
    if (item.HasSpilled()) output.Line(item.Spilled());
  }
}

}  // namespace

int RunItems(dice::Generator& random, int menu_item, const Settings& settings, PdfPrintouts& pdf,
             std::ostream& out, std::ostream& err) {
  Output output(out, settings);
  // The short path serves only plain UTF-8 text without a PDF. Both paths draw the category first
  // and then the item; keep them in step, or the same seed gives other items in another format.
  if (settings.format == Format::kText && !settings.cp437 && !pdf.On()) {
    WriteItemsInPlace(random, menu_item, settings.count, output);
    return Finish(output, out, err);
  }
  WithWriter(settings.format, output, [&](auto& writer) {
    std::string text;  // one text for every item, so the run allocates nothing per item
    // A PDF asked for is made whole even once standard output has closed (velgen ... | head).
    for (std::int64_t i = 0; i < settings.count && (output.Good() || pdf.Taking()); ++i) {
      // A fresh category for every item, as the item screen does: "any" and "misc" draw anew.
      int category = magic_items::CategoryForMenuItem(random, menu_item);
      // AppendMagicItem adds to the end of the text, so without this the second item would begin
      // with the first.
      text.clear();
      magic_items::AppendMagicItem(random, category, text);
      pdf.Item(text);
      writer.Item(category, text);
    }
  });
  // A PDF that did not finish decides the exit status, ahead of whatever the Output has to report.
  if (const int written = pdf.Finish(err); written != kExitDone) return written;
  return Finish(output, out, err);
}

// The user's data folder is searched only when the working folder has no list, so a list in the
// working folder hides the other one even if it turns out to be unusable. Messages show the first
// by its bare name and the second by its full path.
names::NameGenerator UserNameGenerator(std::ostream& err) {
  namespace fs = std::filesystem;
  // With an error code, current_path returns an empty path on failure instead of throwing.
  std::error_code ec;
  std::optional<fs::path> path = platform::Files(fs::current_path(ec)).Find(names::kNameListFile);
  std::string shown;
  if (path) {
    shown = path->filename().string();
  } else if (const auto folder = platform::UserDataFolder()) {
    path = platform::Files(*folder).Find(names::kNameListFile);
    if (path) shown = path->string();
  }
  if (!path) return names::NameGenerator();
  names::UserNames user = names::NamesFromFile(shown, platform::Files::ReadPath(*path));
  if (!user.problem.empty()) {
    err << "velgen: " << Printable(user.problem) << "; the built-in names are used\n";
  }
  // `generator` is a member, which a return statement does not move by itself; without std::move
  // it would be copied.
  return std::move(user.generator);
}

int RunNpcs(dice::Generator& random, npc::NpcState& state, const names::NameGenerator* names,
            const Settings& settings, PdfPrintouts& pdf, std::ostream& out, std::ostream& err) {
  Output output(out, settings);
  dice::Generator name_stream = names::NameStream(settings.seed);
  WithWriter(settings.format, output, [&](auto& writer) {
    for (std::int64_t i = 0; i < settings.count && (output.Good() || pdf.Taking()); ++i) {
      // One record serves the whole run, so what the last NPC left in it is cleared before the
      // next is generated. The name is added after generating and before the PDF and the writer
      // see the record.
      npc::ClearNpc(state);
      npc::GenerateNpc(random, state.Record);
      if (names != nullptr) npc::NameNpc(*names, name_stream, state.Record);
      // The ability lines are built for the PDF alone, so a run without one skips the work.
      if (pdf.On()) {
        pdf.Npc(state.Record, npc::BuildAbilityLines(state.Record, npc::kBoxMarkers.ItemSeparator));
      }
      writer.Npc(state.Record);
    }
  });
  if (const int written = pdf.Finish(err); written != kExitDone) return written;
  return Finish(output, out, err);
}

int RunDragons(dice::Random& random, dragons::DragonState& state, const Settings& settings,
               PdfPrintouts& pdf, std::ostream& out, std::ostream& err) {
  Output output(out, settings);
  WithWriter(settings.format, output, [&](auto& writer) {
    for (std::int64_t i = 0; i < settings.count && (output.Good() || pdf.Taking()); ++i) {
      dragons::GenerateDragon(random, state);
      pdf.Dragon(state.Record);
      writer.Dragon(state.Record);
    }
  });
  if (const int written = pdf.Finish(err); written != kExitDone) return written;
  return Finish(output, out, err);
}

int RunNames(const names::NameGenerator& names, std::optional<names::Race> race,
             std::optional<names::Sex> sex, const Settings& settings, std::ostream& out,
             std::ostream& err) {
  Output output(out, settings);
  dice::Generator name_stream = names::NameStream(settings.seed);
  WithWriter(settings.format, output, [&](auto& writer) {
    char name[names::kMaxNameLength];
    for (std::int64_t i = 0; i < settings.count && output.Good(); ++i) {
      // Race, sex and name are drawn from one stream in this order. A race or sex that was given
      // takes no draw, so fixing one changes what the later draws of the same seed yield.
      const names::Race this_race = race ? *race : names::DrawRace(name_stream);
      const names::Sex this_sex = sex ? *sex : names::DrawSex(name_stream);
      // The buffer is reused for every name and its text ends at the returned length, not at a
      // zero byte.
      const std::size_t length = names.MakeName(name_stream, this_race, this_sex, name);
      writer.Name(std::string_view(name, length), this_race, this_sex);
    }
  });
  return Finish(output, out, err);
}

int RunRolls(dice::Generator& random, const std::string& notation, const DiceRequest& request,
             const Settings& settings, std::ostream& out, std::ostream& err) {
  Output output(out, settings);
  WithWriter(settings.format, output, [&](auto& writer) {
    DiceRoll roll;
    for (std::int64_t i = 0; i < settings.count && output.Good(); ++i) {
      // The dice come from `request`; `notation` is only passed on to the writer.
      RollDice(random, request, roll);
      writer.Roll(notation, request, roll);
    }
  });
  return Finish(output, out, err);
}

int RunNotationRolls(dice::Random& random, const dice::Expression& expression, bool explain,
                     const Settings& settings, std::ostream& out, std::ostream& err) {
  Output output(out, settings);
  std::string failure;
  WithWriter(settings.format, output, [&](auto& writer) {
    dice::RollResult result;
    for (std::int64_t i = 0; i < settings.count && output.Good(); ++i) {
      expression.Roll(random, result);
      if (!result.Ok()) {
        // The return below leaves only the lambda, so the message is kept in `failure` for after
        // the run. Rolls are counted from 1: a failure at i = 2 is reported as roll 3, after two
        // written results.
        failure = "roll " + std::to_string(i + 1) + " of '" + expression.Text() +
                  "': " + result.Error().Text();
        return;
      }
      writer.Notation(expression, result, explain);
    }
  });
  // The results before the failed roll are finished before its message appears. If the output
  // itself failed, that status is returned and the roll's message is left out.
  const int status = Finish(output, out, err);
  if (status == kExitDone && !failure.empty()) {
    err << "velgen: " << Printable(failure) << "\n";
    return kExitUsage;
  }
  return status;
}

int RunOdds(const dice::Expression& expression, std::span<const std::int64_t> at_least,
            std::uint64_t seed, const Settings& settings, std::ostream& out, std::ostream& err) {
  dice::OddsOptions options;
  options.seed = seed;
  // Computed before the Output exists, so a failure leaves nothing on `out`. `settings.count`
  // plays no part here.
  const dice::Odds odds = dice::ComputeOdds(expression, options);
  if (!odds.Ok()) {
    err << "velgen: the odds of '" << Printable(expression.Text())
        << "': " << Printable(odds.Error().Text()) << "\n";
    return kExitUsage;
  }
  Output output(out, settings);
  WithWriter(settings.format, output,
             [&](auto& writer) { writer.Odds(expression, odds, at_least); });
  return Finish(output, out, err);
}

}  // namespace vel::velgen
