#pragma once
// The runs of velgen's four generating commands: `settings.count` results, each written in the
// chosen format as soon as it is made and, with --pdf, printed into the PDF. Each returns the
// exit status.

#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>

#include "dice/notation.h"
#include "dice/random.h"
#include "dragons/dragon_record.h"
#include "names/names.h"
#include "npc/npc_record.h"
#include "velgen/choices.h"
#include "velgen/output.h"
#include "velgen/paper_output.h"

namespace vel::velgen {

// Items of Magic Items menu item `menu_item`, its category drawn anew for every item.
int RunItems(dice::Generator& random, int menu_item, const Settings& settings, PdfPrintouts& pdf,
             std::ostream& out, std::ostream& err);
// The name generator of a run that names: the built-in lists with those of the name list file,
// NAMES.TXT of the working folder or else of the user's data folder. A file that cannot be used
// is reported on `err` in one line, and the built-in lists are used.
names::NameGenerator UserNameGenerator(std::ostream& err);

// NPCs with the choices `state` holds fixed, each named by `names` (none: no names) from the
// names' own stream of the run's seed.
int RunNpcs(dice::Generator& random, npc::NpcState& state, const names::NameGenerator* names,
            const Settings& settings, PdfPrintouts& pdf, std::ostream& out, std::ostream& err);
// Names of `race` and `sex`, each drawn anew for every name when not given, all from the names'
// own stream of the run's seed.
int RunNames(const names::NameGenerator& names, std::optional<names::Race> race,
             std::optional<names::Sex> sex, const Settings& settings, std::ostream& out,
             std::ostream& err);
// Dragons with the presets `state` holds.
int RunDragons(dice::Random& random, dragons::DragonState& state, const Settings& settings,
               PdfPrintouts& pdf, std::ostream& out, std::ostream& err);
// Rolls of the dice `notation` names.
int RunRolls(dice::Generator& random, const std::string& notation, const DiceRequest& request,
             const Settings& settings, std::ostream& out, std::ostream& err);
// Rolls of dice notation, each repeat a result of its own; with `explain` the text gives each
// result's explanation instead of its total. A roll that fails (a division by zero) ends the
// run with its message and status 2 after the results before it.
int RunNotationRolls(dice::Random& random, const dice::Expression& expression, bool explain,
                     const Settings& settings, std::ostream& out, std::ostream& err);
// The odds of the notation, with P(>= t) for every t of `at_least`; an estimate rolls from
// `seed`.
int RunOdds(const dice::Expression& expression, std::span<const std::int64_t> at_least,
            std::uint64_t seed, const Settings& settings, std::ostream& out, std::ostream& err);

}  // namespace vel::velgen
