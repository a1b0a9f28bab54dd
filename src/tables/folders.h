#pragma once
// Where table files are found: TABLES in the working folder, tables/ in the user's data folder
// and in the program's installed data, in that order, so that a user's table goes before a
// shipped one of the same name.

#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace vel::tables {

// The folders to look in, in order: TABLES in `working` (any letter case), then tables/ in
// `user_data` (the user's data folder, ~/.local/share/veltools) when it is given, then tables/
// in each of the program's data folders. Only folders that are there.
std::vector<std::filesystem::path> TableFolders(
    const std::filesystem::path& working, const std::optional<std::filesystem::path>& user_data,
    std::span<const std::filesystem::path> data_folders);

}  // namespace vel::tables
