#pragma once
// Where a program finds what it brings along, from where the program itself is (/proc/self/exe).

#include <filesystem>
#include <optional>
#include <vector>

namespace vel::platform {

// The folder the running program is in; nothing when the system does not tell.
std::optional<std::filesystem::path> ProgramFolder();

// The folders the read-only data shipped with the program (help text, printer definitions) is
// looked for in, those that exist, each once: share/veltools beside the bin folder of an
// installed program, data/ beside a program kept together with its data, and for a program in
// `build_folder` itself (never an installed or copied one) `source_data`, the source tree's
// data/ folder.
std::vector<std::filesystem::path> DataFolders(const std::filesystem::path& build_folder,
                                               const std::filesystem::path& source_data);

// The user's home folder, which holds the user's own data (~/.local/share/veltools): HOME, else
// the home folder the system's user database names; nothing when neither gives an absolute path.
std::optional<std::filesystem::path> HomeFolder();

}  // namespace vel::platform
