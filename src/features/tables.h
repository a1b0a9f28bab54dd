#pragma once
// Roll Dice -> Tables: the referee's table files, found and checked as the screen opens, listed
// by their file's title and name; a table rolled shows its result in the item screen's windows,
// to print, copy, explain or roll again. Every result is kept in the journal.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "features/npcs.h"
#include "program/program.h"

namespace vel::features {

// What the screen keeps for the whole run: where the user's own table files are, and the faults
// it has shown, so that a file's faults are shown once, not every time the list opens.
struct TableScreenState {
  // The user's data folder, whose tables/ holds the user's table files; empty: none.
  std::filesystem::path UserFolder;
  std::vector<std::string> shown_faults;
};

// The command window's text under a result (code page 437; the guillemets are 174 and 175).
inline constexpr std::string_view kTableCommands =
    "Print \xAEP\xAF  Another \xAESPACEBAR\xAF  Explain \xAE"
    "E\xAF  Copy \xAE"
    "C\xAF  List \xAE"
    "ESC\xAF";

// The list, its results and their explanations until ESC on the list. The table files are read
// from TABLES in the working folder, tables/ in the user's data folder and in the program's data
// folders. [@name] makes its names with the run's name generator (RunNameGenerator, built when
// the first name is made), and [@npc] names its NPCs as the NPCs menu does, from the names' own
// stream, seeded from the clock as the list opens, unless p.NamesOn is false.
// Leaves its windows on the screen for the main loop to repaint over.
void ShowTables(Program& p, TableScreenState& state, NpcNames& names);

}  // namespace vel::features
