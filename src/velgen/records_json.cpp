#include "velgen/records_json.h"

#include <charconv>

#include "magic_items/item_tables.h"
#include "platform/cp437.h"
#include "screen/text.h"

namespace vel::velgen {
namespace {

std::string Utf8(std::string_view cp437) {
  return platform::Cp437ToUtf8(screen::TrimRight(cp437));
}

template <std::size_t N>
std::string Utf8(const npc::FixedText<N>& text) {
  return Utf8(text.Text());
}

template <std::size_t N>
std::string Utf8(const dragons::FixedText<N>& text) {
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

}  // namespace

std::string_view CategoryName(int category) {
  for (const magic_items::TableView& table : magic_items::CategoryTables()) {
    for (const magic_items::RangeRow& row : table.rows) {
      if (row.step == category) return row.text;
    }
  }
  return {};
}

Json ItemJson(int category, std::string_view cp437_text) {
  Json item;
  item["Category"] = CategoryName(category);
  item["CategoryCode"] = category;
  item["Text"] = platform::Cp437ToUtf8(cp437_text);
  return item;
}

Json NpcJson(const npc::NpcRecord& r) {
  Json j;
  j["Str"] = r.Str;
  j["Int"] = r.Int;
  j["Wis"] = r.Wis;
  j["Dex"] = r.Dex;
  j["Con"] = r.Con;
  j["Cha"] = r.Cha;
  j["StrPercent"] = r.StrPercent;
  j["StrHitAdj"] = r.StrHitAdj;
  j["StrDamageAdj"] = r.StrDamageAdj;
  j["WeightAllowance"] = r.WeightAllowance;
  j["OpenDoors"] = r.OpenDoors;
  j["BendBars"] = r.BendBars;
  j["MinSpellsPerLevel"] = r.MinSpellsPerLevel;
  j["MaxSpellsPerLevel"] = r.MaxSpellsPerLevel;
  j["SpellFailure"] = r.SpellFailure;
  j["MagicAttackAdj"] = r.MagicAttackAdj;
  j["BonusSpells"] = r.BonusSpells;
  j["DexDefenseAdj"] = r.DexDefenseAdj;
  j["DexReactionAdj"] = r.DexReactionAdj;
  j["ThiefAdj"] = r.ThiefAdj;
  j["ConHpAdj"] = r.ConHpAdj;
  j["SystemShock"] = r.SystemShock;
  j["Resurrection"] = r.Resurrection;
  j["MaxHenchmen"] = r.MaxHenchmen;
  j["LoyaltyBase"] = r.LoyaltyBase;
  j["ReactionAdj"] = r.ReactionAdj;
  j["Level"] = r.Level;
  j["Race"] = Utf8(r.Race);
  j["Class"] = r.Class;
  j["HitPoints"] = r.HitPoints;
  j["Hair"] = Utf8(r.Hair);
  j["Eyes"] = Utf8(r.Eyes);
  j["Weight"] = r.Weight;
  j["Height"] = r.Height;
  j["Sex"] = Utf8(r.Sex);
  j["Alignment"] = Utf8(r.Alignment);
  j["Possessions"] = Utf8(r.Possessions);
  j["ApparentAge"] = Utf8(r.ApparentAge);
  j["Appearance"] = Utf8(r.Appearance);
  j["Sanity"] = Utf8(r.Sanity);
  j["Tendencies"] = Utf8(r.Tendencies);
  j["Personality"] = Utf8(r.Personality);
  j["Disposition"] = Utf8(r.Disposition);
  j["Intellect"] = Utf8(r.Intellect);
  j["Nature"] = Utf8(r.Nature);
  j["Materialism"] = Utf8(r.Materialism);
  j["Honesty"] = Utf8(r.Honesty);
  j["Bravery"] = Utf8(r.Bravery);
  j["Energy"] = Utf8(r.Energy);
  j["Thrift"] = Utf8(r.Thrift);
  j["Morals"] = Utf8(r.Morals);
  j["Piety"] = Utf8(r.Piety);
  j["Interests"] = Utf8(r.Interests);
  j["Collection"] = Utf8(r.Collection);
  Json languages = Json::array();
  for (const auto& language : r.Languages) languages.push_back(Utf8(language));
  j["Languages"] = std::move(languages);
  j["ClassName"] = npc::ClassName(r.Class);
  return j;
}

Json DragonJson(const dragons::DragonRecord& r) {
  Json j;
  j["WingFactor"] = Real(r.WingFactor);
  j["LengthFactor"] = Real(r.LengthFactor);
  j["WingLengthRatio"] = Real(r.WingLengthRatio);
  j["Age"] = r.Age;
  j["Sex"] = Utf8(r.Sex);
  j["HitDice"] = r.HitDice;
  j["HitPoints"] = r.HitPoints;
  j["Length"] = r.Length;
  j["ScoreMultiplier"] = Real(r.ScoreMultiplier);
  j["ClawBiteDamage"] = Utf8(r.ClawBiteDamage);
  j["Wingspan"] = Real(r.Wingspan);
  j["Color"] = Utf8(r.Color);
  j["ColorFactor"] = Real(r.ColorFactor);
  j["Markings"] = Utf8(r.Markings);
  j["HeadAdornment"] = Utf8(r.HeadAdornment);
  j["Ears"] = Utf8(r.Ears);
  j["Teeth"] = Utf8(r.Teeth);
  j["EyeCount"] = Utf8(r.EyeCount);
  j["EyeShape"] = Utf8(r.EyeShape);
  j["EyeColor"] = Utf8(r.EyeColor);
  j["NeckAdornment"] = Utf8(r.NeckAdornment);
  j["LimbCount"] = r.LimbCount;
  j["FrontLegs"] = Utf8(r.FrontLegs);
  j["DigitCount"] = r.DigitCount;
  j["Claws"] = Utf8(r.Claws);
  j["Wings"] = Utf8(r.Wings);
  j["Skin"] = Utf8(r.Skin);
  j["Tail"] = Utf8(r.Tail);
  j["TailAdornment"] = Utf8(r.TailAdornment);
  j["IntScore"] = r.IntScore;
  j["EgoScore"] = r.EgoScore;
  j["WisScore"] = r.WisScore;
  j["HdlScore"] = r.HdlScore;
  j["TelScore"] = r.TelScore;
  j["TailDamage"] = Utf8(r.TailDamage);
  j["ArmorClass"] = r.ArmorClass;
  j["FlyingSpeed"] = Real(r.FlyingSpeed);
  j["Alignment"] = Utf8(r.Alignment);
  j["BreathsPerDay"] = r.BreathsPerDay;
  j["BreathWeapon"] = Utf8(r.BreathWeapon);
  j["MagicPower"] = Utf8(r.MagicPower);
  return j;
}

Json RollJson(std::string_view notation, const DiceSpec& spec, const DiceRoll& roll) {
  Json j;
  j["Notation"] = notation;
  if (spec.range) {
    j["Low"] = spec.low;
    j["High"] = spec.high;
  } else {
    j["Dice"] = roll.dice;
    j["Modifier"] = spec.modifier;
  }
  j["Total"] = roll.total;
  return j;
}

}  // namespace vel::velgen
