#pragma once
// velgen table: the referee's table files rolled, listed and checked, and tables brought in from
// a pasted list, CSV, TSV or Foundry VTT and taken out to Foundry. The files are found where the
// program finds them (TABLES here, the user's data folder, the program's data) and, for a table
// or a check, also by the path the command line gives. Each run returns the exit status.

#include <ostream>
#include <string>
#include <vector>

#include "dice/random.h"
#include "velgen/output.h"

namespace vel::velgen {

// `settings.count` results of the table `reference` names: "Name", "FILE" (its first table) or
// "FILE:Name", FILE being a file's name or its path. With `explain`, each with every table
// rolled, its roll and the row it gave. With `name_npcs` the NPCs of [@npc] are named as velgen
// npc names them.
int RunTableRolls(dice::Random& random, const std::string& reference, bool explain, bool name_npcs,
                  const Settings& settings, std::ostream& out, std::ostream& err);

// Every table found, one a line: how to name it, its file's title and its path.
int RunTableList(const Settings& settings, std::ostream& out, std::ostream& err);

// The faults of the files as FILE:LINE:COLUMN: message, one a line on `out`; nothing when the
// files are clean. Exit status kExitFaults when there is a fault.
int RunTableCheck(const std::vector<std::string>& files, std::ostream& out, std::ostream& err);

// The table of FILE (standard input for "-") read in the form `from` and written as the
// Markdown of a table file to `output`, or to `out` when no output file is given. The table is
// named `name`, else after the file.
int RunTableImport(const std::string& file, const std::string& from, const std::string& name,
                   const std::string& output, std::ostream& out, std::ostream& err);

// The table as the RollTable JSON of Foundry VTT (`to` is "foundry"), to `output` or `out`.
int RunTableExport(const std::string& reference, const std::string& to, const std::string& output,
                   std::ostream& out, std::ostream& err);

}  // namespace vel::velgen
