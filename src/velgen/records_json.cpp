/*
 * Turns items, NPCs, dragons, dice rolls, names, odds and table results into JSON, either as a
 * Json object or directly as text. One template per record kind lists its fields once, and the
 * visitor passed in decides what happens to them: Fields fills an object, ObjectRoom adds up an
 * upper bound of bytes, ObjectWriter writes the text. The direct path needs that order: room
 * first, then writing into a buffer of at least that size, then cutting it to the end returned.
 * Notations and odds, which nest, are built by JsonText::Builder instead, and table results go
 * through an object and dump(). The JsonText methods that return a string reference share one
 * buffer, so each such call replaces the text of the one before.
 */
#include "velgen/records_json.h"

#include <bit>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <span>

#include "magic_items/item_tables.h"
#include "magic_items/magic_items.h"
#include "text/text.h"
#include "velgen/encoding.h"
#include "velgen/json_strings.h"

namespace vel::velgen {
namespace {

// A code page 437 text, to be stored as UTF-8. The fields of a record (text::FixedText) are
// stored the same way, without their padding blanks.
struct Cp437 {
  std::string_view text;
};

// The shortest decimal that reads back as the same single-precision value, as a double: 0.7f
// shows as 0.7, not as 0.699999988079071.
double Real(float value) {
  char buffer[32];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  // The fallback: from_chars leaves its target untouched when it fails, so the plain widened value
  // would be returned.
  double result = value;
  std::from_chars(buffer, written.ptr, result);
  return result;
}

// Real(value) as JSON text. A record's single-precision reals take few values (a dragon's
// factors a handful each), so each text is kept by the value's bits and made only once.
char* WriteSingle(char* out, float value) {
  struct Kept {
    std::uint32_t bits = 0;
    std::uint32_t size = 0;
    std::array<char, kJsonNumberRoom> text{};
  };
  // One table per thread, so no lock is needed. Filling each place with bits 0 and the text of 0
  // means no place is ever without a valid text, and no separate mark for an unused place is
  // needed.
  thread_local std::array<Kept, 256> kept = [] {
    Kept zero;  // every place starts with the text of 0
    zero.size = static_cast<std::uint32_t>(WriteJsonReal(zero.text.data(), 0.0) - zero.text.data());
    std::array<Kept, 256> all;
    all.fill(zero);
    return all;
  }();
  // Comparing bits rather than values keeps 0 and -0 apart, and lets a NaN match itself, which ==
  // would not.
  const auto bits = std::bit_cast<std::uint32_t>(value);
  // The multiplication wraps at 32 bits and the shift leaves the top 8, so the index is 0 to 255
  // and fits the 256 places. Two values that share a place just replace each other's text, which
  // costs time but not correctness.
  Kept& place = kept[(bits * 0x9E3779B1U) >> 24];
  if (place.bits != bits) {
    place.bits = bits;
    const char* end = WriteJsonReal(place.text.data(), Real(value));
    place.size = static_cast<std::uint32_t>(end - place.text.data());
  }
  // Copies the whole kept array whatever the text's length, so `out` needs kJsonNumberRoom bytes
  // even for a single digit. The bytes past the returned end are leftovers that the next write
  // covers or the final resize cuts off.
  std::memcpy(out, place.text.data(), place.text.size());
  return out + place.size;
}

// Writes an object field by field in the order given. An object that already holds the same
// fields (the previous record of a run) is updated in place: its texts and arrays keep their
// storage, so a long run allocates next to nothing per record.
class Fields {
 public:
  // Anything but an object is replaced by an empty one. The pointer kept here leads into `json`,
  // which must therefore outlive this writer and not be assigned to while it is in use.
  explicit Fields(Json& json) {
    if (!json.is_object()) json = Json::object();
    fields_ = &json.get_ref<Json::object_t&>();
  }
  // Fields beyond the last one written belong to some other shape of object.
  ~Fields() {
    while (fields_->size() > next_) fields_->pop_back();
  }
  // A copy would count its own fields, and its destructor would cut off those the original wrote
  // later.
  Fields(const Fields&) = delete;
  Fields& operator=(const Fields&) = delete;

