/*
 * Rolls, lists, checks, imports and exports tables. Apart from the import, which works on a single
 * text, each command fills a Library of its own through LoadTables and uses the Table pointers it
 * gives only while that library lives. Rolling and exporting go through FindUsable, which has
 * already reported the reason when it returns null. Rolls and lists are written by way of an
 * Output; the other commands build one text and hand it to WriteText. Problem puts a message on
 * `err` and returns the status passed to it.
 */
#include "velgen/table_runs.h"

#include <cerrno>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <optional>
#include <span>
#include <system_error>

#include "platform/files.h"
#include "platform/program_folders.h"
#include "tables/exchange.h"
#include "tables/folders.h"
#include "tables/library.h"
#include "tables/roller.h"
#include "text/text.h"
#include "velgen/messages.h"
#include "velgen/runs.h"
#include "velgen/velgen.h"

namespace vel::velgen {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kListHint = "; run 'velgen table --list' for the tables found";

// The length test keeps size() - 3 from wrapping below zero for short names and also refuses a
// bare ".md". "inn.MD" passes, as case is ignored.
bool EndsWithMd(std::string_view name) {
  return name.size() > 3 && text::SameIgnoringCase(name.substr(name.size() - 3), ".md");
}

// The file a table's reference names by its path ("inn.md", "notes/inn:Rumour"), when it names
// one: a file that is there and whose name ends with .md or holds a folder.
std::optional<std::string> PathOf(const std::string& reference) {
  // The form of the name is tested before the disk, so a plain "inn" is looked up as a table even
  // when a file called inn lies in the working folder. An error from the file system counts as no
  // file.
  const auto is_path = [](const std::string& candidate) {
    std::error_code ec;
    return (EndsWithMd(candidate) || candidate.find('/') != std::string::npos) &&
           fs::is_regular_file(candidate, ec);
  };
  // The whole reference is tried first, so a file whose own name holds a colon is still found.
  if (is_path(reference)) return reference;
  // Splitting at the last colon leaves earlier ones in the path: "C:/notes/inn.md:Rumour" gives
  // "C:/notes/inn.md".
  const auto colon = reference.rfind(':');
  if (colon != std::string::npos && is_path(reference.substr(0, colon)))
    return reference.substr(0, colon);
  return std::nullopt;
}

// The files named by their paths first, then every table file of the folders the program
// reads, all linked and checked.
void LoadTables(tables::Library& library, std::span<const std::string> paths) {
  // The path as typed is also the name its messages carry. FirstFault and RunTableCheck compare
  // against that exact text, so it must not be normalised here.
  for (const std::string& path : paths) library.AddFile(path, path);
  std::error_code ec;
  const fs::path here = fs::current_path(ec);
  library.AddFolders(
      tables::TableFolders(ec ? fs::path(".") : here, platform::UserDataFolder(),
                           platform::DataFolders(VEL_BUILD_DIR, VEL_SOURCE_DATA_DIR)));
  // Linking waits until every file has been added, so that a table can refer to one in a file
  // added later.
  library.Link();
}

// The first fault of a file, or of the lines of one of its tables.
const tables::Message* FirstFault(const tables::Library& library, const std::string& file,
                                  const tables::Table* table = nullptr) {
  int from = 0;
  int to = 0;
  if (table != nullptr) {
    from = table->place.line;
    // The nearest later start is searched for among all tables of the file, so the order of the
    // list does not matter.
    for (const auto& each : table->file->tables) {
      if (each->place.line > from && (to == 0 || each->place.line < to)) to = each->place.line;
    }
  }
  // The first fault is the first in the order of the library's messages, which is not compared by
  // line.
  for (const tables::Message& message : library.Messages()) {
    if (message.file != file) continue;
    if (table == nullptr || (message.line >= from && (to == 0 || message.line < to)))
      return &message;
  }
  return nullptr;
}

// The usable table a reference names, with its files loaded into `library`; nothing after the
// message that says why not.
const tables::Table* FindUsable(tables::Library& library, const std::string& reference,
                                std::ostream& err) {
  const std::optional<std::string> path = PathOf(reference);
  // The span looks straight at the string inside `path`, which therefore has to stay alive during
  // the call.
  LoadTables(library,
             path ? std::span<const std::string>(&*path, 1) : std::span<const std::string>());
  std::string error;
  const tables::Table* table = library.Find(reference, error);
  if (table == nullptr) {
    // A file given by its path that could not be read says why.
    const tables::Message* fault = path ? FirstFault(library, *path) : nullptr;
    if (fault != nullptr && fault->line == 0) {
      Problem(err, tables::FormatMessage(*fault), kExitUsage);
    } else {
      Problem(err, error + std::string(kListHint), kExitUsage);
    }
    return nullptr;
  }
  if (!table->usable) {
    // Limited to the lines of this table, so that a fault in a neighbouring table of the same file
    // is not given as the reason.
    const tables::Message* fault = FirstFault(library, table->file->shown, table);
    Problem(err,
            "the table '" + table->name + "' has faults and is not rolled" +
                (fault != nullptr ? ": " + tables::FormatMessage(*fault) : std::string()) +
                "; 'velgen table check " + table->file->shown + "' shows them all",
            kExitUsage);
    return nullptr;
  }
  return table;
}

// Text for a file (or standard output when `path` is empty): the exit status.
int WriteText(const std::string& path, const std::string& text, std::ostream& out,
              std::ostream& err) {
  if (path.empty()) {
    // Cleared first, so that an error left by an earlier call is not given as the reason for this
    // one.
    errno = 0;
    out << text;
    // Buffered text may fail only when it is flushed, so the stream is tested after this.
    out.flush();
    if (!out)
      return Problem(err, "the output could not be written" + WriteReason(errno),
                     kExitOutputFailed);
    return kExitDone;
  }
  const platform::IoResult written = platform::Files::WriteAtomicPath(path, text);
  if (!written.ok)
    return Problem(err, "cannot write " + path + ": " + written.error, kExitOutputFailed);
  return kExitDone;
}

// A text for a cell of a Markdown table: its bars escaped.
std::string Cell(std::string_view text) {
  std::string cell;
  for (char c : text) {
    // An unescaped bar would start a new column: "a|b" becomes "a\|b".
    if (c == '|') cell += '\\';
    cell += c;
  }
  return cell;
}

}  // namespace

