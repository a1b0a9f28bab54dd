#pragma once
// Where velgen finds what it brings along, from where the program itself is.

#include <filesystem>
#include <vector>

namespace vel::velgen {

// The folders the shipped printer definitions are looked for in after the current one:
// share/veltools beside an installed program's bin folder, data/ beside the program, and for
// the program in the build folder the source tree's data/ folder.
std::vector<std::filesystem::path> DataFolders();

}  // namespace vel::velgen