  void operator()(std::string_view name, std::int64_t value) { Slot(name) = value; }
  void operator()(std::string_view name, int value) { Slot(name) = value; }
  void operator()(std::string_view name, double value) { Slot(name) = value; }
  void operator()(std::string_view name, float value) { Slot(name) = Real(value); }
  // Text that is already UTF-8 (names and notations are plain ASCII).
  void operator()(std::string_view name, std::string_view utf8) { StringSlot(name).assign(utf8); }
  void operator()(std::string_view name, Cp437 text) {
    std::string& slot = StringSlot(name);
    // Clearing keeps the string's storage from the previous record; AppendUtf8 then adds to the
    // empty text.
    slot.clear();
    AppendUtf8(slot, text.text);
  }
  void operator()(std::string_view name, std::span<const int> values) {
    Json::array_t& array = ArraySlot(name, values.size());
    for (std::size_t i = 0; i < values.size(); ++i) array[i] = values[i];
  }
  template <std::size_t N>
  void operator()(std::string_view name, const text::FixedText<N>& field) {
    (*this)(name, Cp437{field.Trimmed()});
  }
  template <std::size_t N, std::size_t W>
  void operator()(std::string_view name, const std::array<text::FixedText<W>, N>& texts) {
    Json::array_t& array = ArraySlot(name, N);
    for (std::size_t i = 0; i < N; ++i) {
      // A place may be null after ArraySlot has lengthened the array, or hold another type from
      // earlier use; get_ref would throw on anything but a string.
      if (!array[i].is_string()) array[i] = std::string();
      std::string& slot = array[i].get_ref<std::string&>();
      slot.clear();
      AppendUtf8(slot, texts[i].Trimmed());
    }
  }

 private:
  // Returns the value at the next position, matching names by position and not by search. If
  // another name stands there, that field and all after it are dropped and the rest is appended
  // anew. After a dice roll, a range roll keeps Notation, meets Dice where Low belongs, and
  // rebuilds from there. The reference holds only until the next field is appended, which may move
  // the values.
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
    // Places gained here start as null and those kept still hold their old values, so the caller
    // has to set each one.
    array.resize(size);
    return array;
  }

