/*
 * Turns the words of a command line into one run and an exit status. RunVelgen registers seven
 * commands whose options CLI11 writes into a single Commands value, refuses an unknown first word,
 * parses, and hands over to RunParsedCommand. For a command that generates results, its own
 * choices are checked first; then Prepare checks the common options, seeds the generator and fills
 * Settings, and only then does the run start. Counts, seeds, levels and names stay text until
 * those checks, so a message can quote what was typed. A refused argument ends in a message and
 * kExitUsage.
 */
#include "velgen/velgen.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "dice/notation.h"
#include "dice/random.h"
#include "dragons/dragon_record.h"
#include "names/names.h"
#include "npc/npc_record.h"
#include "paper/paper.h"
#include "platform/clock.h"
#include "text/text.h"
#include "vel_version.h"
#include "velgen/choices.h"
#include "velgen/command_line.h"
#include "velgen/messages.h"
#include "velgen/output.h"
#include "velgen/paper_output.h"
#include "velgen/runs.h"
#include "velgen/table_runs.h"

namespace vel::velgen {
namespace {

// The options every command takes, as typed; checked once the whole line has been read.
struct CommonOptions {
  // Kept as text so that Prepare can quote a bad count as it was typed; the default goes through
  // the same range check as a typed value.
  std::string count = "1";
  std::string seed;
  bool seed_given = false;  // an empty --seed "" is refused, not taken as no seed
  bool json = false;
  bool cp437 = false;
  // Empty while --format is not given. Prepare needs that difference: --json alone is fine, but
  // --json with --format text is refused, although text is the default.
  std::string format;
};

// The defaults take the same path through NpcChoices as typed words do, so "random" has to stay a
// word its lookups accept. Level 0 and the word random both mean a random level.
struct NpcOptions {
  std::string class_name = std::string(kRandomWord);
  std::string race = std::string(kRandomWord);
  std::string level = "0";
  std::string alignment = std::string(kRandomWord);
  bool no_names = false;
};

// velgen name's race and sex, as typed; either may be left out.
struct NameOptions {
  std::string race = std::string(kRandomWord);
  std::string sex = std::string(kRandomWord);
};

// --pdf and its paper, on item, npc and dragon.
struct PdfOptions {
  std::string path;
  bool given = false;  // an empty --pdf '' is refused, not taken as no PDF
  // Looked up before any item, npc, dragon, name or roll run, even without --pdf, so the default
  // must be a size that ParsePaperSize knows.
  std::string paper = "a4";
};

// The callback and the option keep references into `options`, which must therefore outlive the
// parse; here it is a part of the Commands value in RunVelgen. The callback runs for a typed value
// only, which is how an empty path that was typed differs from no --pdf.
void AddPdfOptions(CLI::App& command, PdfOptions& options) {
  command
      .add_option("--pdf", options.path,
                  "Also write the results as the program prints them, rendered to this PDF file "
                  "(box frames, each printout whole on a page, as many to a page as fit); - "
                  "writes the PDF alone to standard output")
      ->type_name("OUT.pdf")
      ->each([&options](const std::string&) { options.given = true; });
  command.add_option("--paper", options.paper, "The PDF's paper: a4 (the default) or letter")
      ->type_name("SIZE");
}

// velgen table: the table to roll (or check FILE..., import FILE, export TABLE) and the options
// of its forms.
struct TableOptions {
  // The positional words in the order typed. The first decides the form in RunTable: for check the
  // rest are files, for import and export one more word follows, and otherwise the first is itself
  // the table to roll.
  std::vector<std::string> words;
  bool list = false;
  bool explain = false;
  bool no_names = false;
  // An empty `from` or `to` counts as not given: RunTable then asks for the option instead of
  // starting the import or export.
  std::string from;
  std::string to;
  std::string output;
  std::string name;
};

// Hit dice of 0 stand for random, the same as the word; DragonChoices turns both into 0 before
// fixing the state.
struct DragonOptions {
  std::string hit_dice = "0";
  std::string alignment = std::string(kRandomWord);
};

// The largest count: far more than any batch needs, and small enough that no counter can
// overflow.
constexpr std::int64_t kMaxCount = 1'000'000'000'000;

// Item, npc, dragon, name, roll and table all bind these options to the same CommonOptions. That
// works because exactly one command is accepted per line, so no two commands write the fields in
// one run. An option added here reaches RunTable too, which keeps its own list of the options each
// of its forms takes.
void AddCommonOptions(CLI::App& command, CommonOptions& options) {
  command.add_option("-n,--count", options.count, "How many results to make (default 1)")
      ->type_name("N");
  command
      .add_option("--seed", options.seed,
                  "Seed the generator with this whole number (0 to 2^64-1): the same seed "
                  "and arguments give the same output everywhere")
      ->type_name("N")
      ->each([&options](const std::string&) { options.seed_given = true; });
  command.add_flag("--json", options.json,
                   "One JSON object per result and line (JSON Lines), always UTF-8");
  command
      .add_option("--format", options.format,
                  "text (the default), markdown (each result as the program's journal holds it, "
                  "always UTF-8) or json (the same as --json)")
      ->type_name("FORMAT")
      ->check(CLI::Validator(
          [](const std::string& format) {
            // CLI11 takes an empty return as acceptance and any other text as the error, thrown as
            // a ValidationError during the parse. Prepare can therefore treat every format other
            // than json and markdown as text.
            return format == "text" || format == "markdown" || format == "json"
                       ? std::string()
                       : "the format must be text, markdown or json, not '" + format + "'";
          },
          ""));
  command.add_flag("--cp437", options.cp437,
                   "Write the program's code page 437 bytes instead of UTF-8");
}

// Takes whatever is written to it and keeps none of it.
struct DiscardedOutput {
  // A stream buffer that reports success for every write. The base class would answer end of file
  // when it has no room, the stream would go bad, and a run that checks its output would take that
  // for a failed write.
  class Nowhere : public std::streambuf {
   protected:
    // not_eof gives the character back, or some other value when it is end of file itself, so the
    // result never reads as a failure.
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
  };
  // Must stay declared before `stream`: members are built in order of declaration, and the stream
  // is given this buffer's address.
  Nowhere nowhere;
  std::ostream stream{&nowhere};
};

// Every message is one line "velgen: ...", with whatever the user typed made printable.
int Usage(std::ostream& err, const std::string& message) {
  return Problem(err, message, kExitUsage);
}

// Help and the version go to standard output; one that could not be written is a failure like
// a result. `what` names it in the message.
int WriteHelp(const std::string& help, std::ostream& out, std::ostream& err,
              std::string_view what = "help") {
  // Cleared first, so that a value found after a failed write comes from this write and not from
  // an earlier call.
  errno = 0;
  out << help;
  // The text may still sit in the stream's buffer; without the flush a full disk or a closed pipe
  // could go unseen by the test below.
  out.flush();
  if (!out) {
    // The reader has gone away, as when the output is piped to a program that stops early. That
    // gets its own exit status and no message.
    if (errno == EPIPE) return kExitClosedPipe;
    err << "velgen: the " << what << " could not be written" << WriteReason(errno) << "\n";
    return kExitOutputFailed;
  }
  return kExitDone;
}

// Checks the common options and seeds the generator; false after reporting a problem.
bool Prepare(const CommonOptions& options, dice::Generator& random, Settings& settings,
             std::ostream& err) {
  // Each check reports its own problem and stops, so a line with several faults shows the first
  // one only. `settings` may be partly filled by then; callers return kExitUsage on false and do
  // not use it.
  if (!ParseWhole(options.count, 1, kMaxCount, settings.count)) {
    Usage(err, "the count must be a positive whole number (1 to " + std::to_string(kMaxCount) +
                   "), not '" + options.count + "'");
    return false;
  }
  // Without --seed the clock gives the seed, as the program seeds its generator.
  std::uint64_t seed = dice::ClockSeed(platform::LocalSecondsSinceMidnight());
  // A good --seed overwrites the clock's value. The flag is tested and not the text, so an empty
  // seed goes to ParseSeed like any other typed one.
  if (options.seed_given && !ParseSeed(options.seed, seed)) {
    Usage(err, "the seed must be a whole number from 0 to 18446744073709551615, not '" +
                   options.seed + "'");
    return false;
  }
  random.Seed(seed);
  // Settings keeps the seed beside the seeded generator, so a run can get at the number itself,
  // whether it was typed or came from the clock.
  settings.seed = seed;
  // --format is a known one (its validator saw to it).
  if (options.json && !options.format.empty() && options.format != "json") {
    Usage(err, "--json and --format " + options.format + " ask for two formats; give one");
    return false;
  }
  // --json wins here without loss, because the check above has left only json or no format beside
  // it. With neither option the result is text.
  settings.format = options.json || options.format == "json" ? Format::kJson
                    : options.format == "markdown"           ? Format::kMarkdown
                                                             : Format::kText;
  settings.cp437 = options.cp437;
  return true;
}

// The fixed choices of the NPCs menu, checked; false after reporting a problem.
bool NpcChoices(const NpcOptions& options, npc::NpcState& state, std::ostream& err) {
  // All four choices are looked up before any is fixed, so `state` is untouched when one is
  // refused. The class comes first because the level's upper limit depends on it.
  const auto class_code = FindClass(options.class_name);
  if (!class_code) {
    Usage(err, "unknown class '" + options.class_name +
                   "'; valid classes: " + JoinNames(ClassNames()) + ", random");
    return false;
  }
  const auto race = FindRace(options.race);
  if (!race) {
    Usage(err, "unknown race '" + options.race + "'; valid races: " + JoinNames(RaceNames()) +
                   ", random");
    return false;
  }
  const auto alignment = FindNpcAlignment(options.alignment);
  if (!alignment) {
    Usage(err, "unknown alignment '" + options.alignment +
                   "'; valid alignments: " + JoinNames(NpcAlignmentNames()) + ", random");
    return false;
  }
  // The limit is used for the check and for the message. If LevelLimit gives 14 for the chosen
  // class, level 15 is refused with "from 1 to 14" and the class's name; with kNoClass the message
  // names no class.
  const int limit = npc::LevelLimit(*class_code);
  std::int64_t level = 0;
  // The word random skips the parse and leaves level at 0, the same value a typed 0 gives.
  if (!text::SameIgnoringCase(options.level, kRandomWord) &&
      !ParseWhole(options.level, 0, limit, level)) {
    Usage(err, "the level must be a whole number from 1 to " + std::to_string(limit) +
                   (*class_code == npc::kNoClass
                        ? std::string()
                        : " for a " + std::string(npc::ClassName(*class_code))) +
                   " (0 or random for a random level), not '" + options.level + "'");
    return false;
  }

  // From here nothing can be refused. The cast is harmless, as the level lies between 0 and the
  // class's limit, which is an int.
  npc::FixClass(state, *class_code);
  npc::FixLevel(state, static_cast<int>(level));
  npc::FixRace(state, *race);
  npc::FixAlignment(state, *alignment);
  return true;
}

// The race and sex of velgen name, checked; false after reporting a problem. A sex given alone
// (velgen name female) leaves the race to the dice.
bool NameChoices(const NameOptions& options, std::optional<names::Race>& race,
                 std::optional<names::Sex>& sex, std::ostream& err) {
  // Copies, because the two words may change places below while the options stay as typed.
  std::string race_word = options.race;
  std::string sex_word = options.sex;
  // With "velgen name female" the word lands in the race position and the sex is still random, so
  // the two are swapped: race random, sex female. With "velgen name female male" the sex is taken,
  // nothing is swapped, and female is looked up as a race.
  if (names::ParseSex(race_word) && text::SameIgnoringCase(sex_word, kRandomWord)) {
    std::swap(race_word, sex_word);
  }
  // The word random leaves the optional empty, which is how RunNames is told that the race is not
  // fixed. The sex below works the same way.
  if (!text::SameIgnoringCase(race_word, kRandomWord)) {
    race = names::ParseRace(race_word);
    if (!race) {
      Usage(err, "unknown race '" + race_word + "'; valid races: " + JoinNames(RaceNames()) +
                     ", random");
      return false;
    }
  }
  if (!text::SameIgnoringCase(sex_word, kRandomWord)) {
    sex = names::ParseSex(sex_word);
    if (!sex) {
      Usage(err, "unknown sex '" + sex_word + "'; write male or female (m or f), or random");
      return false;
    }
  }
  return true;
}

// Checks both choices before fixing either, so a refused alignment leaves `state` without the hit
// dice as well. Hit dice may be 0 to 15, where 0, or the word random, asks for random ones; the
// message speaks of 1 to 15 because 0 is not a size.
bool DragonChoices(const DragonOptions& options, dragons::DragonState& state, std::ostream& err) {
  std::int64_t hit_dice = 0;
  if (!text::SameIgnoringCase(options.hit_dice, kRandomWord) &&
      !ParseWhole(options.hit_dice, 0, 15, hit_dice)) {
    Usage(err, "the hit dice must be a whole number from 1 to 15 (0 or random for random), not '" +
                   options.hit_dice + "'");
    return false;
  }
  const auto code = FindDragonAlignment(options.alignment);
  if (!code) {
    Usage(err, "unknown alignment '" + options.alignment +
                   "'; valid alignments: " + JoinNames(DragonAlignmentList()) + ", random");
    return false;
  }
  dragons::FixHitDice(state, static_cast<int>(hit_dice));
  dragons::FixAlignment(state, *code);
  return true;
}

// The shape of the old forms NdM+K and dN: digits, d, digits or %, a sign and digits.
bool OldFormShape(std::string_view text) {
  // The position reached so far, shared with the lambda below, which moves it.
  std::size_t i = 0;
  // Moves `i` past a run of digits and tells whether there was at least one. It stops at the end
  // of the text, so it may be called there.
  const auto digits = [&] {
    const std::size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i > start;
  };
  // The result is dropped on purpose: the number of dice may be left out, as in d20.
  digits();
  if (i >= text.size() || (text[i] != 'd' && text[i] != 'D')) return false;
  ++i;
  if (i < text.size() && text[i] == '%') {
    ++i;
  } else if (!digits()) {
    return false;
  }
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    ++i;
    // A sign has to be followed by a number, so "3d6+" does not have the shape.
    if (!digits()) return false;
  }
  // Anything left over rules the text out: "3d6+2" is read to its end, while "4d6kh3" stops at the
  // k and is left to the dice notation's own message.
  return i == text.size();
}

// The list comes from kItemKinds, so a new kind appears in the help by itself. Aliases are left
// out.
std::string ItemFooter() {
  std::string text = "Categories:\n";
  for (const ItemKind& kind : kItemKinds) {
    if (kind.alias) continue;
    std::string name(kind.name);
    // Pads the name to a column of ten, so a name of six letters gets four spaces after it. A name
    // longer than ten would be cut, so the width has to grow with the longest name.
    name.resize(10, ' ');
    text += "  " + name + std::string(kind.description) + "\n";
  }
  text += "\nExample: velgen item swords -n 20\n";
  return text;
}

// The four commands and the options CLI11 fills in for them.
struct Commands {
  CommonOptions common;
  // The command pointers are null until the matching Add function has run, and they point into the
  // CLI::App, which owns the commands. They are valid only as long as that app lives.
  CLI::App* item = nullptr;
  std::string kind = "any";
  CLI::App* npc = nullptr;
  NpcOptions npc_options;
  CLI::App* dragon = nullptr;
  DragonOptions dragon_options;
  CLI::App* roll = nullptr;
  std::string notation;
  bool explain = false;
  bool odds = false;
  std::vector<std::string> at_least;
  // Roll's own --count option, kept because the text in `common` cannot tell a typed "-n 1" from
  // the default. RunRollCommand asks it whether -n was given at all.
  const CLI::Option* roll_count = nullptr;
  PdfOptions pdf;
  CLI::App* print = nullptr;
  PrintOptions print_options;
  CLI::App* name = nullptr;
  NameOptions name_options;
  CLI::App* table = nullptr;
  TableOptions table_options;

