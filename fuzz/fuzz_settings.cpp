// Any set of settings files (VELTOOLS.DAT, VELTOOLS.CLR, VELTOOLS.MON and a definition file):
// loading them at start-up never crashes, waits for at most the keys of its notices, leaves
// usable colours, loads exactly the definition VELTOOLS.DAT names, and the print quality saved
// afterwards keeps VELTOOLS.DAT's first line.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "checks.h"
#include "colors/color_scheme.h"
#include "dice/random.h"
#include "platform/headless/headless_platform.h"
#include "printer/printer_settings.h"
#include "printer/printer_setup.h"
#include "printout/printer_definition.h"
#include "shell/settings.h"
#include "text/text.h"

namespace {

using vel::fuzz::Require;
namespace platform = vel::platform;
namespace printer = vel::printer;
namespace printout = vel::printout;

// Already in upper case and without blanks, because the trimmed, upper-cased first line of
// VELTOOLS.DAT is compared with it directly.
constexpr const char* kDefinitionName = "FUZZ.PRD";

// The limit goes by position: a 9 passes at index 2, a foreground, but fails at index 3, a
// background that stops at 7.
bool InRange(const vel::ColorScheme& scheme) {
  for (int i = 0; i < vel::ColorScheme::kCount; ++i) {
    const int limit = vel::colors::IsBackgroundValue(i) ? vel::colors::kMaxBackground
                                                        : vel::colors::kMaxForeground;
    if (scheme[i] < 0 || scheme[i] > limit) return false;
  }
  return true;
}

// With an error_code, a folder that cannot be opened gives an empty loop instead of an exception.
void Empty(const std::filesystem::path& folder) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    std::filesystem::remove_all(entry, ec);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  // The order of these draws decides which input bytes feed which setting, so changing it gives
  // every saved input a different meaning.
  const bool monochrome = in.ConsumeBool();
  const bool with_dat = in.ConsumeBool(), with_clr = in.ConsumeBool(), with_mon = in.ConsumeBool(),
             with_prd = in.ConsumeBool();
  // The limits lie above the 24 and 2 bytes that the colour files need, so short, exact and
  // overlong files all occur. The definition takes whatever input is left.
  const std::string dat = in.ConsumeRandomLengthString(80);
  const std::string clr = in.ConsumeRandomLengthString(40);
  const std::string mon = in.ConsumeRandomLengthString(8);
  const std::string prd = in.ConsumeRemainingBytesAsString();

  // The folder is shared by all runs in the process, so it is emptied first; otherwise a file from
  // an earlier input would remain although its flag is now off.
  static const platform::TempFolder folder;
  Empty(folder.Path());
  if (with_dat) folder.Write(std::string(printout::kSettingsFile), dat);
  if (with_clr) folder.Write(std::string(vel::colors::kColorFileName), clr);
  if (with_mon) folder.Write(std::string(vel::colors::kMonoFileName), mon);
  if (with_prd) folder.Write(kDefinitionName, prd);

  platform::HeadlessPlatform io(folder.Path());
  io.SetMonochrome(monochrome);
  vel::dice::Generator random;
  vel::Program p(io, random);
  // Read before LoadSettings, which may rewrite VELTOOLS.DAT; the checks below need the line as
  // the input gave it.
  const std::string first_line = printer::SettingsFirstLine(p);
  vel::shell::LoadSettings(p);

  Require(io.KeysRead() <= 1, "start-up waited for more than one notice");
  Require(vel::fuzz::CursorOnScreen(io.Screen()), "cursor off the screen");
  Require(InRange(p.Colors), "colours out of range");
  // On a monochrome display the scheme must equal the chosen set exactly, whatever VELTOOLS.CLR
  // holds.
  if (monochrome)
    Require(p.Colors == vel::colors::MonoColors(p.MonoColorSet), "not a monochrome set");

  // Case and surrounding blanks do not matter, so a first line of "fuzz.prd" also names the
  // definition.
  const std::string name = vel::text::UpperCase(vel::text::Trim(first_line));
  if (with_dat && with_prd && name == kDefinitionName) {
    const vel::PrinterDefinition expected = printout::ParsePrinterDefinition(prd);
    Require(p.Printer.ResetCodes == expected.ResetCodes &&
                p.Printer.NlqOnCodes == expected.NlqOnCodes &&
                p.Printer.ExtendedChars == expected.ExtendedChars &&
                p.Printer.Port == expected.Port,
            "the named definition was not loaded");
    // The second line is expected to be OFF even when the input file said ON.
    Require(folder.ReadText(std::string(printout::kSettingsFile)) == name + "\r\nOFF\r\n",
            "VELTOOLS.DAT not rewritten with the definition's name");
  } else if (!with_dat) {
    // A definition file alone must not cause VELTOOLS.DAT to be created.
    Require(!std::filesystem::exists(folder.Path() / std::string(printout::kSettingsFile)),
            "VELTOOLS.DAT made without a definition");
  }

  // Saving the print quality keeps the definition's name.
  const std::string before = printer::SettingsFirstLine(p);
  // This also runs when there was no VELTOOLS.DAT, so the save must then create the file with both
  // lines.
  printer::SavePrintQuality(p);
  Require(printer::SettingsFirstLine(p) == before, "saving the quality changed the first line");
  Require(folder.ReadText(std::string(printout::kSettingsFile)) == before + "\r\nOFF\r\n",
          "VELTOOLS.DAT is not two lines");
  return 0;
}