int RunTableRolls(dice::Random& random, const std::string& reference, bool explain, bool name_npcs,
                  const Settings& settings, std::ostream& out, std::ostream& err) {
  tables::Library library;
  const tables::Table* table = FindUsable(library, reference, err);
  if (table == nullptr) return kExitUsage;
  // [@name] makes its names as velgen name does, with the user's name list file if there is
  // one; [@npc] names its NPCs as velgen npc does, from the names' stream of the seed.
  const names::NameGenerator names = UserNameGenerator(err);
  dice::Generator name_stream = names::NameStream(settings.seed);
  // The roller gets a callback that refers to `names` and a pointer to `name_stream`, so both are
  // declared before it and outlive it. A null stream means that NPCs are not named.
  tables::Roller roller(random, {.names = [&]() -> const names::NameGenerator& { return names; },
                                 .npc_stream = name_npcs ? &name_stream : nullptr});
  Output output(out, settings);
  WithWriter(settings.format, output, [&](auto& writer) {
    tables::Result result;
    for (std::int64_t i = 0; i < settings.count && output.Good(); ++i) {
      roller.Roll(*table, result, {.explain = explain});
      writer.Table(*table, result);
    }
  });
  return Finish(output, out, err);
}

int RunTableList(const Settings& settings, std::ostream& out, std::ostream& err) {
  tables::Library library;
  LoadTables(library, {});
  struct Entry {
    std::string reference;
    const tables::Table* table;
  };
  // Gathered in full before anything is written, because the column widths depend on the longest
  // reference and title.
  std::vector<Entry> entries;
  std::size_t width = 0;
  std::size_t title_width = 0;
  for (const tables::Table* table : library.Tables()) {
    // By the file's name where that finds the table, else by the file's path.
    std::string reference = table->file->stem + ":" + table->name;
    std::string error;
    // Two files with the same stem and table name cannot both be reached as "inn:Rumour". A table
    // for which the lookup gives another one, or none, is listed by its file's path.
    if (library.Find(reference, error) != table) reference = table->file->shown + ":" + table->name;
    width = std::max(width, reference.size());
    title_width = std::max(title_width, table->file->title.size());
    entries.push_back({std::move(reference), table});
  }
  Output output(out, settings);
  // The heading is left out when there are no entries, so an empty list writes no lines.
  if (settings.format == Format::kMarkdown && !entries.empty())
    output.Utf8Line("| Table | Title | File |\n|---|---|---|");
  JsonText json;
  for (const Entry& entry : entries) {
    const tables::Table& table = *entry.table;
    const std::string faults = table.usable ? "" : " (has faults, not rolled)";
    switch (settings.format) {
      case Format::kJson:
        output.Object(json.Object({{"Reference", entry.reference},
                                   {"Table", table.name},
                                   {"Title", table.file->title},
                                   {"File", table.file->shown},
                                   {"Usable", table.usable}}));
        break;
      case Format::kMarkdown:
        output.Utf8Line("| " + Cell(entry.reference) + faults + " | " + Cell(table.file->title) +
                        " | " + Cell(table.file->shown) + " |");
        break;
      case Format::kText: {
        std::string line = entry.reference;
        // The widths are maxima over all entries, so resize only pads and never cuts. With a
        // longest reference of 12 and a longest title of 20, titles start at offset 14 and files
        // at 36.
        line.resize(width + 2, ' ');
        line += table.file->title;
        line.resize(width + 2 + title_width + 2, ' ');
        output.Utf8Line(line + table.file->shown + faults);
        break;
      }
    }
  }
  return Finish(output, out, err);
}

