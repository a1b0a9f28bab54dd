#pragma once
// velgen's output formats: the results stream out through one buffer of bounded size, and each
// format has one writer with one function per result kind.

#include <cerrno>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dice/notation.h"
#include "dragons/dragon_record.h"
#include "journal/journal_text.h"
#include "names/names.h"
#include "npc/npc_record.h"
#include "platform/cp437.h"
#include "tables/roller.h"
#include "tables/table_file.h"
#include "velgen/choices.h"
#include "velgen/encoding.h"
#include "velgen/npc_sheet_text.h"
#include "velgen/records_json.h"

namespace vel::velgen {

// The heading of the odds in Markdown.
inline constexpr std::string_view kOddsKind = "Dice odds";

// text: as the screens show the results; markdown: the journal's text of each result; json: one
// object per result and line.
enum class Format { kText, kMarkdown, kJson };

// The checked options of one run.
struct Settings {
  std::int64_t count = 1;
  Format format = Format::kText;
  bool cp437 = false;
  // The seed of the run's generator (--seed, or the clock's); the names' stream follows it.
  std::uint64_t seed = 0;
};

// Writes results as they come: they pass through a buffer of bounded size and nothing is kept
// once written, whatever the count. Texts are converted straight into the buffer.
class Output {
 public:
  Output(std::ostream& out, const Settings& settings)
      : out_(out), cp437_(settings.cp437), buffer_(kFlushSize + 4096, '\0') {}
  ~Output() { Flush(); }
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  // One code page 437 text followed by a line end, in UTF-8 unless --cp437.
  void Line(std::string_view cp437) {
    char* at = Room(Utf8Room(cp437.size()) + 1);
    if (cp437_) {
      std::memcpy(at, cp437.data(), cp437.size());
      at += cp437.size();
    } else {
      at = WriteUtf8(at, cp437);
    }
    *at++ = '\n';
    Written(at);
  }
  // One UTF-8 text (a table's result, the notation as typed and what is made of it) followed by
  // a line end; in code page 437 with --cp437 (what has no glyph there becomes '?').
  void Utf8Line(std::string_view utf8) {
    if (cp437_) {
      Object(platform::Utf8ToCp437(utf8));
    } else {
      Object(utf8);
    }
  }
  // A whole number on a line of its own.
  void Number(std::int64_t value) {
    char* at = Room(24);
    at = std::to_chars(at, at + 23, value).ptr;
    *at++ = '\n';
    Written(at);
  }
  bool Cp437() const { return cp437_; }
  // One line of JSON text, followed by a line end.
  void Object(std::string_view text) {
    char* at = Room(text.size() + 1);
    std::memcpy(at, text.data(), text.size());
    at += text.size();
    *at++ = '\n';
    Written(at);
  }
  // At most `most` bytes written straight into the buffer: `fill` gets where they go and
  // returns the end of what it wrote.
  template <class Fill>
  void Write(std::size_t most, Fill fill) {
    Written(fill(Room(most)));
  }
  // One entry in the journal's Markdown, UTF-8 as it stands.
  void Markdown(const journal::Entry& entry) {
    const std::string text = journal::EntryText(entry);
    char* at = Room(text.size());
    std::memcpy(at, text.data(), text.size());
    Written(at + text.size());
  }
  void EmptyLine() {
    char* at = Room(1);
    *at++ = '\n';
    Written(at);
  }
  void Flush() {
    errno = 0;
    out_.write(buffer_.data(), static_cast<std::streamsize>(used_));
    if (!out_ && error_ == 0) error_ = errno;
    used_ = 0;
  }
  // False once the stream has refused bytes; the run then stops.
  bool Good() const { return static_cast<bool>(out_); }
  // The system's error number of the first refused write, 0 when there was none or it gave none.
  int Error() const { return error_; }

 private:
  // Where the next `size` bytes go: the buffer is flushed first if they would not fit, and
  // grows for a result larger than all of it.
  char* Room(std::size_t size) {
    if (used_ + size > buffer_.size()) {
      Flush();
      if (size > buffer_.size()) buffer_.resize(size);
    }
    return buffer_.data() + used_;
  }
  // The bytes up to `end` are now part of the output.
  void Written(const char* end) {
    used_ = static_cast<std::size_t>(end - buffer_.data());
    if (used_ >= kFlushSize) Flush();
  }