  // Call it only after every Add function has run, or the list holds null pointers, which
  // RunVelgen would follow. A new command must be added here too, or its name is refused as
  // unknown before the parse.
  std::vector<const CLI::App*> All() const { return {item, npc, dragon, roll, print, name, table}; }
};

// The category has no validator here. An unknown one passes the parse and is refused in
// RunParsedCommand, which can list the valid names.
void AddItemCommand(CLI::App& app, Commands& c) {
  c.item = app.add_subcommand(
      "item", "Magic items, one text per line as the item screen shows it before wrapping");
  c.item->add_option("category", c.kind, "The kind of item (default any)")->type_name("CATEGORY");
  AddCommonOptions(*c.item, c.common);
  AddPdfOptions(*c.item, c.pdf);
  c.item->footer(ItemFooter());
}

// No value is checked at registration: the lookups in NpcChoices do that, and the footer is built
// from the same name lists that its messages use, so help and messages agree.
void AddNpcCommand(CLI::App& app, Commands& c) {
  c.npc =
      app.add_subcommand("npc", "NPC sheets: the printout's 25 rows, an empty line between sheets");
  c.npc->add_option("--class", c.npc_options.class_name, "Fix the class (default random)")
      ->type_name("NAME");
  c.npc
      ->add_option("--race", c.npc_options.race,
                   "Fix the race (default random); any race may be fixed for any class")
      ->type_name("NAME");
  c.npc
      ->add_option("--level", c.npc_options.level,
                   "Fix the level, 1 to 15 (14 for a druid, monk or assassin); 0 or "
                   "random for random")
      ->type_name("LEVEL");
  c.npc
      ->add_option("--align,--alignment", c.npc_options.alignment,
                   "Fix the alignment (default random); any alignment may be fixed for "
                   "any class")
      ->type_name("NAME");
  c.npc->add_flag("--no-names", c.npc_options.no_names,
                  "Make the NPCs without names: the sheets exactly as they were before names, "
                  "with a plain top line");
  AddCommonOptions(*c.npc, c.common);
  AddPdfOptions(*c.npc, c.pdf);
  c.npc->footer("Classes: " + JoinNames(ClassNames()) + "\nRaces: " + JoinNames(RaceNames()) +
                "\nAlignments: " + JoinNames(NpcAlignmentNames()) +
                "\nNames may be typed in any case.\n\nExample: velgen npc --class ranger "
                "--race half-elf --level 5 --align \"chaotic good\" -n 3\n");
}

// The footer lists DragonAlignmentList, the same list that DragonChoices prints when it refuses an
// alignment.
void AddDragonCommand(CLI::App& app, Commands& c) {
  c.dragon = app.add_subcommand(
      "dragon", "Dragon sheets: the printout's 25 rows, an empty line between sheets");
  c.dragon
      ->add_option("--hd,--hit-dice", c.dragon_options.hit_dice,
                   "Fix the hit dice, 1 to 15; 0 or random for random")
      ->type_name("HD");
  c.dragon
      ->add_option("--align,--alignment", c.dragon_options.alignment,
                   "Fix the alignment by code or name (default random)")
      ->type_name("ALIGN");
  AddCommonOptions(*c.dragon, c.common);
  AddPdfOptions(*c.dragon, c.pdf);
  c.dragon->footer("Alignments: " + JoinNames(DragonAlignmentList()) +
                   "\n\nExample: velgen dragon --hd 12 --align C/G\n");
}

// Both words are positional and optional, so CLI11 gives a single word to the race even when it is
// a sex. NameChoices sorts that out after the parse.
void AddNameCommand(CLI::App& app, Commands& c) {
  c.name = app.add_subcommand(
      "name", "Names for NPCs, one per line: a first name and a family, clan or byname");
  c.name->add_option("race", c.name_options.race, "The race (default random, drawn for every name)")
      ->type_name("RACE");
  c.name
      ->add_option("sex", c.name_options.sex,
                   "male or female (default random, drawn for every name)")
      ->type_name("SEX");
  AddCommonOptions(*c.name, c.common);
  c.name->footer("Races: " + JoinNames(RaceNames()) +
                 "\nSexes: male, female\nNames may be typed in any case. With the same seed, "
                 "velgen npc names its NPCs from the same stream of names.\n"
                 "A NAMES.TXT in the working folder (or in ~/.local/share/veltools) adds to or "
                 "replaces the built-in lists.\n\nExample: velgen name dwarf female -n 10\n");
}

void AddRollCommand(CLI::App& app, Commands& c) {
  c.roll = app.add_subcommand("roll", "Dice: one total per line");
  c.roll
      ->add_option("dice", c.notation,
                   "d4 d6 d8 d10 d12 d20 d% (any dN), a range low..high such as 3..18, NdM+K "
                   "such as 3d6+2 (the total with the single dice), or any dice notation such "
                   "as 4d6kh3, 2d20kl1, d6!, 10d10>=8f1 or 6x4d6kh3 (one total per result)")
      ->type_name("DICE")
      ->required();
  AddCommonOptions(*c.roll, c.common);
  // Has to come after AddCommonOptions, which creates the option; get_option throws when there is
  // none of that name.
  c.roll_count = c.roll->get_option("--count");
  c.roll->add_flag("--explain", c.explain,
                   "Each result explained: every die with its marks, then the total "
                   "(4d6kh3: [6, 5, (2), 4] = 15)");
  c.roll->add_flag("--odds", c.odds,
                   "Roll nothing: the distribution of the totals, each with its exact chance "
                   "(or an estimate, which says so) and a bar, then min, max, mean and "
                   "standard deviation");
  c.roll
      ->add_option("--at-least", c.at_least,
                   "With the odds, the chance of a total of T or more (may be given more than "
                   "once); implies --odds")
      ->type_name("T");
  c.roll->footer(
      "Dice notation: NdX, dX, d%, dF, d66, zX; + - * / ( ) floor ceil round abs min max; keep "
      "and drop k kh kl d dh dl; explode ! !! !p; reroll r ro; successes >=8 and failures f1; "
      "cs cf; min3 max5; u; s sa sd; groups {1d20+5, 1d20+3}kh1; repeats 6x4d6kh3; labels "
      "3d6[fire]; # comments.\n\n"
      "Examples: velgen roll d20 -n 5, velgen roll 3..18, velgen roll 3d6+2, "
      "velgen roll 4d6kh3 --explain, velgen roll 2d20kh1 --at-least 11\n");
}

void AddPrintCommand(CLI::App& app, Commands& c) {
  c.print = app.add_subcommand(
      "print",
      "Render a printer stream file, such as VELTOOLS.PRN, to PDF as the paper would look");
  // A reference into Commands, not a copy: the options and the callback below write through it
  // long after this function has returned.
  PrintOptions& o = c.print_options;
  c.print->add_option("file", o.file, "The stream file")->type_name("FILE")->required();
  c.print
      ->add_option("-o,--output", o.output,
                   "The PDF (default FILE with .PDF); - writes it to standard output")
      ->type_name("OUT.pdf")
      ->each([&o](const std::string&) { o.output_given = true; });
  c.print
      ->add_option("--definition", o.definition,
                   "The printer definition the stream was made with (default the one "
                   "VELTOOLS.DAT names, else the one whose codes the stream holds)")
      ->type_name("NAME.PRD");
  c.print->add_option("--paper", o.paper, "a4 (the default) or letter")->type_name("SIZE");
  c.print->footer("Example: velgen print VELTOOLS.PRN -o sheets.pdf --definition EPSON.PRD\n");
}

// All forms share one command, so CLI11 accepts any mix of their options and RunTable sorts out
// what belongs together. The positional words are not marked as required, because --list stands
// without them.
void AddTableCommand(CLI::App& app, Commands& c) {
  c.table = app.add_subcommand(
      "table", "The referee's table files: roll a table, list them, check, import and export");
  TableOptions& o = c.table_options;
  c.table
      ->add_option("what", o.words,
                   "The table to roll: its name, FILE (the file's first table) or FILE:Table, "
                   "FILE being a table file's name or path; or check FILE..., import FILE, "
                   "export TABLE")
      ->type_name("TABLE");
  c.table->add_flag("--list", o.list, "List every table found, with its file");
  c.table->add_flag("--explain", o.explain,
                    "Under each result, every table rolled, its roll and the row it gave");
  c.table->add_flag("--no-names", o.no_names,
                    "Make the NPCs of [@npc] without names ([@name] still makes names)");
  c.table
      ->add_option("--from", o.from,
                   "import: the form of FILE: list (one result a line), csv, tsv or foundry "
                   "(Foundry VTT RollTable JSON)")
      ->type_name("FORM");
  c.table->add_option("--to", o.to, "export: foundry (Foundry VTT RollTable JSON)")
      ->type_name("FORM");
  c.table
      ->add_option("-o,--output", o.output,
                   "import, export: write this file instead of standard output")
      ->type_name("FILE");
  c.table->add_option("--name", o.name, "import: name the table (default the file's name)")
      ->type_name("NAME");
  AddCommonOptions(*c.table, c.common);
  c.table->footer(
      "Forms:\n"
      "  velgen table TABLE [-n N] [--seed N] [--explain] [--no-names] [--format FORMAT]\n"
      "  velgen table --list\n"
      "  velgen table check FILE...  (faults as FILE:LINE:COLUMN: message; exit status 3)\n"
      "  velgen table import FILE --from list|csv|tsv|foundry [-o OUT.md] [--name NAME]\n"
      "  velgen table export TABLE --to foundry [-o OUT.json]\n"
      "Table files (*.md) are read from TABLES in the current folder, "
      "~/.local/share/veltools/tables and the program's data folder, in that order.\n\n"
      "Example: velgen table roadside:Encounter -n 5 --explain\n");
}

// velgen table in the form its first word (or --list) gives, with the options of that form.
int RunTable(const Commands& c, std::ostream& out, std::ostream& err) {
  // Works in three steps: the form sets how many words and which options it takes, anything beyond
  // those is refused, and then the form is run. A refusal therefore comes before any file is
  // touched.
  const TableOptions& o = c.table_options;
  const std::vector<std::string>& w = o.words;
  std::string form;
  std::vector<std::string_view> takes;
  // How many positional words the form may have; 1 is for rolling, where the table's name is the
  // only word.
  std::size_t words = 1;
  if (o.list) {
    form = "--list";
    takes = {"--json", "--format", "--cp437"};
    // --list is tested before the words, so in "velgen table --list check" the word check is not a
    // form but one argument too many.
    words = 0;
  } else if (w.empty()) {
    return Usage(err,
                 "table needs the table to roll, such as velgen table roadside:Encounter, or "
                 "--list, check FILE, import FILE or export TABLE");
  } else if (w[0] == "check") {
    form = "check";
    if (w.size() < 2)
      return Usage(err,
                   "check needs the table files to check, such as velgen table check "
                   "inn.md (a table named check is rolled as FILE:check)");
    // Check takes any number of files, so the limit is set to what was typed and the test for
    // surplus words cannot fail.
    words = w.size();
  } else if (w[0] == "import" || w[0] == "export") {
    form = w[0];
    takes = {form == "import" ? "--from" : "--to", "--output"};
    if (form == "import") takes.push_back("--name");
    if (w.size() < 2) {
      return Usage(err, form == "import"
                            ? "import needs the file to import, such as velgen table import "
                              "list.txt --from list"
                            : "export needs the table to export, such as velgen table export "
                              "roadside:Encounter --to foundry");
    }
    words = 2;
  } else {
    takes = {"--count", "--seed", "--json", "--format", "--cp437", "--explain", "--no-names"};
  }
  // The first surplus word is the one at index `words`: in "import a.csv b.csv" the limit is 2 and
  // the message names b.csv.
  if (w.size() > words) {
    return Usage(err, "'" + w[words] + "' is one argument too many for velgen table" +
                          (form.empty() ? std::string() : " " + form) +
                          "; run 'velgen table --help' for its forms");
  }
  // Every option of the command except --list, by its long name. A new option has to be added
  // here, or forms that do not use it accept it silently, and to `takes` of each form that does
  // use it. A name not registered on the command would make count() throw.
  for (std::string_view option : {"--count", "--seed", "--json", "--format", "--cp437", "--explain",
                                  "--no-names", "--from", "--to", "--output", "--name"}) {
    // Counts how often the option was typed, under any of its names, so "-o" is found as --output.
    // A default value does not count.
    if (c.table->count(std::string(option)) == 0 ||
        std::find(takes.begin(), takes.end(), option) != takes.end())
      continue;
    return Usage(err, std::string(option) + " is not for velgen table" +
                          (form.empty() ? std::string(" TABLE") : " " + form) +
                          "; run 'velgen table --help' for its forms");
  }
  // Passes on the files alone, without the word check in front of them.
  if (form == "check") return RunTableCheck({w.begin() + 1, w.end()}, out, err);
  if (form == "import") {
    if (o.from.empty())
      return Usage(err, "import needs the form of the file: --from list, csv, tsv or foundry");
    return RunTableImport(w[1], o.from, o.name, o.output, out, err);
  }
  if (form == "export") {
    if (o.to.empty()) return Usage(err, "export needs the form to write: --to foundry");
    return RunTableExport(w[1], o.to, o.output, out, err);
  }
  // Only rolling and listing get this far. For --list the count and the seed are certain to be the
  // defaults, since typed ones were refused above; Prepare is needed there for the format and the
  // code page.
  dice::Generator random;
  Settings settings;
  if (!Prepare(c.common, random, settings, err)) return kExitUsage;
  if (o.list) return RunTableList(settings, out, err);
  // The option is phrased as a refusal and the parameter as a wish, hence the negation.
  return RunTableRolls(random, w[0], o.explain, !o.no_names, settings, out, err);
}

// The dice of velgen roll: the forms it has always read (dN, NdM+K and ranges) as they always
// were, anything else as dice notation; --explain, --odds and --at-least read every form but a
// range as notation.
int RunRollCommand(const Commands& c, dice::Generator& random, Settings& settings,
                   std::ostream& out, std::ostream& err) {
  // --at-least alone asks for the odds, so the refusals below apply to it as well, with or without
  // --odds.
  const bool odds = c.odds || !c.at_least.empty();
  if (odds && c.explain) return Usage(err, "--explain and --odds ask for two outputs; give one");
  if (odds && c.roll_count != nullptr && c.roll_count->count() > 0) {
    return Usage(err, "--odds rolls nothing, so -n does not go with it");
  }
  std::vector<std::int64_t> at_least;
  for (const std::string& text : c.at_least) {
    std::int64_t t = 0;
    // The whole text must be a number that fits 64 bits. "-3" is accepted; "+3", "12x" and a
    // number too large are refused, since from_chars takes no plus sign, stops at the x, and
    // reports the overflow.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), t);
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) {
      return Usage(err, "--at-least needs a whole number, not '" + text + "'");
    }
    at_least.push_back(t);
  }