  Json::object_t* fields_ = nullptr;
  std::size_t next_ = 0;
};

// The fields of each kind of object, in order, for either writer: the object (Fields) or its
// JSON text (ObjectWriter) and its room (ObjectRoom).
template <class F>
void ItemFields(F& f, int category, std::string_view cp437_text) {
  f("Category", magic_items::CategoryName(category));
  f("CategoryCode", category);
  // Text must stay the last field: JsonText cuts the end off an object with an empty text to get
  // the beginning that items of a category share.
  f("Text", Cp437{cp437_text});
}

// The type of each record field picks the overload that writes it, so a field whose type changes
// may change its JSON form without an edit here. The order of the calls is the order of the keys.
template <class F>
void NpcFields(F& f, const npc::NpcRecord& r) {
  // The name first, as the record has it; an NPC without one (--no-names) has no Name field.
  if (!r.Name.Empty()) f("Name", r.Name);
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
  // Passed as a span so that the visitors handle a list of whole numbers by one overload, whatever
  // its length.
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
  f("Race", r.Race);
  f("Class", r.Class);
  f("HitPoints", r.HitPoints);
  f("Hair", r.Hair);
  f("Eyes", r.Eyes);
  f("Weight", r.Weight);
  f("Height", r.Height);
  f("Sex", r.Sex);
  f("Alignment", r.Alignment);
  f("Possessions", r.Possessions);
  f("ApparentAge", r.ApparentAge);
  f("Appearance", r.Appearance);
  f("Sanity", r.Sanity);
  f("Tendencies", r.Tendencies);
  f("Personality", r.Personality);
  f("Disposition", r.Disposition);
  f("Intellect", r.Intellect);
  f("Nature", r.Nature);
  f("Materialism", r.Materialism);
  f("Honesty", r.Honesty);
  f("Bravery", r.Bravery);
  f("Energy", r.Energy);
  f("Thrift", r.Thrift);
  f("Morals", r.Morals);
  f("Piety", r.Piety);
  f("Interests", r.Interests);
  f("Collection", r.Collection);
  f("Languages", r.Languages);
  // Not a field of the record but looked up from Class, so that a reader of the JSON gets the name
  // beside the code.
  f("ClassName", npc::ClassName(r.Class));
}

// Each name may be given once only: the writers append without looking for an earlier key, so a
// repeated name would end up in the object twice.
template <class F>
void DragonFields(F& f, const dragons::DragonRecord& r) {
  f("WingFactor", r.WingFactor);
  f("LengthFactor", r.LengthFactor);
  f("WingLengthRatio", r.WingLengthRatio);
  f("Age", r.Age);
  f("Sex", r.Sex);
  f("HitDice", r.HitDice);
  f("HitPoints", r.HitPoints);
  f("Length", r.Length);
  f("ScoreMultiplier", r.ScoreMultiplier);
  f("ClawBiteDamage", r.ClawBiteDamage);
  f("Wingspan", r.Wingspan);
  f("Color", r.Color);
  f("ColorFactor", r.ColorFactor);
  f("Markings", r.Markings);
  f("HeadAdornment", r.HeadAdornment);
  f("Ears", r.Ears);
  f("Teeth", r.Teeth);
  f("EyeCount", r.EyeCount);
  f("EyeShape", r.EyeShape);
  f("EyeColor", r.EyeColor);
  f("NeckAdornment", r.NeckAdornment);
  f("LimbCount", r.LimbCount);
  f("FrontLegs", r.FrontLegs);
  f("DigitCount", r.DigitCount);
  f("Claws", r.Claws);
  f("Wings", r.Wings);
  f("Skin", r.Skin);
  f("Tail", r.Tail);
  f("TailAdornment", r.TailAdornment);
  f("IntScore", r.IntScore);
  f("EgoScore", r.EgoScore);
  f("WisScore", r.WisScore);
  f("HdlScore", r.HdlScore);
  f("TelScore", r.TelScore);
  f("TailDamage", r.TailDamage);
  f("ArmorClass", r.ArmorClass);
  f("FlyingSpeed", r.FlyingSpeed);
  f("Alignment", r.Alignment);
  f("BreathsPerDay", r.BreathsPerDay);
  f("BreathWeapon", r.BreathWeapon);
  f("MagicPower", r.MagicPower);
}

// The name is converted from code page 437, while the race name is taken as UTF-8 already. A sex
// other than kFemale is written as M.
template <class F>
void NameFields(F& f, std::string_view name, names::Race race, names::Sex sex) {
  f("Name", Cp437{name});
  f("Race", names::RaceName(race));
  f("Sex", std::string_view(sex == names::Sex::kFemale ? "F" : "M"));
}

// The two kinds of request give different shapes: a range has Low and High and no list of dice,
// other rolls have Dice and Modifier. Notation and Total are in both.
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

// The Fill functions can be called again with the same `json` for record after record. The object
// is complete only when `f` goes out of scope, as its destructor removes the fields left over from
// a longer record.
void FillItemJson(Json& json, int category, std::string_view cp437_text) {
  Fields f(json);
  ItemFields(f, category, cp437_text);
}
// When a record without a name follows one with a name, Str meets Name at the first position, so
// the whole object is emptied and rebuilt. Runs where all or none have names keep their storage.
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

namespace {

// Writes the fields of one object as JSON text at `out`, each as ,"Name":value (the names are
// plain ASCII names of record fields), the first comma becoming the object's brace. Values go
// through the writers of json_strings.h, so the text is byte for byte what dump() makes of the
// object; ObjectRoom gives the room it needs.
class ObjectWriter {
 public:
  // No write is checked against the end of the buffer. The caller must provide at least the room
  // that ObjectRoom gives for the same fields.
  explicit ObjectWriter(char* out) : begin_(out), out_(out) {}
  ObjectWriter(const ObjectWriter&) = delete;
  ObjectWriter& operator=(const ObjectWriter&) = delete;

