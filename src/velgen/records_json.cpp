#include "velgen/records_json.h"

#include <charconv>
#include <filesystem>
#include <span>

#include "magic_items/item_tables.h"
#include "magic_items/magic_items.h"
#include "text/text.h"
#include "velgen/encoding.h"

namespace vel::velgen {
namespace {

// A code page 437 text of a record, without its padding blanks, to be stored as UTF-8.
struct Cp437 {
  std::string_view text;
};
Cp437 Text(std::string_view cp437) {
  return {text::TrimRight(cp437)};
}
template <std::size_t N>
Cp437 Text(const text::FixedText<N>& field) {
  return Text(field.Text());
}

// The shortest decimal that reads back as the same single-precision value, as a double: 0.7f
// shows as 0.7, not as 0.699999988079071.
double Real(float value) {
  char buffer[32];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  double result = value;
  std::from_chars(buffer, written.ptr, result);
  return result;
}

// Writes an object field by field in the order given. An object that already holds the same
// fields (the previous record of a run) is updated in place: its texts and arrays keep their
// storage, so a long run allocates next to nothing per record.
class Fields {
 public:
  explicit Fields(Json& json) {
    if (!json.is_object()) json = Json::object();
    fields_ = &json.get_ref<Json::object_t&>();
  }
  // Fields beyond the last one written belong to some other shape of object.
  ~Fields() {
    while (fields_->size() > next_) fields_->pop_back();
  }
  Fields(const Fields&) = delete;
  Fields& operator=(const Fields&) = delete;

  void operator()(std::string_view name, std::int64_t value) { Slot(name) = value; }
  void operator()(std::string_view name, int value) { Slot(name) = value; }
  void operator()(std::string_view name, double value) { Slot(name) = value; }
  // Text that is already UTF-8 (names and notations are plain ASCII).
  void operator()(std::string_view name, std::string_view utf8) { StringSlot(name).assign(utf8); }
  void operator()(std::string_view name, Cp437 text) {
    std::string& slot = StringSlot(name);
    slot.clear();
    AppendUtf8(slot, text.text);
  }
  void operator()(std::string_view name, std::span<const int> values) {
    Json::array_t& array = ArraySlot(name, values.size());
    for (std::size_t i = 0; i < values.size(); ++i) array[i] = values[i];
  }
  template <std::size_t N, std::size_t W>
  void operator()(std::string_view name, const std::array<text::FixedText<W>, N>& texts) {
    Json::array_t& array = ArraySlot(name, N);
    for (std::size_t i = 0; i < N; ++i) {
      if (!array[i].is_string()) array[i] = std::string();
      std::string& slot = array[i].get_ref<std::string&>();
      slot.clear();
      AppendUtf8(slot, Text(texts[i]).text);
    }
  }

 private:
  Json& Slot(std::string_view name) {
    if (next_ < fields_->size() &&
        fields_->begin()[static_cast<std::ptrdiff_t>(next_)].first != name) {
      while (fields_->size() > next_) fields_->pop_back();
    }
    if (next_ == fields_->size()) fields_->emplace_back(std::string(name), Json());
    return fields_->begin()[static_cast<std::ptrdiff_t>(next_++)].second;
  }
  std::string& StringSlot(std::string_view name) {
    Json& slot = Slot(name);
    if (!slot.is_string()) slot = std::string();
    return slot.get_ref<std::string&>();
  }
  Json::array_t& ArraySlot(std::string_view name, std::size_t size) {
    Json& slot = Slot(name);
    if (!slot.is_array()) slot = Json::array();
    Json::array_t& array = slot.get_ref<Json::array_t&>();
    array.resize(size);
    return array;
  }

