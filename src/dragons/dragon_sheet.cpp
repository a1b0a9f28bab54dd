#include "dragons/dragon_sheet.h"

#include <cmath>

#include "dragons/dragon_generator.h"
#include "platform/keys.h"
#include "printer/printer_stream.h"
#include "screen/text.h"
#include "screen/window.h"

namespace vel::dragons {
namespace {

// The widths of the sheet's fields, named by their boxes.
constexpr std::size_t kA = 9;   // columns 2 to 10
constexpr std::size_t kB = 21;  // 12 to 32
constexpr std::size_t kC = 46;  // 34 to 79
constexpr std::size_t kD = 41;  // 2 to 42
constexpr std::size_t kE = 36;  // 44 to 79
constexpr std::size_t kF = 78;  // 2 to 79
constexpr std::size_t kG = 42;  // 2 to 43
constexpr std::size_t kH = 36;  // 44 to 79

std::string Field(std::string_view text, std::size_t width) {
  return screen::FixedWidth(text, width);
}

std::string Number(int value) {
  return screen::NumberText(value);
}

// A real as NumberText writes it, cut to `length` characters: 21.153847 becomes " 21." for 4.
std::string CutReal(float value, std::size_t length) {
  return screen::NumberText(value).substr(0, length);
}

}  // namespace

DragonSheetText DragonSheetRows(const DragonRecord& r, const FrameCharSet& frame) {
  const auto ch = [&](FrameIndex index) { return std::string(1, static_cast<char>(frame[index])); };
  const std::string v = ch(kVertical);
  const auto line = [&](std::size_t n) {
    return std::string(n, static_cast<char>(frame[kHorizontal]));
  };
  // Field boxes of the top part, A | B | C.
  const auto abc = [&](const std::string& a, const std::string& b, const std::string& c) {
    return v + Field(a, kA) + v + Field(b, kB) + v + Field(c, kC) + v;
  };
  const auto de = [&](const std::string& d, const std::string& e) {
    return v + Field(d, kD) + v + Field(e, kE) + v;
  };
  const auto f = [&](const std::string& text) { return v + Field(text, kF) + v; };
  // Rows 13 and 14 have no line between their two fields.
  const auto gh = [&](const std::string& g, const std::string& h) {
    return v + Field(g, kG) + Field(h, kH) + v;
  };

  DragonSheetText rows;
  rows[0] =
      ch(kTopLeft) + line(kA) + ch(kTopTee) + line(kB) + ch(kTopTee) + line(kC) + ch(kTopRight);
  rows[1] = abc(" INT:" + Number(r.IntScore), " Length    :" + Number(r.Length) + " ft.",
                " Armor Class:" + Number(r.ArmorClass));
  rows[2] = abc(" EGO:" + Number(r.EgoScore), " Wingspan  :" + CutReal(r.Wingspan, 4) + " ft.",
                " Claw/Bite  : " + r.ClawBiteDamage.Text());
  rows[3] = abc(" WIS:" + Number(r.WisScore), " W/L Ratio :" + CutReal(r.WingLengthRatio, 4) + ":1",
                " Tail Damage: " + r.TailDamage.Text());
  rows[4] = abc(" HDL:" + Number(r.HdlScore),
                " Flying Spd:" + CutReal(std::floor(r.FlyingSpeed), 5) + " mph",
                " Hit Dice   :" + Number(r.HitDice));
  rows[5] = abc(" TEL:" + Number(r.TelScore), " Alignment : " + r.Alignment.Text(),
                " Hit Points :" + Number(r.HitPoints));
  // Row 7 closes the top boxes and opens the two of the middle part.
  rows[6] = ch(kLeftTee) + line(kA) + ch(kBottomTee) + line(kB) + ch(kBottomTee) + line(9) +
            ch(kTopTee) + line(kE) + ch(kRightTee);
  rows[7] = de(" Age       :" + Number(r.Age), " Breath Weapon: " + r.BreathWeapon.Text());
  rows[8] = de(" Sex       : " + r.Sex.Text(), " Breathe/Day  :" + Number(r.BreathsPerDay));
  rows[9] = de(" Head Adorn: " + r.HeadAdornment.Text(), " Magic Power  : " + r.MagicPower.Text());
  // Row 11 closes the breath box under the right half; the left field runs on.
  rows[10] =
      v + Field(" Ears      : " + r.Ears.Text(), kD) + ch(kBottomLeft) + line(kE) + ch(kRightTee);
  rows[11] = f(" Teeth     : " + r.Teeth.Text());
  rows[12] = gh(" # of Eyes : " + r.EyeCount.Text(), " Tail      : " + r.Tail.Text());
  rows[13] = gh(" Eye Shape : " + r.EyeShape.Text(), " Tail Adorn: " + r.TailAdornment.Text());
  rows[14] = f(" Eye Color : " + r.EyeColor.Text());
  rows[15] = f(" Neck Adorn: " + r.NeckAdornment.Text());
  rows[16] = f(" # of Limbs:" + Number(r.LimbCount));
  rows[17] = f(" Front Legs: " + r.FrontLegs.Text());
  rows[18] = f(" # Digits  :" + Number(r.DigitCount));
  rows[19] = f(" Claws     : " + r.Claws.Text());
  rows[20] = f(" Wings     : " + r.Wings.Text());
  rows[21] = f(" Skin      : " + r.Skin.Text());
  rows[22] = f(" Color     : " + r.Color.Text());
  rows[23] = f(" Markings  : " + r.Markings.Text());
  rows[24] = ch(kBottomLeft) + line(kF) + ch(kBottomRight);
  return rows;
}

void DrawDragonSheet(Program& p, const DragonRecord& record) {
  const DragonSheetText rows = DragonSheetRows(record, kExtendedFrameChars);
  for (int row = 1; row <= kSheetRows; ++row) {
    screen::WriteAt(p, row, 1, rows[static_cast<std::size_t>(row - 1)]);
  }
}

void ShowDragons(Program& p, DragonState& state) {
  printer::SetPrinterFrameChars(p);
  screen::SetColor(p, p.Colors.InfoWindowFg, p.Colors.InfoWindowBg);
  p.Screen().Clear();
  while (true) {
    // GenerateDragon starts by clearing the record, keeping the presets.
    GenerateDragon(p.random, state);
    screen::SetColor(p, p.Colors.InfoWindowFg, p.Colors.InfoWindowBg);
    DrawDragonSheet(p, state.Record);
    screen::SetColor(p, p.Colors.MenuFg, p.Colors.MenuBg);
    screen::PrintCentered(p, kDragonPrompt, kSheetRows);

    while (true) {
      const platform::Key key = platform::UpperCase(p.io.ReadKey());
      screen::KeyClick(p);
      if (key.IsExtended()) continue;
      if (key.ch == 'P') {
        PrintDragon(p, state.Record);
        break;
      }
      if (key.ch == ' ') break;
      if (key.ch == platform::keys::kEsc) return;
    }
  }
}

void PrintDragon(Program& p, const DragonRecord& record) {
  // Set again here: a message window drawn since the sheet opened (a failed printout, say) has
  // replaced six of the frame characters with its own border.
  printer::SetPrinterFrameChars(p);
  printer::PrinterStream out;
  printer::EnsurePrinterReset(p, out);
  // Each row is exactly the printer's line width, so the stream ends every one with CR LF.
  for (const std::string& row : DragonSheetRows(record, p.FrameChars)) out.Send(row);
  out.EndLine();
  printer::DeliverPrintout(p, out);
}

}  // namespace vel::dragons