  // Closes the object and returns its end.
  char* End() {
    // Without a field there is no leading comma to turn into the brace, so one is written and the
    // result is {}. With one field, ,"Level":3 becomes {"Level":3} by overwriting the first byte
    // and adding the last.
    if (out_ == begin_) {
      *out_++ = '{';
    } else {
      *begin_ = '{';
    }
    *out_++ = '}';
    return out_;
  }

  void operator()(std::string_view name, std::int64_t value) {
    Key(name);
    out_ = WriteJsonInteger(out_, value);
  }
  void operator()(std::string_view name, int value) { (*this)(name, std::int64_t{value}); }
  void operator()(std::string_view name, double value) {
    Key(name);
    out_ = WriteJsonReal(out_, value);
  }
  void operator()(std::string_view name, float value) {
    Key(name);
    out_ = WriteSingle(out_, value);
  }
  // Text that is already UTF-8 (names and notations are plain ASCII).
  void operator()(std::string_view name, std::string_view utf8) {
    Key(name);
    out_ = WriteJsonString(out_, utf8);
  }
  void operator()(std::string_view name, Cp437 text) {
    Key(name);
    out_ = WriteJsonCp437String(out_, text.text);
  }
  template <std::size_t N>
  void operator()(std::string_view name, const text::FixedText<N>& field) {
    (*this)(name, Cp437{Trimmed(field)});
  }
  void operator()(std::string_view name, std::span<const int> values) {
    Key(name);
    *out_++ = '[';
    for (const int value : values) {
      out_ = WriteJsonInteger(out_, value);
      *out_++ = ',';
    }
    Close(values.empty(), ']');
  }
  template <std::size_t N, std::size_t W>
  void operator()(std::string_view name, const std::array<text::FixedText<W>, N>& texts) {
    Key(name);
    *out_++ = '[';
    for (const text::FixedText<W>& text : texts) {
      out_ = WriteJsonCp437String(out_, Trimmed(text));
      *out_++ = ',';
    }
    Close(N == 0, ']');
  }

 private:
  // Copies the name without escaping it, so it must not contain quotes, backslashes or control
  // characters. With the comma, two quotes and the colon this takes four bytes more than the name,
  // as ObjectRoom counts.
  void Key(std::string_view name) {
    *out_++ = ',';
    *out_++ = '"';
    std::memcpy(out_, name.data(), name.size());
    out_ += name.size();
    *out_++ = '"';
    *out_++ = ':';
  }
  // The field without its padding blanks, as FixedText::Trimmed() gives it, eight bytes at a
  // time: in the last eight that are not all blank, the blanks at the end are the zero bytes at
  // the high end of their word (the low end on a big-endian machine).
  template <std::size_t N>
  static std::string_view Trimmed(const text::FixedText<N>& field) {
    std::string_view text = field.Text();
    while (text.size() >= 8) {
      std::uint64_t last;
      // memcpy reads the word from an address that need not be aligned to eight bytes.
      std::memcpy(&last, text.data() + text.size() - 8, 8);
      // A blank is 0x20, so blank bytes become zero and the others do not.
      const std::uint64_t other = last ^ 0x2020202020202020ULL;
      if (other != 0) {
        const int zeros = std::endian::native == std::endian::little ? std::countl_zero(other)
                                                                     : std::countr_zero(other);
        // For ABC and seven blanks, the last eight bytes are C and the blanks. On a little-endian
        // machine C ^ 0x20 is 0x63, with one leading zero bit, so 57 zeros are counted; 57 / 8 is
        // 7, and 10 - 7 leaves the three letters. The division discards the bits that belong to
        // the last byte kept.
        return text.substr(0, text.size() - static_cast<std::size_t>(zeros / 8));
      }
      // All eight are blank, so they go and the eight before them are looked at. Fewer than eight
      // remaining bytes are left to the loop below, since a full word would start before the
      // field.
      text.remove_suffix(8);
    }
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
  }
  // Ends an array whose every value was followed by a comma: the last comma becomes `bracket`.
  void Close(bool empty, char bracket) {
    // After [3,5, the writer steps back one byte and the bracket covers the last comma. An empty
    // array has no comma, and stepping back would overwrite its opening bracket.
    if (!empty) --out_;
    *out_++ = bracket;
  }

