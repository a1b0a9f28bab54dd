// Colour files that have grown past 1 MiB (garbage after their records) still give their
// colours at start-up.
#include <gtest/gtest.h>

#include <string>

#include "colors/color_scheme.h"
#include "platform/headless/headless_platform.h"
#include "shell/settings.h"

namespace vel::shell {
namespace {

const std::string kGarbage((1 << 20) + 1, '\x07');

TEST(HugeSettings, ColorFileGivesItsColors) {
  platform::TempFolder folder;
  folder.Write("VELTOOLS.CLR", colors::EncodeColorFile(colors::MonoColors(1)) + kGarbage);
  platform::HeadlessPlatform io(folder.Path());
  dice::ScriptedRandom random;
  Program p(io, random);
  LoadSettings(p);
  EXPECT_EQ(p.Colors, colors::MonoColors(1));
}

TEST(HugeSettings, MonochromeFileGivesItsSet) {
  platform::TempFolder folder;
  folder.Write("VELTOOLS.MON", colors::EncodeMonoFile(1) + kGarbage);
  platform::HeadlessPlatform io(folder.Path());
  io.SetMonochrome(true);
  dice::ScriptedRandom random;
  Program p(io, random);
  LoadSettings(p);
  EXPECT_EQ(p.MonoColorSet, 1);
  EXPECT_EQ(p.Colors, colors::MonoColors(1));
}

}  // namespace
}  // namespace vel::shell
