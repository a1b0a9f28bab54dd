#include "velgen/records_json.h"

#include <charconv>

#include "magic_items/item_tables.h"
#include "screen/text.h"
#include "velgen/encoding.h"

namespace vel::velgen {
namespace {

std::string Utf8(std::string_view cp437) { return ToUtf8(screen::TrimRight(cp437)); }

template <std::size_t N>
std::string Utf8(const screen::FixedText<N>& text) {
  return Utf8(text.Text());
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

// Builds an object field by field in the order given. The names are distinct by construction,
// so each field is appended without the search for an earlier one of the same name.
class Fields {
 public:
  Fields() : json_(Json::object()), fields_(json_.get_ref<Json::object_t&>()) { fields_.reserve(64); }
  template <typename Value>
  Fields& operator()(std::string_view name, Value&& value) {
    fields_.emplace_back(std::string(name), Json(std::forward<Value>(value)));
    return *this;
  }
  Json Take() { return std::move(json_); }

 private:
  Json json_;
  Json::object_t& fields_;
};

}  // namespace

std::string_view CategoryName(int category) {
  // Read once from the generator's own category table; its texts are constant data.
  static const std::vector<magic_items::TableView> tables = magic_items::CategoryTables();
  for (const magic_items::TableView& table : tables) {
    for (const magic_items::RangeRow& row : table.rows) {
      if (row.step == category) return row.text;
    }
  }
  return {};
}

Json ItemJson(int category, std::string_view cp437_text) {
  Fields f;
  f("Category", CategoryName(category));
  f("CategoryCode", category);
  f("Text", ToUtf8(cp437_text));
  return f.Take();
}

Json NpcJson(const npc::NpcRecord& r) {
  Fields f;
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
  f("BonusSpells", r.BonusSpells);
  f("DexDefenseAdj", r.DexDefenseAdj);
  f("DexReactionAdj", r.DexReactionAdj);
  f("ThiefAdj", r.ThiefAdj);
  f("ConHpAdj", r.ConHpAdj);
  f("SystemShock", r.SystemShock);
  f("Resurrection", r.Resurrection);
  f("MaxHenchmen", r.MaxHenchmen);
  f("LoyaltyBase", r.LoyaltyBase);
  f("ReactionAdj", r.ReactionAdj);
  f("Level", r.Level);
  f("Race", Utf8(r.Race));
  f("Class", r.Class);
  f("HitPoints", r.HitPoints);
  f("Hair", Utf8(r.Hair));
  f("Eyes", Utf8(r.Eyes));
  f("Weight", r.Weight);
  f("Height", r.Height);
  f("Sex", Utf8(r.Sex));
  f("Alignment", Utf8(r.Alignment));
  f("Possessions", Utf8(r.Possessions));
  f("ApparentAge", Utf8(r.ApparentAge));
  f("Appearance", Utf8(r.Appearance));
  f("Sanity", Utf8(r.Sanity));
  f("Tendencies", Utf8(r.Tendencies));
  f("Personality", Utf8(r.Personality));
  f("Disposition", Utf8(r.Disposition));
  f("Intellect", Utf8(r.Intellect));
  f("Nature", Utf8(r.Nature));
  f("Materialism", Utf8(r.Materialism));
  f("Honesty", Utf8(r.Honesty));
  f("Bravery", Utf8(r.Bravery));
  f("Energy", Utf8(r.Energy));
  f("Thrift", Utf8(r.Thrift));
  f("Morals", Utf8(r.Morals));
  f("Piety", Utf8(r.Piety));
  f("Interests", Utf8(r.Interests));
  f("Collection", Utf8(r.Collection));
  Json languages = Json::array();
  for (const auto& language : r.Languages) languages.push_back(Utf8(language));
  f("Languages", std::move(languages));
  f("ClassName", npc::ClassName(r.Class));
  return f.Take();
}

Json DragonJson(const dragons::DragonRecord& r) {
  Fields f;
  f("WingFactor", Real(r.WingFactor));
  f("LengthFactor", Real(r.LengthFactor));
  f("WingLengthRatio", Real(r.WingLengthRatio));
  f("Age", r.Age);
  f("Sex", Utf8(r.Sex));
  f("HitDice", r.HitDice);
  f("HitPoints", r.HitPoints);
  f("Length", r.Length);
  f("ScoreMultiplier", Real(r.ScoreMultiplier));
  f("ClawBiteDamage", Utf8(r.ClawBiteDamage));
  f("Wingspan", Real(r.Wingspan));
  f("Color", Utf8(r.Color));
  f("ColorFactor", Real(r.ColorFactor));
  f("Markings", Utf8(r.Markings));
  f("HeadAdornment", Utf8(r.HeadAdornment));
  f("Ears", Utf8(r.Ears));
  f("Teeth", Utf8(r.Teeth));
  f("EyeCount", Utf8(r.EyeCount));
  f("EyeShape", Utf8(r.EyeShape));
  f("EyeColor", Utf8(r.EyeColor));
  f("NeckAdornment", Utf8(r.NeckAdornment));
  f("LimbCount", r.LimbCount);
  f("FrontLegs", Utf8(r.FrontLegs));
  f("DigitCount", r.DigitCount);
  f("Claws", Utf8(r.Claws));
  f("Wings", Utf8(r.Wings));
  f("Skin", Utf8(r.Skin));
  f("Tail", Utf8(r.Tail));
  f("TailAdornment", Utf8(r.TailAdornment));
  f("IntScore", r.IntScore);
  f("EgoScore", r.EgoScore);
  f("WisScore", r.WisScore);
  f("HdlScore", r.HdlScore);
  f("TelScore", r.TelScore);
  f("TailDamage", Utf8(r.TailDamage));
  f("ArmorClass", r.ArmorClass);
  f("FlyingSpeed", Real(r.FlyingSpeed));
  f("Alignment", Utf8(r.Alignment));
  f("BreathsPerDay", r.BreathsPerDay);
  f("BreathWeapon", Utf8(r.BreathWeapon));
  f("MagicPower", Utf8(r.MagicPower));
  return f.Take();
}

Json RollJson(std::string_view notation, const DiceRequest& request, const DiceRoll& roll) {
  Fields f;
  f("Notation", notation);
  if (request.range) {
    f("Low", request.low);
    f("High", request.high);
  } else {
    f("Dice", roll.dice);
    f("Modifier", request.modifier);
  }
  f("Total", roll.total);
  return f.Take();
}

}  // namespace vel::velgen