  char* const begin_;
  char* out_;
};

// The most bytes ObjectWriter takes for the same fields.
class ObjectRoom {
 public:
  // The two extra bytes are the braces, enough also for an object without fields. With fields the
  // first comma turns into the opening brace, so one byte remains spare.
  std::size_t Total() const { return room_ + 2; }

  template <class T>
  void operator()(std::string_view name, const T& value) {
    // The 4 are the comma, the two quotes around the name and the colon.
    room_ += name.size() + 4 + Room(value);
  }

 private:
  static std::size_t Room(std::int64_t /*value*/) { return kJsonNumberRoom; }
  static std::size_t Room(int /*value*/) { return kJsonNumberRoom; }
  static std::size_t Room(double /*value*/) { return kJsonNumberRoom; }
  // Must not be made smaller for short values: WriteSingle always fills kJsonNumberRoom bytes.
  static std::size_t Room(float /*value*/) { return kJsonNumberRoom; }
  static std::size_t Room(std::string_view utf8) { return JsonStringRoom(utf8.size()); }
  static std::size_t Room(Cp437 text) { return JsonStringRoom(text.text.size()); }
  template <std::size_t N>
  static std::size_t Room(const text::FixedText<N>& field) {
    // Counts the field with its padding, although ObjectWriter trims it. That is never too little,
    // and it saves looking for the end of the text twice.
    return JsonStringRoom(field.Text().size());
  }
  static std::size_t Room(std::span<const int> values) {
    // Two brackets, and for each number its room and a comma. The last comma is counted too,
    // because ObjectWriter does write it before the bracket replaces it.
    return 2 + values.size() * (kJsonNumberRoom + 1);
  }
  template <std::size_t N, std::size_t W>
  static std::size_t Room(const std::array<text::FixedText<W>, N>& texts) {
    std::size_t room = 2;
    for (const text::FixedText<W>& text : texts) room += Room(text) + 1;
    return room;
  }

  std::size_t room_ = 0;
};

// The room and the text of the object the fields of `fields` make. Every field is written
// inline (flatten), so that its name is copied as a constant and the room adds up to one.
template <class Fields>
[[gnu::flatten]] std::size_t RoomOf(Fields fields) {
  // The same `fields` is meant for RoomOf and WriteObject. Both run the same calls, which is what
  // makes the sum here hold for the text written there.
  ObjectRoom room;
  fields(room);
  return room.Total();
}
template <class Fields>
[[gnu::flatten]] char* WriteObject(char* out, Fields fields) {
  ObjectWriter writer(out);
  fields(writer);
  return writer.End();
}

}  // namespace

// Writes JSON text piece by piece, nested objects and arrays included: the commas come by
// themselves, and every value goes through the writers of json_strings.h as in ObjectWriter.
class JsonText::Builder {
 public:
  // Works directly on the string it is given, dropping the text there but not its storage.
  explicit Builder(std::string& text) : text_(text) { text_.clear(); }
  Builder(const Builder&) = delete;
  Builder& operator=(const Builder&) = delete;