  Json::object_t* fields_ = nullptr;
  std::size_t next_ = 0;
};

// The fields of each kind of object, in order, for either writer: the object (Fields) or its
// JSON text (TextFields).
template <class F>
void ItemFields(F& f, int category, std::string_view cp437_text) {
  f("Category", magic_items::CategoryName(category));
  f("CategoryCode", category);
  f("Text", Cp437{cp437_text});
}

template <class F>
void NpcFields(F& f, const npc::NpcRecord& r) {
  // The name first, as the record has it; an NPC without one (--no-names) has no Name field.
  if (!r.Name.Empty()) f("Name", Text(r.Name));
  f("Str", r.Str);
  f("Int", r.Int);
  f("Wis", r.Wis);
  f("Dex", r.Dex);
  f("Con", r.Con);
  f("Cha", r.Cha);
  f("StrPercent", r.StrPercent);
  f("StrHitAdj", r.StrHitAdj);
  f("StrDamageAdj", r.StrDamageAdj);
  f("WeightAllowance", r.WeightAllowance);
  f("OpenDoors", r.OpenDoors);
  f("BendBars", r.BendBars);
  f("MinSpellsPerLevel", r.MinSpellsPerLevel);
  f("MaxSpellsPerLevel", r.MaxSpellsPerLevel);
  f("SpellFailure", r.SpellFailure);
  f("MagicAttackAdj", r.MagicAttackAdj);
  f("BonusSpells", std::span<const int>(r.BonusSpells));
  f("DexDefenseAdj", r.DexDefenseAdj);
  f("DexReactionAdj", r.DexReactionAdj);
  f("ThiefAdj", std::span<const int>(r.ThiefAdj));
  f("ConHpAdj", r.ConHpAdj);
  f("SystemShock", r.SystemShock);
  f("Resurrection", r.Resurrection);
  f("MaxHenchmen", r.MaxHenchmen);
  f("LoyaltyBase", r.LoyaltyBase);
  f("ReactionAdj", r.ReactionAdj);
  f("Level", r.Level);
  f("Race", Text(r.Race));
  f("Class", r.Class);
  f("HitPoints", r.HitPoints);
  f("Hair", Text(r.Hair));
  f("Eyes", Text(r.Eyes));
  f("Weight", r.Weight);
  f("Height", r.Height);
  f("Sex", Text(r.Sex));
  f("Alignment", Text(r.Alignment));
  f("Possessions", Text(r.Possessions));
  f("ApparentAge", Text(r.ApparentAge));
  f("Appearance", Text(r.Appearance));
  f("Sanity", Text(r.Sanity));
  f("Tendencies", Text(r.Tendencies));
  f("Personality", Text(r.Personality));
  f("Disposition", Text(r.Disposition));
  f("Intellect", Text(r.Intellect));
  f("Nature", Text(r.Nature));
  f("Materialism", Text(r.Materialism));
  f("Honesty", Text(r.Honesty));
  f("Bravery", Text(r.Bravery));
  f("Energy", Text(r.Energy));
  f("Thrift", Text(r.Thrift));
  f("Morals", Text(r.Morals));
  f("Piety", Text(r.Piety));
  f("Interests", Text(r.Interests));
  f("Collection", Text(r.Collection));
  f("Languages", r.Languages);
  f("ClassName", npc::ClassName(r.Class));
}

template <class F>
void DragonFields(F& f, const dragons::DragonRecord& r) {
  f("WingFactor", Real(r.WingFactor));
  f("LengthFactor", Real(r.LengthFactor));
  f("WingLengthRatio", Real(r.WingLengthRatio));
  f("Age", r.Age);
  f("Sex", Text(r.Sex));
  f("HitDice", r.HitDice);
  f("HitPoints", r.HitPoints);
  f("Length", r.Length);
  f("ScoreMultiplier", Real(r.ScoreMultiplier));
  f("ClawBiteDamage", Text(r.ClawBiteDamage));
  f("Wingspan", Real(r.Wingspan));
  f("Color", Text(r.Color));
  f("ColorFactor", Real(r.ColorFactor));
  f("Markings", Text(r.Markings));
  f("HeadAdornment", Text(r.HeadAdornment));
  f("Ears", Text(r.Ears));
  f("Teeth", Text(r.Teeth));
  f("EyeCount", Text(r.EyeCount));
  f("EyeShape", Text(r.EyeShape));
  f("EyeColor", Text(r.EyeColor));
  f("NeckAdornment", Text(r.NeckAdornment));
  f("LimbCount", r.LimbCount);
  f("FrontLegs", Text(r.FrontLegs));
  f("DigitCount", r.DigitCount);
  f("Claws", Text(r.Claws));
  f("Wings", Text(r.Wings));
  f("Skin", Text(r.Skin));
  f("Tail", Text(r.Tail));
  f("TailAdornment", Text(r.TailAdornment));
  f("IntScore", r.IntScore);
  f("EgoScore", r.EgoScore);
  f("WisScore", r.WisScore);
  f("HdlScore", r.HdlScore);
  f("TelScore", r.TelScore);
  f("TailDamage", Text(r.TailDamage));
  f("ArmorClass", r.ArmorClass);
  f("FlyingSpeed", Real(r.FlyingSpeed));
  f("Alignment", Text(r.Alignment));
  f("BreathsPerDay", r.BreathsPerDay);
  f("BreathWeapon", Text(r.BreathWeapon));
  f("MagicPower", Text(r.MagicPower));
}

template <class F>
void NameFields(F& f, std::string_view name, names::Race race, names::Sex sex) {
  f("Name", Cp437{name});
  f("Race", names::RaceName(race));
  f("Sex", std::string_view(sex == names::Sex::kFemale ? "F" : "M"));
}

template <class F>
void RollFields(F& f, std::string_view notation, const DiceRequest& request, const DiceRoll& roll) {
  f("Notation", notation);
  if (request.range) {
    f("Low", request.low);
    f("High", request.high);
  } else {
    f("Dice", std::span<const int>(roll.dice));
    f("Modifier", request.modifier);
  }
  f("Total", roll.total);
}

}  // namespace

void FillItemJson(Json& json, int category, std::string_view cp437_text) {
  Fields f(json);
  ItemFields(f, category, cp437_text);
}
void FillNpcJson(Json& json, const npc::NpcRecord& record) {
  Fields f(json);
  NpcFields(f, record);
}
void FillDragonJson(Json& json, const dragons::DragonRecord& record) {
  Fields f(json);
  DragonFields(f, record);
}
void FillRollJson(Json& json, std::string_view notation, const DiceRequest& request,
                  const DiceRoll& roll) {
  Fields f(json);
  RollFields(f, notation, request, roll);
}
void FillNameJson(Json& json, std::string_view name, names::Race race, names::Sex sex) {
  Fields f(json);
  NameFields(f, name, race, sex);
}

// Writes the fields of one object as JSON text: the names as they are (plain ASCII names of
// record fields) and every value through the JSON library's serializer, with its escaping and
// number formatting, so the text is byte for byte what dump() makes of the object.
class JsonText::TextFields {
 public:
  explicit TextFields(JsonText& owner) : owner_(owner) {
    owner_.text_.clear();
    owner_.text_.push_back('{');
  }
  ~TextFields() { owner_.text_.push_back('}'); }
  TextFields(const TextFields&) = delete;
  TextFields& operator=(const TextFields&) = delete;

