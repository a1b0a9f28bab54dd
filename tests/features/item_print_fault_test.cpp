// A magic item printout that does not reach the printer leaves the printer's reset codes to the
// next printout that does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/magic_items.h"
#include "platform/headless/headless_platform.h"

namespace vel::features {
namespace {

using namespace magic_items;

TEST(ItemPrintFault, ResetCodesGoWithTheFirstPrintoutThatArrives) {
  platform::TempFolder folder;
  platform::HeadlessPlatform io(folder.Path());
  dice::ScriptedRandom random;
  Program p(io, random);
  p.Printer.ResetCodes = "\x1b@";
  const std::vector<std::string> lines = {"Potion of Healing"};

  io.Printer().fail_with = "No such file or directory";
  io.PushKeys(" ");  // the key that closes the message
  PrintMagicItem(p, lines);
  ASSERT_TRUE(io.Printer().jobs.empty());

  io.Printer().fail_with.clear();
  PrintMagicItem(p, lines);
  PrintMagicItem(p, lines);
  ASSERT_EQ(io.Printer().jobs.size(), 2u);
  EXPECT_EQ(io.Printer().jobs[0].bytes.substr(0, 4), "\x1b@  ");
  EXPECT_EQ(io.Printer().jobs[1].bytes.substr(0, 2), "  ");
}

}  // namespace
}  // namespace vel::features