  // The bracket is itself a value of whatever encloses it, so it may need a comma before it; its
  // own first value does not. Open, Key Total, Value 7, Key Dice, Open and two Closes give
  // {"Total":7,"Dice":[]}.
  void Open(char bracket) {
    Separate();
    text_.push_back(bracket);
    first_ = true;
  }
  // No Separate() here, since a comma before a closing bracket is not JSON. Whatever comes next
  // follows a finished value, so it gets a comma, even after an empty array.
  void Close(char bracket) {
    text_.push_back(bracket);
    first_ = false;
  }
  // The name of the value that follows.
  Builder& Key(std::string_view name) {
    // The comma goes before the name. Setting first_ again afterwards keeps the value from putting
    // another one after the colon.
    Separate();
    text_.push_back('"');
    text_.append(name);
    text_.append("\":");
    first_ = true;
    return *this;
  }
  void Value(std::int64_t value) {
    Separate();
    Append(kJsonNumberRoom, [value](char* out) { return WriteJsonInteger(out, value); });
  }
  // Without this overload an int would convert equally well to the 64-bit, double and bool ones,
  // and the call would be ambiguous.
  void Value(int value) { Value(std::int64_t{value}); }
  void Value(double value) {
    Separate();
    Append(kJsonNumberRoom, [value](char* out) { return WriteJsonReal(out, value); });
  }
  void Value(bool value) {
    Separate();
    text_.append(value ? "true" : "false");
  }
  // Has a name of its own because a char pointer given to Value would convert to bool and be
  // written as true.
  void String(std::string_view utf8) {
    Separate();
    Append(JsonStringRoom(utf8.size()), [utf8](char* out) { return WriteJsonString(out, utf8); });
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
    if (!first_) text_.push_back(',');
    first_ = false;
  }
  template <class Write>
  void Append(std::size_t room, Write write) {
    // Grows the string by the most the value can take, writes in place and cuts back to the end
    // returned. Growing may move the string, so the position is kept as an offset, and the value
    // must not point into this same string.
    const std::size_t used = text_.size();
    text_.resize(used + room);
    text_.resize(static_cast<std::size_t>(write(text_.data() + used) - text_.data()));
  }

