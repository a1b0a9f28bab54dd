// A VELTOOLS.DAT that has grown past 1 MiB (garbage after its lines) still names its definition,
// and saving the print quality keeps that name.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless_platform.h"
#include "printer/printer_settings.h"
#include "printer/printer_setup.h"

namespace vel::printer {
namespace {

TEST(HugeSettings, TheFirstLineIsReadAndKept) {
  platform::TempFolder folder;
  folder.Write("VELTOOLS.DAT", "EPSON.PRD\r\nOFF\r\n" + std::string((1 << 20) + 1, 'x'));
  platform::HeadlessPlatform io(folder.Path());
  dice::ScriptedRandom random;
  Program p(io, random);

  EXPECT_EQ(SettingsFirstLine(p), "EPSON.PRD");
  p.NearLetterQuality = true;
  SavePrintQuality(p);
  EXPECT_EQ(folder.ReadText("VELTOOLS.DAT"), "EPSON.PRD\r\nON\r\n");
}

}  // namespace
}  // namespace vel::printer
