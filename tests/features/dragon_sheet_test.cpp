/*
 * Checks the dragon sheet as it is drawn on the screen, built as 80-character rows and sent to the
 * printer. The fixture queues die results for one dragon with known fields, and for plain ones
 * behind it, then ShowDragons runs on queued keys ending with ESC. What it leaves in the headless
 * screen, printer and sound is compared with kFixedSheet or with expected bytes. Dice and keys
 * must be queued before the call; dice left over or missing afterwards show that a key made the
 * wrong number of dragons.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "dragons/dragon_sheet_rows.h"
#include "features/dragons.h"
#include "platform/headless/headless_platform.h"
#include "support/dragon_dice.h"

namespace vel::features {
namespace {

using namespace dragons;

using dragons::testing::Cp437;
using dragons::testing::DragonDice;
using dragons::testing::PlainFrame;
using platform::Attribute;
namespace keys = platform::keys;

// A four-hit-dice dragon with every field at a known value.
DragonDice FixedDragonDice() {
  DragonDice d;
  // The two factors give the ratio 1.1 / 1.3 = 0.846, and over the length of 25 ft. a wingspan of
  // 25 * 0.846 = 21.15. kFixedSheet shows them cut to three characters, as ".84" and "21.", so
  // changing either roll means changing those rows too.
  d.wing = 51;    // 1.1
  d.length = 81;  // 1.3: ratio 0.84615386, wingspan 21.153847, no flight
  d.sex = 76;
  d.hit_dice = 4;
  d.age = 13;
  d.length_die = 5;
  d.hit_point_die = 6;
  d.looks = {11, 81, 31, 96, 66, 1, 31, 66, 1, 98, 26, 76, 81, 96, 51, 21, 91};
  d.marking_location = 91;
  d.int_die = 9;
  d.wis_die = 1;
  d.ego_die = 10;
  d.hdl_die = 5;
  d.telepathy = 1;
  d.law_chaos = 26;
  d.good_evil = 50;
  d.breath = 80;
  d.power = 91;
  return d;
}

// The sheet of that dragon, written from the layout; row 25 is the plain bottom line.
const std::array<std::string, 25> kFixedSheet = {
    "╔═════════╦═════════════════════╦══════════════════════════════════════════════╗",
    "║ INT: 8  ║ Length    : 25 ft.  ║ Armor Class: 5                               ║",
    "║ EGO: 8  ║ Wingspan  : 21. ft. ║ Claw/Bite  : 1-3/1-3/1-8                     ║",
    "║ WIS: 1  ║ W/L Ratio : .84:1   ║ Tail Damage: 2d8                             ║",
    "║ HDL: 4  ║ Flying Spd: 0 mph   ║ Hit Dice   : 4                               ║",
    "║ TEL: 0  ║ Alignment : N       ║ Hit Points : 24                              ║",
    "╠═════════╩═════════════════════╩═════════╦════════════════════════════════════╣",
    "║ Age       : 33                          ║ Breath Weapon: Petrification, Rock ║",
    "║ Sex       : F                           ║ Breathe/Day  : 2                   ║",
    "║ Head Adorn: Horns, Bovine, Spiral       ║ Magic Power  : Weather Control     ║",
    "║ Ears      : Amorphous                   ╚════════════════════════════════════╣",
    "║ Teeth     : Fangs, Canine-like                                               ║",
    "║ # of Eyes : Two, Opposed                  Tail      : Prehensile, Whip-like  ║",
    "║ Eye Shape : Snake-like                    Tail Adorn: Forked, Split          ║",
    "║ Eye Color : Lavender                                                         ║",
    "║ Neck Adorn: Webbed Spines                                                    ║",
    "║ # of Limbs: 6                                                                ║",
    "║ Front Legs: Elbowed, Non-Manipulative Paws                                   ║",
    "║ # Digits  : 5                                                                ║",
    "║ Claws     : Non-Retractable, Knife-like                                      ║",
    "║ Wings     : feathered, Bird-like                                             ║",
    "║ Skin      : Scaly, Metallic                                                  ║",
    "║ Color     : Dark Metallic Blue                                               ║",
    "║ Markings  : Tiger striping of different color (underside)                    ║",
    "╚══════════════════════════════════════════════════════════════════════════════╝",
};

class DragonSheetTest : public ::testing::Test {
 protected:
  DragonSheetTest() : platform_(folder_.Path()), p_(platform_, random_) {}

  // Scripts the fixed dragon, then as many plain dragons as the keys will make.
  void ScriptDragons(int plain_dragons_after) {
    // The fixed dragon has to go in first, because the rolls are taken in the order they were
    // pushed and the first dragon shown must match kFixedSheet.
    FixedDragonDice().PushTo(random_);
    for (int i = 0; i < plain_dragons_after; ++i) DragonDice{}.PushTo(random_);
  }
  void ExpectScriptUsedUp() {
    // front() is evaluated only when the expectation fails, so it is never called on an empty
    // list.
    EXPECT_TRUE(random_.Problems().empty()) << random_.Problems().front();
    EXPECT_EQ(random_.Left(), 0u);
  }
  // Builds the bytes of one printout: 25 rows of 80 characters, each with CR LF, then an empty
  // line, which makes 25 * 82 + 2 = 2052 bytes. Row 25 is the plain frame line here, since the
  // command line belongs to the screen only.
  static std::string PrintedSheet(bool extended) {
    std::string bytes;
    for (const std::string& row : kFixedSheet) {
      bytes += (extended ? Cp437(row) : PlainFrame(row)) + "\r\n";
    }
    return bytes + "\r\n";
  }

  // The order matters: members are constructed as declared, and the platform needs the folder's
  // path while the program needs the platform and the dice.
  platform::TempFolder folder_;
  platform::HeadlessPlatform platform_;
  dice::ScriptedRandom random_;
  Program p_;
  DragonState state_;
};

TEST_F(DragonSheetTest, ScreenMatchesTheLayoutCellByCell) {
  ScriptDragons(0);
  platform_.PushKey(keys::kEscKey);
  ShowDragons(p_, state_);
  ExpectScriptUsedUp();

  const platform::ScreenModel& screen = platform_.Screen();
  const std::uint8_t info = Attribute(p_.Colors.InfoWindowFg, p_.Colors.InfoWindowBg);
  const std::uint8_t menu = Attribute(p_.Colors.MenuFg, p_.Colors.MenuBg);
  for (int row = 1; row <= 25; ++row) {
    // The layout is UTF-8, where a frame character takes three bytes. After the conversion one
    // byte is one screen cell, so the index column - 1 finds the right character.
    std::string expected = Cp437(kFixedSheet[static_cast<std::size_t>(row - 1)]);
    // An assertion rather than an expectation, because the loop below indexes 80 characters and
    // would run past the end of a shorter row.
    ASSERT_EQ(expected.size(), 80u);
    // The command line stands over the bottom frame line, columns 5 to 75.
    if (row == 25) expected.replace(4, kDragonPrompt.size(), kDragonPrompt);
    for (int column = 1; column <= 80; ++column) {
      const bool prompt = row == 25 && column >= 5 && column <= 75;
      EXPECT_EQ(screen.CharAt(row, column), static_cast<std::uint8_t>(expected[column - 1]))
          << "row " << row << ", column " << column;
      EXPECT_EQ(screen.AttrAt(row, column), prompt ? menu : info)
          << "row " << row << ", column " << column;
    }
  }
  // Columns 5 to 75 are 71 cells. A prompt of another length would no longer fit the range that
  // the colour check above assumes.
  EXPECT_EQ(kDragonPrompt.size(), 71u);
  // The single beep is the click for the ESC key, the only key read.
  EXPECT_EQ(platform_.Sound().events, std::vector<std::string>{"beep"});
}

// Goes straight to DragonSheetRows, without dice or screen. The cases show that numbers are cut,
// not rounded: the ratio 2.857 gives 2.8, the wingspan 100.5 gives 100 and the speed 99.99 gives
// 99. A minus sign takes the place of the blank before a positive armour class. Blanks at the end
// of an expected text check that nothing follows the number.
TEST_F(DragonSheetTest, NumbersFollowTheirLabels) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*set)(DragonRecord&);
    int row, column;
    const char* text;
  };
  const Case cases[] = {
      {"negative armour class", [](DragonRecord& d) { d.ArmorClass = -2; }, 2, 34,
       " Armor Class:-2 "},
      {"positive armour class", [](DragonRecord& d) { d.ArmorClass = 3; }, 2, 34,
       " Armor Class: 3 "},
      {"ratio 1", [](DragonRecord& d) { d.WingLengthRatio = 1.0f; }, 4, 12, " W/L Ratio : 1:1 "},
      {"ratio 0", [](DragonRecord& d) { d.WingLengthRatio = 0.0f; }, 4, 12, " W/L Ratio : 0:1 "},
      {"ratio 2.857", [](DragonRecord& d) { d.WingLengthRatio = 2.857143f; }, 4, 12,
       " W/L Ratio : 2.8:1"},
      {"wingspan 0", [](DragonRecord& d) { d.Wingspan = 0.0f; }, 3, 12, " Wingspan  : 0 ft. "},
      {"wingspan 200", [](DragonRecord& d) { d.Wingspan = 200.0f; }, 3, 12, " Wingspan  : 200 ft."},
      {"wingspan 100.5", [](DragonRecord& d) { d.Wingspan = 100.5f; }, 3, 12,
       " Wingspan  : 100 ft."},
      {"speed 0", [](DragonRecord& d) { d.FlyingSpeed = 0.0f; }, 5, 12, " Flying Spd: 0 mph "},
      {"speed 2142.857", [](DragonRecord& d) { d.FlyingSpeed = 2142.857f; }, 5, 12,
       " Flying Spd: 2142 mph"},
      {"speed 99.99", [](DragonRecord& d) { d.FlyingSpeed = 99.99f; }, 5, 12,
       " Flying Spd: 99 mph "},
      {"hit dice 7", [](DragonRecord& d) { d.HitDice = 7; }, 5, 34, " Hit Dice   : 7 "},
      {"age 1000", [](DragonRecord& d) { d.Age = 1000; }, 8, 2, " Age       : 1000 "},
  };
  for (const Case& c : cases) {
    // A fresh record for each case keeps one case's value out of the next.
    DragonRecord d;
    c.set(d);
    // Copied into a string, because a reference into the returned rows would dangle once this
    // statement ends.
    const std::string row =
        DragonSheetRows(d, kExtendedFrameChars)[static_cast<std::size_t>(c.row - 1)];
    EXPECT_EQ(row.substr(static_cast<std::size_t>(c.column - 1), std::string(c.text).size()),
              c.text)
        << c.name;
  }
}

// The values are the ends of the 16-bit range and floats far too large for any integer type, where
// a direct conversion would be undefined. However long their text, the right frame must stay in
// column 80.
TEST_F(DragonSheetTest, EveryRowIsEightyCharactersWhateverTheValues) {
  DragonRecord d;
  d.IntScore = -32768;
  d.Length = 32767;
  d.ArmorClass = -32768;
  d.Wingspan = -1.0e30f;
  d.WingLengthRatio = 1.0e30f;
  d.FlyingSpeed = 3.4e38f;
  d.Markings = std::string(60, 'm');
  for (const std::string& row : DragonSheetRows(d, kPlainFrameChars)) {
    EXPECT_EQ(row.size(), 80u) << row;
  }
}

TEST_F(DragonSheetTest, PrintoutWithBoxDrawingCharacters) {
  p_.Printer.ExtendedChars = true;
  p_.Printer.ResetCodes = "\x1b@";
  // One dragon more than the sheet printed, because P rolls a new dragon after printing.
  ScriptDragons(1);
  platform_.PushKeys("p");
  platform_.PushKey(keys::kEscKey);
  ShowDragons(p_, state_);
  ExpectScriptUsedUp();

  ASSERT_EQ(platform_.Printer().jobs.size(), 1u);
  EXPECT_EQ(platform_.Printer().jobs[0].bytes, "\x1b@\r\n" + PrintedSheet(true));
}

TEST_F(DragonSheetTest, GenericPrinterPrintsNoBoxCharacterAnywhere) {
  ScriptDragons(2);
  platform_.PushKeys("PP");
  platform_.PushKey(keys::kEscKey);
  ShowDragons(p_, state_);
  ExpectScriptUsedUp();

  const auto& jobs = platform_.Printer().jobs;
  ASSERT_EQ(jobs.size(), 2u);
  // Only the first printout of the run starts with the reset codes (empty here) and CR LF.
  EXPECT_EQ(jobs[0].bytes, "\r\n" + PrintedSheet(false));
  // The leading CR LF takes bytes 0 and 1, so the first row starts at 2. With 82 bytes to a row,
  // row 11 starts at 2 + 10 * 82 = 822, and its box corner is 42 bytes further on.
  EXPECT_EQ(jobs[0].bytes.substr(2, 80),
            "+---------+---------------------+----------------------------------------------+");
  // Row 11 closes the breath box with a corner and a tee, plain too.
  EXPECT_EQ(jobs[0].bytes.substr(2 + 10 * 82 + 42, 40), "+" + std::string(36, '-') + "+\r\n");
  for (const auto& job : jobs) {
    // Without the cast, a box character would be negative where char is signed and would pass as
    // below 128.
    for (char c : job.bytes) EXPECT_LT(static_cast<unsigned char>(c), 128u);
  }
  // The second sheet begins at its frame corner, with nothing before it.
  EXPECT_EQ(jobs[1].bytes.substr(0, 2), "+-");
  EXPECT_EQ(jobs[1].bytes.substr(jobs[1].bytes.size() - 4), "\r\n\r\n");
}

TEST_F(DragonSheetTest, FrameStaysPlainAfterAFailedPrintout) {
  // The message window of a failed printout draws its own border; the next printout must not
  // take its frame characters from it.
  ScriptDragons(2);
  // Printing fails for as long as this text is not empty, and a failed printout leaves no job
  // behind.
  platform_.Printer().fail_with = "printer offline";
  int reads = 0;
  platform_.on_read_key = [&](const platform::ScreenModel&) {
    // Read 1 takes the first P and read 2 the x that closes the message. Clearing the failure
    // there lets the second P, read 3, succeed.
    if (++reads == 2) platform_.Printer().fail_with.clear();  // the key that closes the message
  };
  platform_.PushKeys("PxP");
  platform_.PushKey(keys::kEscKey);
  ShowDragons(p_, state_);
  ExpectScriptUsedUp();

  ASSERT_EQ(platform_.Printer().jobs.size(), 1u);
  for (char c : platform_.Printer().jobs[0].bytes) EXPECT_LT(static_cast<unsigned char>(c), 128u);
}

TEST_F(DragonSheetTest, OnlyPrintSpaceAndEscAct) {
  // One new dragon for the SPACEBAR; the other keys, extended ones included, change nothing.
  ScriptDragons(1);
  platform_.PushKeys("xq\r");
  platform_.PushKeys({keys::kF2, keys::kDown});
  platform_.PushKeys(" ");
  platform_.PushKey(keys::kEscKey);
  ShowDragons(p_, state_);
  ExpectScriptUsedUp();
  EXPECT_TRUE(platform_.Printer().jobs.empty());
  // Three typed characters, two extended keys, the blank and ESC make seven, so ignored keys are
  // read and dropped.
  EXPECT_EQ(platform_.KeysRead(), 7);
  // The fixed dragon has tiger striping in this row, so "None" proves that the new dragon has
  // replaced it on the screen.
  EXPECT_EQ(platform_.Screen().RowText(24).substr(0, 20), Cp437("║ Markings  : None  "));
}

TEST_F(DragonSheetTest, NoClickWithoutSound) {
  p_.SoundOn = false;
  ScriptDragons(0);
  platform_.PushKey(keys::kEscKey);
  ShowDragons(p_, state_);
  EXPECT_TRUE(platform_.Sound().events.empty());
}

}  // namespace
}  // namespace vel::features
