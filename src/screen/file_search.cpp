#include "screen/file_search.h"

#include <filesystem>
#include <optional>
#include <vector>

#include "text/text.h"

namespace vel::screen {
namespace {

// The search record keeps, like the DOS transfer area, what a next search needs in its first 21
// bytes: a tag, the 11-character pattern and the position of the next entry to look at.
constexpr char kTag = 'V';
constexpr std::size_t kPatternAt = 1;
constexpr std::size_t kNextAt = 12;
constexpr std::size_t kNextDigits = 6;
constexpr std::size_t kAttributeAt = 21;
constexpr std::size_t kSearchNumberAt = 22;
constexpr std::size_t kSearchNumberDigits = 8;
constexpr std::size_t kNameAt = 30;

// The folder is listed once per search: FindFirstFile keeps its listing, numbered, and the record
// carries the number, so every FindNextFile of that search goes on in the same listing (a folder
// of many files is not listed again for every match). A record of an older search lists anew.
struct SearchListing {
  unsigned number = 0;
  std::filesystem::path folder;
  std::vector<platform::DirEntry> entries;
};
SearchListing& LastListing() {
  static SearchListing listing;
  return listing;
}

std::string SearchNumberText(unsigned number) {
  std::string digits = std::to_string(number % 100000000u);
  return std::string(kSearchNumberDigits - digits.size(), '0') + digits;
}

const std::vector<platform::DirEntry>& ListingFor(Program& p, const std::string& record) {
  SearchListing& last = LastListing();
  const platform::Files& files = p.io.Files();
  if (record.compare(kSearchNumberAt, kSearchNumberDigits, SearchNumberText(last.number)) != 0 ||
      last.folder != files.Folder()) {
    last.entries = files.List();
    last.folder = files.Folder();
  }
  return last.entries;
}

bool ForbiddenInName(unsigned char c) {
  return c <= ' ' || c >= 127 ||
         std::string_view("\"*+,/:;<=>?[\\]|").find(static_cast<char>(c)) != std::string_view::npos;
}

// A name as its 11 upper-case characters (8 + 3, blank-padded), or nothing when it is not an
// 8.3 name.
std::optional<std::string> NameFields(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  const auto dot = name.find('.');
  const std::string_view base = name.substr(0, dot);
  const std::string_view ext =
      dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
  if (base.empty() || base.size() > 8 || ext.size() > 3 || ext.find('.') != std::string_view::npos)
    return std::nullopt;
  for (char c : base) {
    if (ForbiddenInName(static_cast<unsigned char>(c))) return std::nullopt;
  }
  for (char c : ext) {
    if (ForbiddenInName(static_cast<unsigned char>(c))) return std::nullopt;
  }
  return text::FixedWidth(text::UpperCase(base), 8) + text::FixedWidth(text::UpperCase(ext), 3);
}

// A pattern as 11 characters where "?" matches anything and "*" fills its part with "?".
std::string PatternFields(std::string_view pattern) {
  const auto part = [](std::string_view text, std::size_t width) {
    std::string field;
    for (char c : text) {
      if (field.size() == width) break;
      if (c == '*') {
        field.resize(width, '?');
        break;
      }
      field.push_back(c);
    }
    return text::FixedWidth(text::UpperCase(field), width);
  };
  const auto dot = pattern.find('.');
  const std::string_view base = pattern.substr(0, dot);
  const std::string_view ext =
      dot == std::string_view::npos ? std::string_view{} : pattern.substr(dot + 1);
  return part(base, 8) + part(ext, 3);
}

bool FieldsMatch(const std::string& pattern, const std::string& name) {
  for (std::size_t i = 0; i < 11; ++i) {
    if (pattern[i] != '?' && pattern[i] != name[i]) return false;
  }
  return true;
}

// The displayed form of an 8.3 name: base, then a dot and the extension when there is one.
std::string DisplayName(const std::string& fields) {
  std::string name(text::TrimRight(fields.substr(0, 8)));
  const std::string_view ext = text::TrimRight(std::string_view(fields).substr(8, 3));
  if (!ext.empty()) name += "." + std::string(ext);
  return name;
}

// Searches the folder listing from entry `from` on; fills the record on a match.
int SearchFrom(Program& p, std::string& record, std::size_t from) {
  const std::string pattern = record.substr(kPatternAt, 11);
  const auto& entries = ListingFor(p, record);
  for (std::size_t i = from; i < entries.size(); ++i) {
    const auto fields = NameFields(entries[i].name);
    if (!fields || !FieldsMatch(pattern, *fields)) continue;
    const std::string next = std::to_string(i + 1);
    record.replace(kNextAt, kNextDigits, std::string(kNextDigits - next.size(), '0') + next);
    record[kAttributeAt] = entries[i].is_directory ? '\x10' : '\x20';
    std::string name = DisplayName(*fields);
    name.resize(kSearchRecordSize - kNameAt, '\0');
    record.replace(kNameAt, name.size(), name);
    return kSearchFound;
  }
  return kSearchNotFound;
}

}  // namespace

bool MatchesDosPattern(std::string_view pattern, std::string_view name) {
  const auto fields = NameFields(name);
  return fields && FieldsMatch(PatternFields(pattern), *fields);
}

int FindFirstFile(Program& p, std::string_view pattern, std::string& record) {
  record.assign(kSearchRecordSize, ' ');
  record[0] = kTag;
  record.replace(kPatternAt, 11, PatternFields(text::Trim(pattern)));
  record.replace(kNextAt, kNextDigits, std::string(kNextDigits, '0'));
  SearchListing& last = LastListing();
  last.number = (last.number + 1) % 100000000u;
  last.entries = p.io.Files().List();
  last.folder = p.io.Files().Folder();
  record.replace(kSearchNumberAt, kSearchNumberDigits, SearchNumberText(last.number));
  return SearchFrom(p, record, 0);
}

int FindNextFile(Program& p, std::string& record) {
  if (record.size() != kSearchRecordSize) return kSearchBadRecord;
  if (record[0] != kTag) return kSearchNotFound;
  std::size_t next = 0;
  for (std::size_t i = kNextAt; i < kNextAt + kNextDigits; ++i) {
    if (record[i] < '0' || record[i] > '9') return kSearchNotFound;
    next = next * 10 + static_cast<std::size_t>(record[i] - '0');
  }
  return SearchFrom(p, record, next);
}

std::string FoundFileName(const std::string& record) {
  std::string name = record.size() > kNameAt ? record.substr(kNameAt) : std::string();
  const auto end = name.find('\0');
  if (end != std::string::npos) name.resize(end);
  return text::FixedWidth(name, 12);
}

int IsColor(Program& p) {
  return p.io.DisplayPortByte() == 0xB4 ? 0 : 1;
}

}  // namespace vel::screen