  DiceRequest request;
  std::string problem;
  // Always tried first, even with --explain or --odds, because its result and its message decide
  // between the branches below.
  const bool old_form = ParseDice(c.notation, request, problem);
  // Two dots mark a range, which is not passed to the notation parser, so the message from
  // ParseDice is the final word on a malformed one.
  if (c.notation.find("..") != std::string::npos) {
    if (!old_form) return Usage(err, problem);
    if (c.explain || odds) {
      // Builds the dice that match the range, widened to 64 bits before the subtraction. For 3..18
      // the width is 16 and the shift 2, giving 1d16+2; 1..6 gives 1d6 with nothing added; 0..9
      // gives 1d10-1, where to_string brings the minus sign.
      const std::int64_t width = std::int64_t{request.high} - request.low + 1;
      const std::int64_t add = std::int64_t{request.low} - 1;
      const std::string same = "1d" + std::to_string(width) + (add > 0 ? "+" : "") +
                               (add == 0 ? std::string() : std::to_string(add));
      return Usage(err,
                   "a range is one value, not dice: --explain and --odds take dice "
                   "notation, such as " +
                       same + " for " + c.notation);
    }
  }
  // Plain old forms end here and never reach the notation parser. The same 3d6+2 with --explain
  // goes on and is parsed again as notation.
  if (old_form && !c.explain && !odds) {
    if (!Prepare(c.common, random, settings, err)) return kExitUsage;
    return RunRolls(random, c.notation, request, settings, out, err);
  }
  const dice::ParseResult parsed = dice::Parse(c.notation);
  if (!parsed.Ok()) {
    // A text in the old forms' shape keeps the old forms' message ("a die of 0 sides").
    if (!old_form && !problem.empty() && OldFormShape(c.notation)) return Usage(err, problem);
    return Usage(err, "the dice '" + c.notation + "': " + parsed.error.Text());
  }
  if (!Prepare(c.common, random, settings, err)) return kExitUsage;
  if (odds) {
    // A fixed seed instead of the clock's, so the same command without --seed hands RunOdds the
    // same arguments each time and an estimate does not hang on the time of day.
    std::uint64_t seed = 1;
    // The result can be ignored, because Prepare has just accepted the same text.
    if (c.common.seed_given) ParseSeed(c.common.seed, seed);
    return RunOdds(parsed.expression, at_least, seed, settings, out, err);
  }
  return RunNotationRolls(random, parsed.expression, c.explain, settings, out, err);
}

