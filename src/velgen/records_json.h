#pragma once
// The generated results as JSON objects for tools: every field of a record by its record name,
// texts without their padding blanks and in UTF-8, reals at their single-precision value.

#include <array>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>

#include "dice/notation.h"
#include "dragons/dragon_record.h"
#include "magic_items/magic_items.h"
#include "names/names.h"
#include "npc/npc_record.h"
#include "tables/roller.h"
#include "tables/table_file.h"
#include "velgen/choices.h"

namespace vel::velgen {

using Json = nlohmann::ordered_json;

// {"Category": name, "CategoryCode": code, "Text": the item}.
Json ItemJson(int category, std::string_view cp437_text);

// Every field of the record in record order (the Name only when the NPC has one), then the
// class name.
Json NpcJson(const npc::NpcRecord& record);

// Every field of the record in record order.
Json DragonJson(const dragons::DragonRecord& record);

// {"Notation", "Dice", "Modifier", "Total"} for dice, {"Notation", "Low", "High", "Total"} for
// a range.
Json RollJson(std::string_view notation, const DiceRequest& request, const DiceRoll& roll);

// A table's result: {"Table", "Title" (of its file), "File" (its name, without the folder),
// "Text", "Stopped" (why the result
// ended early, "" when it is whole)}, then "Explanation" (each line's "Depth" and "Text") when
// it was explained, and "Sheets": each NPC and dragon the result made as {"Kind" ("NPC" or
// "Dragon"), "Summary", "Record"}, the record as NpcJson and DragonJson give it. Texts of a table
// file that are not valid UTF-8 are written with U+FFFD in their place.
Json TableResultJson(const tables::Table& table, const tables::Result& result);
// {"Name": the name, "Race": its race, "Sex": "M" or "F"}.
Json NameJson(std::string_view name, names::Race race, names::Sex sex);

// The same objects written into `json`. An object left by the previous call of the same kind
// is updated in place, which spares a long run nearly all of its allocations.
void FillItemJson(Json& json, int category, std::string_view cp437_text);
void FillNpcJson(Json& json, const npc::NpcRecord& record);
void FillDragonJson(Json& json, const dragons::DragonRecord& record);
void FillRollJson(Json& json, std::string_view notation, const DiceRequest& request,
                  const DiceRoll& roll);
void FillNameJson(Json& json, std::string_view name, names::Race race, names::Sex sex);

// The same objects as one line of JSON text each (without the line end), byte for byte what
// dump() makes of them, written straight from the record without building the object. One
// JsonText serves a whole run: each call reuses the text of the one before.
class JsonText {
 public:
  JsonText();

  const std::string& Item(int category, std::string_view cp437_text);
  const std::string& Npc(const npc::NpcRecord& record);
  const std::string& Dragon(const dragons::DragonRecord& record);
  const std::string& Roll(std::string_view notation, const DiceRequest& request,
                          const DiceRoll& roll);
  const std::string& TableResult(const tables::Table& table, const tables::Result& result);
  // Any object, as dump() writes it (invalid UTF-8 replaced).
  const std::string& Object(const Json& json);
  const std::string& Name(std::string_view name, names::Race race, names::Sex sex);
  // Result `repeat` of a notation roll: {"Notation", "Comment" (when there is one), "Result"
  // (1 to the repeats), "Total", "Explanation", "Dice": [{"Term", "Face", "Value", "Flags"}],
  // "Labels": [{"Label", "Total"}] (when there are labels)}. Flags are words: "dropped",
  // "rerolled", "exploded", "extra", "compounded", "compound-roll", "penetrated", "success",
  // "failure", "critical-success", "critical-failure", "raised", "lowered", "limit-reached",
  // "penetrating".
  const std::string& Notation(const dice::Expression& expression, const dice::RollResult& result,
                              std::size_t repeat, std::string_view explanation);
  // The odds: {"Notation", "Exact", "Samples", "Note", "Outcomes", "Min", "Max", "Mean",
  // "StandardDeviation", "ExplosionDepth", "Remaining": {"Fraction", "Percent"}, "Totals":
  // [{"Total", "Ways", "Fraction", "Percent"}], "AtLeast": [{"Total", "Fraction", "Percent"}]}.
  // Ways and Outcomes are texts: they can be too large for a JSON number.
  const std::string& Odds(const dice::Expression& expression, const dice::Odds& odds,
                          std::span<const std::int64_t> at_least);

  // The objects of a run's results written straight into an output buffer: each ...Room is the
  // most bytes its Write... takes, and Write... writes the object at `out` and returns its end.
  std::size_t ItemRoom(int category, std::string_view cp437_text) const;
  char* WriteItem(char* out, int category, std::string_view cp437_text) const;
  static std::size_t NpcRoom(const npc::NpcRecord& record);
  static char* WriteNpc(char* out, const npc::NpcRecord& record);
  static std::size_t DragonRoom(const dragons::DragonRecord& record);
  static char* WriteDragon(char* out, const dragons::DragonRecord& record);
  static std::size_t RollRoom(std::string_view notation, const DiceRequest& request,
                              const DiceRoll& roll);
  static char* WriteRoll(char* out, std::string_view notation, const DiceRequest& request,
                         const DiceRoll& roll);
  static std::size_t NameRoom(std::string_view name, names::Race race, names::Sex sex);
  static char* WriteName(char* out, std::string_view name, names::Race race, names::Sex sex);

 private:
  class Builder;
  // The text of one object: `write` gets `room` bytes and returns the end of what it wrote.
  template <class Write>
  const std::string& Text(std::size_t room, Write write);
  // What the object of every item of a category begins with, up to its text; null for a
  // number that is no category.
  const std::string* ItemHead(int category) const;

  std::array<std::string, magic_items::MiscWeapons + 1> item_heads_;
  std::string text_;
};

}  // namespace vel::velgen