  void operator()(std::string_view name, std::int64_t value) { Value(name, value); }
  void operator()(std::string_view name, int value) { Value(name, value); }
  void operator()(std::string_view name, double value) { Value(name, value); }
  void operator()(std::string_view name, std::string_view utf8) {
    Name(name);
    owner_.string_.get_ref<std::string&>().assign(utf8);
    Dump(owner_.string_);
  }
  void operator()(std::string_view name, Cp437 text) {
    Name(name);
    String(text.text);
  }
  void operator()(std::string_view name, std::span<const int> values) {
    Name(name);
    owner_.text_.push_back('[');
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (i > 0) owner_.text_.push_back(',');
      owner_.number_ = values[i];
      Dump(owner_.number_);
    }
    owner_.text_.push_back(']');
  }
  template <std::size_t N, std::size_t W>
  void operator()(std::string_view name, const std::array<text::FixedText<W>, N>& texts) {
    Name(name);
    owner_.text_.push_back('[');
    for (std::size_t i = 0; i < N; ++i) {
      if (i > 0) owner_.text_.push_back(',');
      String(Text(texts[i]).text);
    }
    owner_.text_.push_back(']');
  }

 private:
  void Name(std::string_view name) {
    if (!first_) owner_.text_.push_back(',');
    first_ = false;
    owner_.text_.push_back('"');
    owner_.text_.append(name);
    owner_.text_.append("\":");
  }
  template <class T>
  void Value(std::string_view name, T value) {
    Name(name);
    owner_.number_ = value;
    Dump(owner_.number_);
  }
  void String(std::string_view cp437) {
    std::string& slot = owner_.string_.get_ref<std::string&>();
    slot.clear();
    AppendUtf8(slot, cp437);
    Dump(owner_.string_);
  }
  void Dump(const Json& value) { owner_.serializer_->dump(value, false, false, 0); }

  JsonText& owner_;
  bool first_ = true;
};