  static constexpr std::size_t kFlushSize = 64 * 1024;
  std::ostream& out_;
  bool cp437_;
  std::string buffer_;
  std::size_t used_ = 0;
  int error_ = 0;
};

// Flushes the output at the end of a run: the exit status, after the one-line message when the
// output could not be written.
int Finish(Output& output, std::ostream& out, std::ostream& err);

// The text of the results: an item per line, the sheets' 25 rows with an empty line between
// sheets, a roll's total (with its dice).
class TextWriter {
 public:
  explicit TextWriter(Output& output) : output_(output) {}
  void Item(int /*category*/, std::string_view text) { output_.Line(text); }
  void Npc(const npc::NpcRecord& record);
  void Dragon(const dragons::DragonRecord& record);
  void Roll(std::string_view /*notation*/, const DiceRequest& request, const DiceRoll& roll) {
    roll_text_.resize(kRollTextRoom);
    const char* end = WriteRollText(roll_text_.data(), request, roll);
    output_.Line({roll_text_.data(), static_cast<std::size_t>(end - roll_text_.data())});
  }
  // The result on one line; under it, when it was explained, each line of the explanation
  // indented by two blanks and two more for each level of calls.
  void Table(const tables::Table& table, const tables::Result& result);
  void Name(std::string_view name, names::Race /*race*/, names::Sex /*sex*/) { output_.Line(name); }
  // A roll of dice notation: each result's total on a line, or with `explain` its explanation.
  void Notation(const dice::Expression& expression, const dice::RollResult& result, bool explain);
  // The odds as a table with a bar per total, the figures, and P(>= t) for each t.
  void Odds(const dice::Expression& expression, const dice::Odds& odds,
            std::span<const std::int64_t> at_least);

 private:
  // Before a sheet: the empty line that parts it from the one before.
  void StartSheet();

  Output& output_;
  std::vector<std::string> rows_;  // the NPC sheet's rows, their texts reused for every sheet
  std::unique_ptr<NpcSheetText> npc_sheet_;  // the UTF-8 sheet, made for the first NPC
  bool first_sheet_ = true;
  std::string line_;         // an explanation line with its indent, its text reused for every line
  std::string explanation_;  // a notation's explanation, its text reused for every result
  std::string roll_text_;    // a roll's total and dice, its text reused for every roll
};

// Each result as the journal holds it, headed by its kind.
class MarkdownWriter {
 public:
  explicit MarkdownWriter(Output& output) : output_(output) {}
  void Item(int category, std::string_view text);
  void Npc(const npc::NpcRecord& record);
  void Dragon(const dragons::DragonRecord& record);
  void Roll(std::string_view notation, const DiceRequest& request, const DiceRoll& roll);
  void Table(const tables::Table& table, const tables::Result& result);
  // A name as an item of a Markdown list, with its race and sex: "- Thora Ironfist (Dwarf,
  // female)".
  void Name(std::string_view name, names::Race race, names::Sex sex);
  // The journal's entry of a notation roll: the notation, the explanations, the totals.
  void Notation(const dice::Expression& expression, const dice::RollResult& result, bool explain);
  // An entry "Dice odds": the figures, then the distribution as a table.
  void Odds(const dice::Expression& expression, const dice::Odds& odds,
            std::span<const std::int64_t> at_least);

 private:
  Output& output_;
  std::vector<std::string> rows_;
  std::string line_;
  std::vector<std::string> explanations_;
};

// Each result as one JSON object on a line of its own, the objects of the generators written
// straight into the output's buffer.
class JsonWriter {
 public:
  explicit JsonWriter(Output& output) : output_(output) {}
  void Item(int category, std::string_view text) {
    output_.Write(json_.ItemRoom(category, text) + 1,
                  [&](char* at) { return EndLine(json_.WriteItem(at, category, text)); });
  }
  void Npc(const npc::NpcRecord& record) {
    output_.Write(JsonText::NpcRoom(record) + 1,
                  [&](char* at) { return EndLine(JsonText::WriteNpc(at, record)); });
  }
  void Dragon(const dragons::DragonRecord& record) {
    output_.Write(JsonText::DragonRoom(record) + 1,
                  [&](char* at) { return EndLine(JsonText::WriteDragon(at, record)); });
  }
  void Roll(std::string_view notation, const DiceRequest& request, const DiceRoll& roll) {
    output_.Write(JsonText::RollRoom(notation, request, roll) + 1, [&](char* at) {
      return EndLine(JsonText::WriteRoll(at, notation, request, roll));
    });
  }
  void Table(const tables::Table& table, const tables::Result& result) {
    output_.Object(json_.TableResult(table, result));
  }
  void Name(std::string_view name, names::Race race, names::Sex sex) {
    output_.Write(JsonText::NameRoom(name, race, sex) + 1,
                  [&](char* at) { return EndLine(JsonText::WriteName(at, name, race, sex)); });
  }
  // One object per result: its explanation and every die with its flags.
  void Notation(const dice::Expression& expression, const dice::RollResult& result,
                bool /*explain*/);
  // One object with the figures and every total's chance.
  void Odds(const dice::Expression& expression, const dice::Odds& odds,
            std::span<const std::int64_t> at_least) {
    output_.Object(json_.Odds(expression, odds, at_least));
  }

 private:
  static char* EndLine(char* end) {
    *end = '\n';
    return end + 1;
  }

  Output& output_;
  JsonText json_;
  std::string explanation_;
};

// Calls `run` with the writer of the format: the format is chosen once for the whole run.
template <class Run>
void WithWriter(Format format, Output& output, Run run) {
  switch (format) {
    case Format::kJson: {
      JsonWriter writer(output);
      run(writer);
      return;
    }
    case Format::kMarkdown: {
      MarkdownWriter writer(output);
      run(writer);
      return;
    }
    case Format::kText:
      break;
  }
  TextWriter writer(output);
  run(writer);
}

}  // namespace vel::velgen
