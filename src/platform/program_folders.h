#pragma once
// Where a program finds what it brings along, from where the program itself is (/proc/self/exe).

#include <filesystem>
#include <optional>
#include <vector>

namespace vel::platform {

// The folder the running program is in; nothing when the system does not tell.
std::optional<std::filesystem::path> ProgramFolder();

}  // namespace vel::platform