// Writes JSON text piece by piece, nested objects and arrays included: the commas come by
// themselves, and every value goes through the serializer as in TextFields.
class JsonText::Builder {
 public:
  explicit Builder(JsonText& owner) : owner_(owner) { owner_.text_.clear(); }
  Builder(const Builder&) = delete;
  Builder& operator=(const Builder&) = delete;

  void Open(char bracket) {
    Separate();
    owner_.text_.push_back(bracket);
    first_ = true;
  }
  void Close(char bracket) {
    owner_.text_.push_back(bracket);
    first_ = false;
  }
  // The name of the value that follows.
  Builder& Key(std::string_view name) {
    Separate();
    owner_.text_.push_back('"');
    owner_.text_.append(name);
    owner_.text_.append("\":");
    first_ = true;
    return *this;
  }
  template <class T>
  void Value(T value) {
    Separate();
    owner_.number_ = value;
    Dump(owner_.number_);
  }
  void String(std::string_view utf8) {
    Separate();
    owner_.string_.get_ref<std::string&>().assign(utf8);
    Dump(owner_.string_);
  }
  // A chance as {"Fraction", "Percent"}.
  void Chance(const dice::Chance& chance) {
    Open('{');
    Key("Fraction").String(chance.fraction);
    Key("Percent").Value(chance.percent);
    Close('}');
  }

 private:
  void Separate() {
    if (!first_) owner_.text_.push_back(',');
    first_ = false;
  }
  void Dump(const Json& value) { owner_.serializer_->dump(value, false, false, 0); }

  JsonText& owner_;
  bool first_ = true;
};

namespace {

struct FlagWord {
  std::uint16_t flag;
  std::string_view word;
};
constexpr FlagWord kFlagWords[] = {
    {dice::kDropped, "dropped"},
    {dice::kRerolled, "rerolled"},
    {dice::kExploded, "exploded"},
    {dice::kExtra, "extra"},
    {dice::kCompounded, "compounded"},
    {dice::kCompoundRoll, "compound-roll"},
    {dice::kPenetrated, "penetrated"},
    {dice::kSuccess, "success"},
    {dice::kFailure, "failure"},
    {dice::kCriticalSuccess, "critical-success"},
    {dice::kCriticalFailure, "critical-failure"},
    {dice::kRaised, "raised"},
    {dice::kLowered, "lowered"},
    {dice::kLimitReached, "limit-reached"},
    {dice::kPenetrating, "penetrating"},
};

}  // namespace

const std::string& JsonText::Notation(const dice::Expression& expression,
                                      const dice::RollResult& result, std::size_t repeat,
                                      std::string_view explanation) {
  Builder b(*this);
  b.Open('{');
  b.Key("Notation").String(expression.Text());
  if (!expression.Comment().empty()) b.Key("Comment").String(expression.Comment());
  b.Key("Result").Value(static_cast<std::int64_t>(repeat + 1));
  b.Key("Total").Value(result.Totals()[repeat]);
  b.Key("Explanation").String(explanation);
  b.Key("Dice").Open('[');
  const std::span<const dice::TermInfo> terms = expression.Terms();
  for (const dice::Die& die : result.Dice(repeat)) {
    b.Open('{');
    b.Key("Term").String(die.term < terms.size() ? std::string_view(terms[die.term].text)
                                                 : std::string_view());
    b.Key("Face").Value(die.face);
    b.Key("Value").Value(die.value);
    b.Key("Flags").Open('[');
    for (const FlagWord& f : kFlagWords) {
      if ((die.flags & f.flag) != 0) b.String(f.word);
    }
    b.Close(']');
    b.Close('}');
  }
  b.Close(']');
  if (!expression.Labels().empty()) {
    b.Key("Labels").Open('[');
    for (const auto& [label, total] : result.LabelTotals(expression, repeat)) {
      b.Open('{');
      b.Key("Label").String(label);
      b.Key("Total").Value(total);
      b.Close('}');
    }
    b.Close(']');
  }
  b.Close('}');
  return text_;
}