int RunTableCheck(const std::vector<std::string>& files, std::ostream& out, std::ostream& err) {
  tables::Library library;
  // The folders are loaded along with the named files so that references to their tables can be
  // resolved.
  LoadTables(library, files);
  std::string text;
  for (const tables::Message& message : library.Messages()) {
    // Faults in files that were not named are passed over and do not affect the exit status.
    if (std::find(files.begin(), files.end(), message.file) == files.end()) continue;
    text += Printable(tables::FormatMessage(message)) + "\n";
  }
  const int status = WriteText({}, text, out, err);
  // A failed write takes precedence over the faults found.
  if (status != kExitDone) return status;
  return text.empty() ? kExitDone : kExitFaults;
}

int RunTableImport(const std::string& file, const std::string& from, const std::string& name,
                   const std::string& output, std::ostream& out, std::ostream& err) {
  const std::optional<tables::ImportFormat> format = tables::FindImportFormat(from);
  if (!format) {
    return Problem(err,
                   "the form to import from must be list, csv, tsv or foundry, not '" + from + "'",
                   kExitUsage);
  }
  std::string input;
  if (file == "-") {
    input.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  } else {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return Problem(err, "no such file: " + file, kExitUsage);
    if (fs::file_size(file, ec) > tables::kMaxFileBytes)
      return Problem(err, file + " is larger than 4 MB and is not read", kExitUsage);
    // The limit is given again because the file may have grown since its size was taken.
    const std::optional<std::string> read = platform::Files::ReadPath(file, tables::kMaxFileBytes);
    if (!read) return Problem(err, "cannot read " + file, kExitUsage);
    input = *read;
  }
  // Standard input has no size to ask for beforehand, so its limit is applied once it has been
  // read.
  if (input.size() > tables::kMaxFileBytes)
    return Problem(err, "the input is larger than 4 MB and is not read", kExitUsage);
  // The name used when none was given: "lists/inn.csv" gives "inn", standard input gives "Table".
  const std::string stem = file == "-" ? std::string("Table") : fs::path(file).stem().string();
  const tables::ImportResult imported =
      tables::ImportTable(input, *format, name.empty() ? stem : name);
  if (!imported.ok)
    return Problem(err, (file == "-" ? "standard input" : file) + ": " + imported.error,
                   kExitUsage);
  return WriteText(output, imported.markdown, out, err);
}

int RunTableExport(const std::string& reference, const std::string& to, const std::string& output,
                   std::ostream& out, std::ostream& err) {
  // Tested before the library is loaded, so a wrong form is refused without reading any table
  // files.
  if (!text::SameIgnoringCase(to, "foundry"))
    return Problem(err, "tables are exported to foundry, not '" + to + "'", kExitUsage);
  tables::Library library;
  const tables::Table* table = FindUsable(library, reference, err);
  if (table == nullptr) return kExitUsage;
  return WriteText(output, tables::ExportFoundry(*table), out, err);
}

}  // namespace vel::velgen