// Runs the command that was parsed, once its own arguments are checked.
int RunParsedCommand(const Commands& c, std::ostream& out, std::ostream& err) {
  // Print and table leave before the paper check because they do not use the shared PDF options:
  // print has a paper of its own, and table has no --pdf.
  if (c.print->parsed()) return RunPrint(c.print_options, err);
  if (c.table->parsed()) return RunTable(c, out, err);
  const auto pdf_paper = paper::ParsePaperSize(c.pdf.paper);
  if (!pdf_paper) return Usage(err, "the paper must be a4 or letter, not '" + c.pdf.paper + "'");
  if (c.pdf.given && c.pdf.path.empty()) {
    return Usage(err, "the PDF's name is empty: give --pdf a file name, or - for standard output");
  }
  // Made for every remaining command; without --pdf its path is empty. Name and roll do not
  // receive it.
  PdfPrintouts pdf(c.pdf.path, *pdf_paper);
  // With --pdf - standard output holds the PDF alone.
  DiscardedOutput discarded;
  // Item, npc and dragon write to `results`, so their text cannot mix with the PDF's bytes; name
  // and roll have no --pdf and write to `out`. The discarding stream is declared above so that it
  // lives through the whole run.
  std::ostream& results = c.pdf.path == kStandardOutput ? discarded.stream : out;

  dice::Generator random;
  Settings settings;
  if (c.item->parsed()) {
    const auto menu_item = FindItemKind(c.kind);
    if (!menu_item) {
      return Usage(err, "unknown category '" + c.kind +
                            "'; valid categories: " + JoinNames(ItemKindNames()));
    }
    if (!Prepare(c.common, random, settings, err)) return kExitUsage;
    return RunItems(random, *menu_item, settings, pdf, results, err);
  }
  if (c.npc->parsed()) {
    npc::NpcState state;
    if (!NpcChoices(c.npc_options, state, err)) return kExitUsage;
    if (!Prepare(c.common, random, settings, err)) return kExitUsage;
    // A null generator tells RunNpcs to make sheets without names, and the user's name lists are
    // not loaded at all.
    if (c.npc_options.no_names) return RunNpcs(random, state, nullptr, settings, pdf, results, err);
    // Made only after all arguments have passed, so a bad option is reported before the name lists
    // are loaded. It lives in this block because RunNpcs gets a pointer to it.
    const names::NameGenerator names = UserNameGenerator(err);
    return RunNpcs(random, state, &names, settings, pdf, results, err);
  }
  if (c.name->parsed()) {
    std::optional<names::Race> race;
    std::optional<names::Sex> sex;
    if (!NameChoices(c.name_options, race, sex, err)) return kExitUsage;
    if (!Prepare(c.common, random, settings, err)) return kExitUsage;
    return RunNames(UserNameGenerator(err), race, sex, settings, out, err);
  }
  if (c.dragon->parsed()) {
    dragons::DragonState state;
    if (!DragonChoices(c.dragon_options, state, err)) return kExitUsage;
    if (!Prepare(c.common, random, settings, err)) return kExitUsage;
    return RunDragons(random, state, settings, pdf, results, err);
  }
  // One command has certainly been parsed, as the app requires it, and the six others have
  // returned, so this is roll. A new command needs its own test above, or it would be run as dice.
  return RunRollCommand(c, random, settings, out, err);
}

}  // namespace