const std::string& JsonText::Odds(const dice::Expression& expression, const dice::Odds& odds,
                                  std::span<const std::int64_t> at_least) {
  Builder b(*this);
  b.Open('{');
  b.Key("Notation").String(expression.Text());
  b.Key("Exact").Value(odds.Exact());
  b.Key("Samples").Value(odds.Samples());
  b.Key("Note").String(odds.Note());
  b.Key("Outcomes").String(odds.Outcomes());
  b.Key("Min").Value(odds.Min());
  b.Key("Max").Value(odds.Max());
  b.Key("Mean").Value(odds.Mean());
  b.Key("StandardDeviation").Value(odds.StandardDeviation());
  b.Key("ExplosionDepth").Value(odds.ExplosionDepth());
  b.Key("Remaining").Chance(odds.Remaining());
  b.Key("Totals").Open('[');
  for (std::size_t i = 0; i < odds.Size(); ++i) {
    b.Open('{');
    b.Key("Total").Value(odds.Total(i));
    b.Key("Ways").String(odds.Ways(i));
    b.Key("Fraction").String(odds.Fraction(i));
    b.Key("Percent").Value(odds.Percent(i));
    b.Close('}');
  }
  b.Close(']');
  b.Key("AtLeast").Open('[');
  for (const std::int64_t t : at_least) {
    const dice::Chance chance = odds.AtLeast(t);
    b.Open('{');
    b.Key("Total").Value(t);
    b.Key("Fraction").String(chance.fraction);
    b.Key("Percent").Value(chance.percent);
    b.Close('}');
  }
  b.Close(']');
  b.Close('}');
  return text_;
}

JsonText::JsonText()
    : string_(std::string()),
      serializer_(std::make_unique<Serializer>(nlohmann::detail::output_adapter<char>(text_), ' ',
                                               Json::error_handler_t::replace)) {}

JsonText::~JsonText() = default;

const std::string& JsonText::Item(int category, std::string_view cp437_text) {
  {
    TextFields f(*this);
    ItemFields(f, category, cp437_text);
  }
  return text_;
}
const std::string& JsonText::Npc(const npc::NpcRecord& record) {
  {
    TextFields f(*this);
    NpcFields(f, record);
  }
  return text_;
}
const std::string& JsonText::Dragon(const dragons::DragonRecord& record) {
  {
    TextFields f(*this);
    DragonFields(f, record);
  }
  return text_;
}
const std::string& JsonText::Name(std::string_view name, names::Race race, names::Sex sex) {
  {
    TextFields f(*this);
    NameFields(f, name, race, sex);
  }
  return text_;
}
const std::string& JsonText::Roll(std::string_view notation, const DiceRequest& request,
                                  const DiceRoll& roll) {
  {
    TextFields f(*this);
    RollFields(f, notation, request, roll);
  }
  return text_;
}

const std::string& JsonText::TableResult(const tables::Table& table, const tables::Result& result) {
  return Object(TableResultJson(table, result));
}

const std::string& JsonText::Object(const Json& json) {
  text_.clear();
  serializer_->dump(json, false, false, 0);
  return text_;
}

Json TableResultJson(const tables::Table& table, const tables::Result& result) {
  Json json;
  json["Table"] = table.name;
  json["Title"] = table.file->title;
  json["File"] = std::filesystem::path(table.file->shown).filename().string();
  json["Text"] = result.text;
  json["Stopped"] = result.problem;
  if (!result.explanation.empty()) {
    Json& lines = json["Explanation"] = Json::array();
    for (const tables::ExplainLine& line : result.explanation)
      lines.push_back({{"Depth", line.depth}, {"Text", line.text}});
  }
  Json& sheets = json["Sheets"] = Json::array();
  for (const tables::Sheet& sheet : result.sheets) {
    const bool npc = sheet.generator == tables::Generator::kNpc;
    sheets.push_back({{"Kind", npc ? "NPC" : "Dragon"},
                      {"Summary", ToUtf8(sheet.summary)},
                      {"Record", npc ? NpcJson(sheet.npc) : DragonJson(sheet.dragon)}});
  }
  return json;
}

Json ItemJson(int category, std::string_view cp437_text) {
  Json json;
  FillItemJson(json, category, cp437_text);
  return json;
}

Json NpcJson(const npc::NpcRecord& record) {
  Json json;
  FillNpcJson(json, record);
  return json;
}

Json DragonJson(const dragons::DragonRecord& record) {
  Json json;
  FillDragonJson(json, record);
  return json;
}

Json RollJson(std::string_view notation, const DiceRequest& request, const DiceRoll& roll) {
  Json json;
  FillRollJson(json, notation, request, roll);
  return json;
}

Json NameJson(std::string_view name, names::Race race, names::Sex sex) {
  Json json;
  FillNameJson(json, name, race, sex);
  return json;
}

}  // namespace vel::velgen
