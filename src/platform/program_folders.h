#pragma once
// Where a program finds what it brings along, from where the program itself is (/proc/self/exe).

#include <filesystem>
#include <optional>
#include <vector>

namespace vel::platform {

// The folder the running program is in; nothing when the system does not tell.
std::optional<std::filesystem::path> ProgramFolder();

// The folders the program's modules are looked for in, in order: the program's own folder (the
// build folder), lib/veltools beside an installed program's bin folder, and for a program
// somewhere in the build folder (the tests) the build folder.
std::vector<std::filesystem::path> ModuleFolders();

}  // namespace vel::platform
