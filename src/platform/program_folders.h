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

// The user's own data folder, where files of the user's making (the name list) are looked for
// after the working folder: $XDG_DATA_HOME/veltools when XDG_DATA_HOME is an absolute path, else
// $HOME/.local/share/veltools; nothing when neither variable helps. The folder need not exist.
std::optional<std::filesystem::path> UserDataFolder();

}  // namespace vel::platform