// `args` holds the words after the program's name, since its first element is judged as the
// command.
int RunVelgen(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CLI::App app{
      "velgen: the VEL Tools generators from the command line. Magic items, NPCs, dragons, "
      "dice, names and the referee's own tables, as the program's screens make them.",
      "velgen"};
  // Exactly one command: a line without one fails in the parse, so RunParsedCommand never runs
  // with nothing selected.
  app.require_subcommand(1, 1);
  app.set_version_flag("--version", std::string(kVersion), "Print the version and end");
  app.footer(
      "Run 'velgen COMMAND --help' for the options of a command.\n"
      "Output is UTF-8 text unless --cp437, --json or --format is given. Exit status: 0 done, 1 "
      "output "
      "failed, 2 bad arguments, 3 faults found by velgen table check.\n");

  // CLI11 stores references to these fields while the commands are added and writes through them
  // during the parse, so this object must not be moved or copied in between.
  Commands c;
  AddItemCommand(app, c);
  AddNpcCommand(app, c);
  AddDragonCommand(app, c);
  AddRollCommand(app, c);
  AddPrintCommand(app, c);
  AddNameCommand(app, c);
  AddTableCommand(app, c);

  const std::vector<const CLI::App*> commands = c.All();
  // A first word that names no command is reported as such, not as a missing command.
  if (!args.empty() && !args.front().empty() && args.front()[0] != '-' &&
      std::none_of(commands.begin(), commands.end(),
                   [&](const CLI::App* command) { return command->check_name(args.front()); })) {
    return Usage(err, "unknown command '" + args.front() + "'; valid commands: " +
                          CommandList(commands) + "; run 'velgen --help' for more");
  }
  // Runs before the parse and on the words in the order typed, so a problem it finds is reported
  // in place of CLI11's own error.
  if (const auto problem = OrderProblem(app, commands, args)) return Usage(err, *problem);

  // This overload of parse takes words from the back of the vector, so it needs them last to first
  // and uses them up. That is why it gets a copy and `args` stays whole.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    // Help, version and validation errors are all kinds of ParseError, so the general handler must
    // stay last; placed first, it would answer --help with a usage error. app.help() gives the
    // help of the selected command when there is one.
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    return WriteHelp(app.help(), out, err);
  } catch (const CLI::CallForAllHelp&) {
    return WriteHelp(app.help("", CLI::AppFormatMode::All), out, err);
  } catch (const CLI::CallForVersion&) {
    return WriteHelp("velgen " + std::string(kVersion) + "\n", out, err, "version");
  } catch (const CLI::ValidationError& error) {
    // Values are checked before CLI11 looks for --help; help asked for still comes first.
    if (HelpAsked(app, commands)) return WriteHelp(app.help(), out, err);
    return Usage(err, Reworded(error, app, commands, c.notation));
  } catch (const CLI::ParseError& error) {
    return Usage(err, Reworded(error, app, commands, c.notation));
  }

  return RunParsedCommand(c, out, err);
}

}  // namespace vel::velgen