  std::string& text_;
  bool first_ = true;
};

namespace {

struct FlagWord {
  std::uint16_t flag;
  std::string_view word;
};
// The order of this table is the order of the words in a die's Flags, whatever the bit values are.
// A flag without a row here would not show in the JSON.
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

// `repeat` counts from 0 and must be a valid index into the result's totals. Comment and Labels
// are left out when empty, while Dice is written even when it has no entries.
const std::string& JsonText::Notation(const dice::Expression& expression,
                                      const dice::RollResult& result, std::size_t repeat,
                                      std::string_view explanation) {
  Builder b(text_);
  b.Open('{');
  b.Key("Notation").String(expression.Text());
  if (!expression.Comment().empty()) b.Key("Comment").String(expression.Comment());
  // Counted from 1 for the reader: repeat 0 is written as Result 1.
  b.Key("Result").Value(static_cast<std::int64_t>(repeat + 1));
  b.Key("Total").Value(result.Totals()[repeat]);
  b.Key("Explanation").String(explanation);
  b.Key("Dice").Open('[');
  const std::span<const dice::TermInfo> terms = expression.Terms();
  for (const dice::Die& die : result.Dice(repeat)) {
    b.Open('{');
    // A die whose term number lies beyond the expression's terms gets an empty Term instead of a
    // read past the end.
    b.Key("Term").String(die.term < terms.size() ? std::string_view(terms[die.term].text)
                                                 : std::string_view());
    b.Key("Face").Value(die.face);
    b.Key("Value").Value(die.value);
    b.Key("Flags").Open('[');
    // A die can carry several flags and then gets several words; one without flags gets an empty
    // array.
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

// Ways and the fractions are written as JSON strings, the percentages as numbers. `at_least` is
// followed as given: its order is kept, a total listed twice appears twice, and an empty list
// gives an empty array.
const std::string& JsonText::Odds(const dice::Expression& expression, const dice::Odds& odds,
                                  std::span<const std::int64_t> at_least) {
  Builder b(text_);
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
    // Written out instead of calling Chance(), which would open an object of its own, while here
    // Total belongs in the same object as the chance.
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

JsonText::JsonText() {
  for (std::size_t category = 0; category < item_heads_.size(); ++category) {
    // The object of an item without text, cut before the empty text's "" and the brace.
    std::string& head = item_heads_[category];
    // The empty text makes the object end in ""} whatever the category, and these are the three
    // bytes cut off below. What stays ends in "Text": so that WriteItem can go on with a quoted
    // string.
    const auto fields = [category](auto& f) { ItemFields(f, static_cast<int>(category), {}); };
    head.resize(RoomOf(fields));
    head.resize(static_cast<std::size_t>(WriteObject(head.data(), fields) - head.data()) - 3);
  }
}

template <class Write>
const std::string& JsonText::Text(std::size_t room, Write write) {
  // Growing first may move the string or overwrite its old end, so what `write` reads must not lie
  // in text_, such as the result of an earlier call. The second resize cuts the unused room and
  // keeps the storage for the next record.
  text_.resize(room);
  text_.resize(static_cast<std::size_t>(write(text_.data()) - text_.data()));
  return text_;
}

// A category below 0 or past the kept beginnings gives nullptr, and both ItemRoom and WriteItem
// then fall back on the full field list, with the same JSON form.
const std::string* JsonText::ItemHead(int category) const {
  if (category < 0 || static_cast<std::size_t>(category) >= item_heads_.size()) return nullptr;
  return &item_heads_[static_cast<std::size_t>(category)];
}

// Every item of a category begins the same: its object is that beginning, the text and a brace.
std::size_t JsonText::ItemRoom(int category, std::string_view cp437_text) const {
  const std::string* head = ItemHead(category);
  if (head == nullptr) return RoomOf([&](auto& f) { ItemFields(f, category, cp437_text); });
  // The beginning counts at its exact length, the text at its most, and the 1 is the closing
  // brace.
  return head->size() + JsonStringRoom(cp437_text.size()) + 1;
}
char* JsonText::WriteItem(char* out, int category, std::string_view cp437_text) const {
  const std::string* head = ItemHead(category);
  if (head == nullptr) {
    return WriteObject(out, [&](auto& f) { ItemFields(f, category, cp437_text); });
  }
  // Skips the category name and code, which were converted once in the constructor; the text is
  // the one part that still has to be converted for each item.
  std::memcpy(out, head->data(), head->size());
  out = WriteJsonCp437String(out + head->size(), cp437_text);
  *out++ = '}';
  return out;
}

std::size_t JsonText::NpcRoom(const npc::NpcRecord& record) {
  return RoomOf([&](auto& f) { NpcFields(f, record); });
}
// Needs NpcRoom of the same, unchanged record at `out`. A Name set between the two calls would add
// a field that the room does not count. The other Write functions depend on their Room functions
// in the same way.
char* JsonText::WriteNpc(char* out, const npc::NpcRecord& record) {
  return WriteObject(out, [&](auto& f) { NpcFields(f, record); });
}
std::size_t JsonText::DragonRoom(const dragons::DragonRecord& record) {
  return RoomOf([&](auto& f) { DragonFields(f, record); });
}
char* JsonText::WriteDragon(char* out, const dragons::DragonRecord& record) {
  return WriteObject(out, [&](auto& f) { DragonFields(f, record); });
}
std::size_t JsonText::RollRoom(std::string_view notation, const DiceRequest& request,
                               const DiceRoll& roll) {
  return RoomOf([&](auto& f) { RollFields(f, notation, request, roll); });
}
char* JsonText::WriteRoll(char* out, std::string_view notation, const DiceRequest& request,
                          const DiceRoll& roll) {
  return WriteObject(out, [&](auto& f) { RollFields(f, notation, request, roll); });
}
std::size_t JsonText::NameRoom(std::string_view name, names::Race race, names::Sex sex) {
  return RoomOf([&](auto& f) { NameFields(f, name, race, sex); });
}
char* JsonText::WriteName(char* out, std::string_view name, names::Race race, names::Sex sex) {
  return WriteObject(out, [&](auto& f) { NameFields(f, name, race, sex); });
}

// The lambda runs only after the buffer has been resized to the room given as the first argument,
// so WriteItem gets memory that is large enough.
const std::string& JsonText::Item(int category, std::string_view cp437_text) {
  return Text(ItemRoom(category, cp437_text),
              [&](char* out) { return WriteItem(out, category, cp437_text); });
}
const std::string& JsonText::Npc(const npc::NpcRecord& record) {
  return Text(NpcRoom(record), [&](char* out) { return WriteNpc(out, record); });
}
const std::string& JsonText::Dragon(const dragons::DragonRecord& record) {
  return Text(DragonRoom(record), [&](char* out) { return WriteDragon(out, record); });
}
const std::string& JsonText::Name(std::string_view name, names::Race race, names::Sex sex) {
  return Text(NameRoom(name, race, sex),
              [&](char* out) { return WriteName(out, name, race, sex); });
}
const std::string& JsonText::Roll(std::string_view notation, const DiceRequest& request,
                                  const DiceRoll& roll) {
  return Text(RollRoom(notation, request, roll),
              [&](char* out) { return WriteRoll(out, notation, request, roll); });
}

const std::string& JsonText::TableResult(const tables::Table& table, const tables::Result& result) {
  return Object(TableResultJson(table, result));
}

const std::string& JsonText::Object(const Json& json) {
  // An indent of -1 puts everything on one line, and false leaves characters outside ASCII as
  // UTF-8. With `replace`, invalid UTF-8 turns into the replacement character, where the default
  // would throw.
  text_ = json.dump(-1, ' ', false, Json::error_handler_t::replace);
  return text_;
}

// The table must have its file set, as the title and file name are read through that pointer.
// Explanation appears only when there are lines, while Sheets is always there, if need be as an
// empty array.
Json TableResultJson(const tables::Table& table, const tables::Result& result) {
  Json json;
  json["Table"] = table.name;
  json["Title"] = table.file->title;
  // Drops the folders: tables/gems.txt is written as gems.txt.
  json["File"] = std::filesystem::path(table.file->shown).filename().string();
  json["Text"] = result.text;
  json["Stopped"] = result.problem;
  if (!result.explanation.empty()) {
    // The reference is used just within this block. Adding the next key may move the object's
    // values and leave it dangling.
    Json& lines = json["Explanation"] = Json::array();
    for (const tables::ExplainLine& line : result.explanation)
      lines.push_back({{"Depth", line.depth}, {"Text", line.text}});
  }
  // The last key added to the object, so the reference stays good through the loop.
  Json& sheets = json["Sheets"] = Json::array();
  for (const tables::Sheet& sheet : result.sheets) {
    // Every sheet whose generator is not kNpc is taken for a dragon, in its kind and in the record
    // read from it.
    const bool npc = sheet.generator == tables::Generator::kNpc;
    sheets.push_back({{"Kind", npc ? "NPC" : "Dragon"},
                      {"Summary", ToUtf8(sheet.summary)},
                      {"Record", npc ? NpcJson(sheet.npc) : DragonJson(sheet.dragon)}});
  }
  return json;
}

Json ItemJson(int category, std::string_view cp437_text) {
  // Starts as null, which Fields replaces with an empty object, so each field is appended in
  // order. The other functions returning a Json for one record work the same way; for long runs
  // the Fill functions spare the new object per record.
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
