#pragma once
// The table files of a run: read and checked, their calls linked to the tables they name, and
// looked up by name for rolling. Files are only ever read.

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tables/table_file.h"

namespace vel::tables {

// A table file may hold at most 4 MB.
inline constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;

class Library {
 public:
  // Reads a table file (at most kMaxFileBytes) and adds its tables; what is wrong with it
  // becomes messages naming it as `shown` (the path as given, when empty). A file already read
  // is not read again.
  void AddFile(const std::filesystem::path& path, std::string shown = {});
  // Adds a file's text read elsewhere: tests and fuzzing.
  void AddText(std::string shown, std::string_view text, std::filesystem::path path = {});
  // Adds the table files (*.md) of each folder in order, each folder's files by name. A folder
  // that is not there adds nothing.
  void AddFolders(std::span<const std::filesystem::path> folders);

  // Links every call to the table it names and checks the calls: unknown tables, files,
  // columns and variables, and tables that can never finish. Call once, after adding files and
  // before rolling; the messages are then sorted by file, line and column.
  void Link();

  // Every fault found, as `file:line:column: message` says it.
  const std::vector<Message>& Messages() const { return messages_; }
  const std::vector<std::unique_ptr<TableFile>>& Files() const { return files_; }
  // Every table, file by file in the order they were added.
  std::vector<const Table*> Tables() const;

  // The table that `reference` names: "Name", "FILE" (its first table) or "FILE:Name", where
  // FILE is a file's name with or without ".md", or its path as given. A name found in several
  // files is the one of the first file. Nothing, with the reason in `error`, when there is no
  // such table.
  const Table* Find(std::string_view reference, std::string& error) const;

 private:
  const TableFile* FindFile(std::string_view name, const TableFile* near) const;
  const Table* FindTable(std::string_view key, const TableFile* file) const;
  void LinkTemplate(Template& result, Table& table);
  void CheckEndings();

  std::vector<std::unique_ptr<TableFile>> files_;
  std::vector<Message> messages_;
  std::vector<std::string> given_;  // the files AddFile was given, in order
  std::vector<std::string> variables_set_;
};

}  // namespace vel::tables
