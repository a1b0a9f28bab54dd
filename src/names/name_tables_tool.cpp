// Writes the built-in name tables as a C++ source file: for every race with lists of its own and
// every list, the names and their Markov variants, each as one text and the ends of its names.
//   vel_name_tables <output.cpp>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "names/name_lists.h"
#include "names/name_tables.h"

namespace {

using namespace vel::names;

// A table as two constants named `name`: the text in lines of string literals and the ends.
void WriteTable(std::ostream& out, const std::string& name, const OwnedTable& table) {
  out << "constexpr char " << name << "Text[] =";
  if (table.text.empty()) out << " \"\"";
  std::size_t line = 0;
  std::size_t begin = 0;
  for (const std::uint32_t end : table.ends) {
    if (line == 0) out << "\n    \"";
    out << table.text.substr(begin, end - begin);
    line += end - begin;
    begin = end;
    if (line >= 80) {
      out << '"';
      line = 0;
    }
  }
  if (line != 0) out << '"';
  out << ";\n";
  out << "constexpr std::uint32_t " << name << "Ends[] = {";
  if (table.ends.empty()) out << "0";
  for (std::size_t i = 0; i < table.ends.size(); ++i) {
    out << (i % 12 == 0 ? "\n    " : " ") << table.ends[i] << ',';
  }
  out << "};\n";
}

// The view of a table written by WriteTable (an empty table's ends hold one placeholder).
std::string View(const std::string& name, const OwnedTable& table) {
  return "{std::string_view(" + name + "Text, sizeof " + name + "Text - 1), std::span(" + name +
         "Ends, " + std::to_string(table.Size()) + ")}";
}

bool Letters(const OwnedTable& table) {
  for (const char c : table.text) {
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: vel_name_tables <output.cpp>\n";
    return 2;
  }
  std::ostringstream out;
  out << "// Made by vel_name_tables from the built-in name material when the program is built.\n"
         "#include <cstdint>\n#include <span>\n#include <string_view>\n\n"
         "#include \"names/name_tables.h\"\n\nnamespace vel::names {\nnamespace {\n\n";
  std::string views;
  for (const Race race : kOwnListRaces) {
    for (const ListKind kind : {ListKind::kMale, ListKind::kFemale, ListKind::kFamily}) {
      const int number = BuiltInListNumber(race, kind);
      const OwnedTable names = BuiltInList(race, kind);
      const OwnedTable variants =
          MakeVariants(names.View(), ListRules(race, kind), VariantSeed(number));
      if (!Letters(names) || !Letters(variants)) {
        std::cerr << "vel_name_tables: list " << number << " holds more than letters\n";
        return 1;
      }
      const std::string name = "kList" + std::to_string(number);
      WriteTable(out, name + "Names", names);
      WriteTable(out, name + "Variants", variants);
      out << '\n';
      views += "    BuiltInTables{" + View(name + "Names", names) + ",\n                  " +
               View(name + "Variants", variants) + "},\n";
    }
  }
  out << "}  // namespace\n\nconst std::array<BuiltInTables, kBuiltInLists> kBuiltInTables = {\n"
      << views << "};\n\n}  // namespace vel::names\n";
  std::ofstream file(argv[1], std::ios::binary);
  file << out.str();
  file.close();
  if (!file) {
    std::cerr << "vel_name_tables: cannot write " << argv[1] << '\n';
    return 1;
  }
  return 0;
}
