/*
 * Gathers table files from paths, folders or ready text, ties each call in a result to the table
 * it names, and answers lookups by name. Adding a file appends to files_ and leaves its faults in
 * messages_; no call is resolved at that point. Link then works over the whole collection: it
 * gathers the variables that are set, resolves calls and variables cell by cell, looks for tables
 * that cannot finish, and sorts the messages last. Call targets are plain pointers to tables held
 * by unique_ptr, so they stay valid when files_ grows. Table names and file stems are compared in
 * the form FoldName gives them.
 */
#include "tables/library.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

#include "platform/files.h"
#include "tables/markdown_reader.h"

namespace vel::tables {

namespace fs = std::filesystem;

namespace {

bool EndsWithMd(std::string_view name) {
  // The name must be longer than the suffix, so a file called just ".md" does not count and no
  // stem is cut to nothing. Folding makes "GEMS.MD" count too.
  return name.size() > 3 && FoldName(name.substr(name.size() - 3)) == ".md";
}

std::string WithoutMd(std::string_view name) {
  return std::string(EndsWithMd(name) ? name.substr(0, name.size() - 3) : name);
}

// Calls Visit on every call of a result, options and variable values included.
template <class Visit>
void ForEachCall(Template& result, Visit&& visit) {
  for (Node& node : result.nodes) {
    if (auto* call = std::get_if<std::unique_ptr<CallPiece>>(&node.piece)) {
      // The piece holds its call through a unique_ptr, hence two dereferences. The call is not
      // const, which lets LinkTemplate store the target in place.
      visit(**call);
    } else if (auto* choice = std::get_if<ChoicePiece>(&node.piece)) {
      for (Template& option : choice->options) ForEachCall(option, visit);
    } else if (auto* set = std::get_if<SetPiece>(&node.piece)) {
      ForEachCall(set->value, visit);
    }
  }
}

// Visits a node before whatever is nested in its options or value, so a SetPiece is seen as well
// as the pieces inside its value.
template <class Visit>
void ForEachNode(const Template& result, Visit&& visit) {
  for (const Node& node : result.nodes) {
    visit(node);
    if (const auto* choice = std::get_if<ChoicePiece>(&node.piece)) {
      for (const Template& option : choice->options) ForEachNode(option, visit);
    } else if (const auto* set = std::get_if<SetPiece>(&node.piece)) {
      ForEachNode(set->value, visit);
    }
  }
}

}  // namespace

std::string FormatMessage(const Message& message) {
  // A line of 0 marks a fault of the file as a whole, as AddFile reports them: "a.md: no such
  // file" against "a.md:3:5: ...".
  if (message.line <= 0) return message.file + ": " + message.text;
  return message.file + ":" + std::to_string(message.line) + ":" + std::to_string(message.column) +
         ": " + message.text;
}

// Lower-cases ASCII letters, turns each run of blanks into one space and drops blanks at both
// ends: "  Wild \t Magic " becomes "wild magic". Other bytes pass unchanged, so accented letters
// still differ by case.
std::string FoldName(std::string_view name) {
  std::string folded;
  bool blank = false;
  for (char c : name) {
    if (c == ' ' || c == '\t') {
      // A blank is only remembered here and written before the next other character, so trailing
      // blanks never reach the result. Before the first character there is nothing to separate,
      // and it is forgotten.
      blank = !folded.empty();
      continue;
    }
    if (blank) folded += ' ';
    blank = false;
    folded += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return folded;
}

void Library::AddFile(const fs::path& path, std::string shown) {
  if (shown.empty()) shown = path.string();
  std::error_code ec;
  // The canonical form makes two spellings of one path compare equal, such as "a/../t.md" and
  // "t.md". The weak variant also accepts a path that does not exist, which is reported further
  // down.
  const fs::path canonical = fs::weakly_canonical(path, ec);
  for (const auto& file : files_) {
    // A file whose text was added without a path has nothing to compare and is passed over.
    if (!file->path.empty() && file->path == (ec ? path : canonical)) return;
  }
  // Recorded before the checks that can fail, so a file that cannot be read still has its place in
  // the message order that Link builds.
  given_.push_back(shown);
  // Returns nothing, so "return fault(...)" reports and leaves in one step. It refers to `shown`,
  // which is therefore moved away only in the last statement, after the last possible fault.
  const auto fault = [&](std::string text) { messages_.push_back({shown, 0, 0, std::move(text)}); };
  if (!fs::exists(path, ec)) return fault("no such file");
  if (!fs::is_regular_file(path, ec)) return fault("not a file");
  const auto size = fs::file_size(path, ec);
  if (ec) return fault("cannot be read: " + ec.message());
  if (size > kMaxFileBytes) return fault("the file is larger than 4 MB and is not read");
  const auto text = platform::Files::ReadPath(path, kMaxFileBytes);
  if (!text) return fault("cannot be read");
  AddText(std::move(shown), *text, ec ? path : canonical);
}

void Library::AddText(std::string shown, std::string_view text, fs::path path) {
  auto file = std::make_unique<TableFile>();
  // Taken before `shown` is moved from. Only the file name counts for the stem, not its folders.
  const std::string name = fs::path(shown).filename().string();
  file->shown = std::move(shown);
  file->path = std::move(path);
  file->stem = FoldName(WithoutMd(name));
  // The reader copies file->shown into its messages and gives each table a pointer to *file. The
  // name must be set by now, and the TableFile must stay where it is; the push below moves only
  // the unique_ptr.
  ReadTableFile(text, *file, messages_);
  if (file->title.empty()) file->title = WithoutMd(name);
  files_.push_back(std::move(file));
}

void Library::AddFolders(std::span<const fs::path> folders) {
  for (const fs::path& folder : folders) {
    std::vector<std::string> names;
    for (const platform::DirEntry& entry : platform::Files::ListFolder(folder)) {
      if (!entry.is_directory && EndsWithMd(entry.name)) names.push_back(entry.name);
    }
    // The order matters beyond looks: of two tables with one name, lookups take the one from the
    // file added first. Names compare byte by byte, so "B.md" comes before "a.md".
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) AddFile(folder / name);
  }
}

std::vector<const Table*> Library::Tables() const {
  std::vector<const Table*> tables;
  for (const auto& file : files_) {
    for (const auto& table : file->tables) tables.push_back(table.get());
  }
  return tables;
}

// An exact match with the path as shown beats a match of the stem. Folders in `name` count only
// for the exact match: "old/gems.md" otherwise finds any file with the stem "gems".
const TableFile* Library::FindFile(std::string_view name, const TableFile* near) const {
  const std::string stem = FoldName(WithoutMd(fs::path(name).filename().string()));
  const TableFile* found = nullptr;
  for (const auto& file : files_) {
    if (file->shown == name) return file.get();
    // The first stem match is kept, but the loop goes on, because a later file may still match
    // exactly.
    if (file->stem != stem || found) continue;
    found = file.get();
  }
  // A file beside the caller goes before one of the same name elsewhere.
  if (near && found && found != near) {
    for (const auto& file : files_) {
      if (file->stem == stem && file->path.parent_path() == near->path.parent_path())
        return file.get();
    }
  }
  return found;
}

// Expects a key already folded. With a null `file` it searches the files in the order they were
// added and takes the first hit.
const Table* Library::FindTable(std::string_view key, const TableFile* file) const {
  for (const auto& each : files_) {
    if (file && each.get() != file) continue;
    for (const auto& table : each->tables) {
      if (table->key == key) return table.get();
    }
  }
  return nullptr;
}

const Table* Library::Find(std::string_view reference, std::string& error) const {
  const std::string_view trimmed = [&] {
    const auto first = reference.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::string_view{};
    return reference.substr(first, reference.find_last_not_of(" \t") - first + 1);
  }();
  // The last colon splits the reference, because the reader reports table names that hold one,
  // while a path may contain it: "C:/t/gems.md:Ruby" gives "C:/t/gems.md" and "Ruby".
  if (const auto colon = trimmed.rfind(':'); colon != std::string_view::npos) {
    const std::string_view file_name = trimmed.substr(0, colon);
    const std::string_view table_name = trimmed.substr(colon + 1);
    const TableFile* file = FindFile(file_name, nullptr);
    if (!file) {
      error = "no table file '" + std::string(file_name) + "'";
      return nullptr;
    }
    if (const Table* table = FindTable(FoldName(table_name), file)) return table;
    error = "no table '" + std::string(table_name) + "' in " + file->shown;
    return nullptr;
  }
  // Table names go before file names: "gems" is a table called Gems in any file, and only failing
  // that the first table of gems.md.
  if (const Table* table = FindTable(FoldName(trimmed), nullptr)) return table;
  if (const TableFile* file = FindFile(trimmed, nullptr)) {
    if (!file->tables.empty()) return file->tables.front().get();
    error = file->shown + " holds no table";
    return nullptr;
  }
  error = "no table or table file '" + std::string(trimmed) + "'";
  return nullptr;
}

void Library::LinkTemplate(Template& result, Table& table) {
  // Besides the message, a fault takes the calling table out of use, not the table it calls.
  const auto report = [&](SourcePlace place, std::string text) {
    messages_.push_back({table.file->shown, place.line, place.column, std::move(text)});
    table.usable = false;
  };
  ForEachCall(result, [&](CallPiece& call) {
    const std::string key = FoldName(call.table);
    if (!call.file.empty()) {
      const TableFile* file = FindFile(call.file, table.file);
      if (!file) return report(call.place, "no table file '" + call.file + "'");
      call.target = FindTable(key, file);
      if (!call.target)
        return report(call.place, "no table '" + call.table + "' in " + file->shown);
    } else {
      // A call without a file looks in its own file first, so a local table hides one of the same
      // name elsewhere.
      call.target = FindTable(key, table.file);
      if (!call.target) call.target = FindTable(key, nullptr);
      if (!call.target) return report(call.place, "no table '" + call.table + "'");
    }
    if (call.column > call.target->Columns()) {
      const int columns = call.target->Columns();
      report(call.place, "'" + call.target->name + "' has " + std::to_string(columns) +
                             (columns == 1 ? " result column" : " result columns") + ", not " +
                             std::to_string(call.column));
      // CheckEndings turns target and column into an index, so a column past the table's last
      // would land on another table's node. Without a target the call is left out there.
      call.target = nullptr;
    }
  });
  ForEachNode(result, [&](const Node& node) {
    if (const auto* get = std::get_if<GetPiece>(&node.piece)) {
      // A name set in any cell of any file is enough. Whether the setting is rolled before this
      // reading is not checked.
      if (std::find(variables_set_.begin(), variables_set_.end(), get->name) ==
          variables_set_.end())
        report(get->place, "the variable $" + get->name + " is never set (set it with {$" +
                               get->name + " = ...})");
    }
  });
}

void Library::Link() {
  // All names must be gathered before the first cell is linked, since a variable may be read in an
  // earlier file than the one that sets it.
  for (const auto& file : files_) {
    for (const auto& table : file->tables) {
      for (const Row& row : table->rows) {
        for (const Template& cell : row.cells) {
          ForEachNode(cell, [&](const Node& node) {
            if (const auto* set = std::get_if<SetPiece>(&node.piece))
              variables_set_.push_back(set->name);
          });
        }
      }
    }
  }
  std::sort(variables_set_.begin(), variables_set_.end());
  variables_set_.erase(std::unique(variables_set_.begin(), variables_set_.end()),
                       variables_set_.end());
  for (const auto& file : files_) {
    for (const auto& table : file->tables) {
      for (Row& row : table->rows) {
        for (Template& cell : row.cells) LinkTemplate(cell, *table);
      }
    }
  }
  // Needs the targets of every call, so it follows the linking, and it adds messages, so it
  // precedes the sort.
  CheckEndings();
  // Messages by file in the order the files came (those that could not be read too), then by
  // line and column.
  std::unordered_map<std::string, std::size_t> order;
  // emplace keeps the number a name got first, so given files "a", "b", "a" rank 0, 1, 1 at most:
  // the repeat changes nothing. The last of the three loops covers every name in the messages, so
  // the lookups in the comparison never insert.
  for (const std::string& file : given_) order.emplace(file, order.size());
  for (const auto& file : files_) order.emplace(file->shown, order.size());
  for (const Message& message : messages_) order.emplace(message.file, order.size());
  std::stable_sort(messages_.begin(), messages_.end(), [&](const Message& a, const Message& b) {
    const std::size_t fa = order[a.file], fb = order[b.file];
    if (fa != fb) return fa < fb;
    if (a.line != b.line) return a.line < b.line;
    return a.column < b.column;
  });
}

// A table can finish when one of its rows can: a row whose calls all reach tables that can
// finish (in a choice, one option is enough; a count that may be 0 needs nothing). Worked out
// for each result column from the tables that need no call upward, each table looked at again
// only when a table it calls is found to finish. What never finishes would only ever call on.
void Library::CheckEndings() {
  // Each result column is a node of its own. With tables of 2 and 3 columns the nodes are 0-1 and
  // 2-4, and a call to column 2 of the second table is node 2 + 2 - 1 = 3.
  std::unordered_map<const Table*, std::size_t> first_node;
  std::vector<Table*> table_of;
  std::vector<int> column_of;
  for (const auto& file : files_) {
    for (const auto& table : file->tables) {
      first_node[table.get()] = table_of.size();
      for (int c = 0; c < table->Columns(); ++c) {
        table_of.push_back(table.get());
        column_of.push_back(c);
      }
    }
  }
  const std::size_t count = table_of.size();
  const auto node_of = [&](const CallPiece& call) {
    return first_node[call.target] + static_cast<std::size_t>(call.column - 1);
  };
  // The calls turned round: for each node, the nodes that call it. One caller may stand here
  // several times, which costs only a repeated look.
  std::vector<std::vector<std::size_t>> callers(count);
  for (std::size_t n = 0; n < count; ++n) {
    for (Row& row : table_of[n]->rows) {
      if (static_cast<std::size_t>(column_of[n]) >= row.cells.size()) continue;
      ForEachCall(row.cells[static_cast<std::size_t>(column_of[n])], [&](CallPiece& call) {
        if (call.target) callers[node_of(call)].push_back(n);
      });
    }
  }
  std::vector<char> finishes(count, 0);
  // Every node of a template must finish, but only one option of a choice. The lambda is handed to
  // itself as `self` because it cannot name itself.
  const auto template_finishes = [&](const Template& result, auto&& self) -> bool {
    for (const Node& node : result.nodes) {
      if (const auto* boxed = std::get_if<std::unique_ptr<CallPiece>>(&node.piece)) {
        const CallPiece* call = boxed->get();
        const bool may_be_none = call->count.Bounded() && call->count.Min() <= 0;
        // A call without a target does not hold its row back; LinkTemplate has reported it
        // already.
        if (call->target && !may_be_none && !finishes[node_of(*call)]) return false;
      } else if (const auto* choice = std::get_if<ChoicePiece>(&node.piece)) {
        bool any = choice->options.empty();
        for (const Template& option : choice->options) any = any || self(option, self);
        if (!any) return false;
      } else if (const auto* set = std::get_if<SetPiece>(&node.piece)) {
        if (!self(set->value, self)) return false;
      }
    }
    return true;
  };
  std::deque<std::size_t> work;
  // Each node is tried once, then again when something it calls finishes. If A calls B and B is
  // plain text, A fails first, B finishes and queues A, and A then finishes.
  for (std::size_t n = 0; n < count; ++n) work.push_back(n);
  while (!work.empty()) {
    const std::size_t n = work.front();
    work.pop_front();
    if (finishes[n]) continue;
    const Table& table = *table_of[n];
    const auto column = static_cast<std::size_t>(column_of[n]);
    const bool can = std::any_of(table.rows.begin(), table.rows.end(), [&](const Row& row) {
      return column >= row.cells.size() || template_finishes(row.cells[column], template_finishes);
    });
    // A table without rows calls nothing, so it counts as finishing.
    if (!can && !table.rows.empty()) continue;
    finishes[n] = 1;
    for (std::size_t caller : callers[n]) {
      if (!finishes[caller]) work.push_back(caller);
    }
  }
  for (std::size_t n = 0; n < count; ++n) {
    if (finishes[n]) continue;
    Table& table = *table_of[n];
    // Keeps it to one message a table at most: the first one reported clears `usable`, and the
    // later columns are then skipped.
    if (!table.usable && column_of[n] > 0) continue;
    // The way round: from the table, always the first call that cannot finish.
    std::string path = table.name;
    std::vector<std::size_t> seen{n};
    for (std::size_t at = n; path.size() < 200;) {
      // `count` is no valid node and stands for "none found yet".
      std::size_t next = count;
      for (Row& row : table_of[at]->rows) {
        const auto column = static_cast<std::size_t>(column_of[at]);
        if (column >= row.cells.size()) continue;
        ForEachCall(row.cells[column], [&](CallPiece& call) {
          if (next == count && call.target && !finishes[node_of(call)]) next = node_of(call);
        });
        if (next != count) break;
      }
      if (next == count) break;
      path += " > " + table_of[next]->name;
      // Tested after the name is added, so the path shows the circle closed, as in "A > B > A".
      if (std::find(seen.begin(), seen.end(), next) != seen.end()) break;
      seen.push_back(next);
      at = next;
    }
    const std::string which = column_of[n] == 0 ? "'" + table.name + "'"
                                                : "column " + std::to_string(column_of[n] + 1) +
                                                      " of '" + table.name + "'";
    messages_.push_back({table.file->shown, table.place.line, table.place.column,
                         which +
                             " can never finish: each of its rows calls a table that calls on "
                             "and on (" +
                             path + ")"});
    table.usable = false;
  }
}

}  // namespace vel::tables
