#include "printer/delivery.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless_platform.h"
#include "support/bytes.h"

namespace vel::printer {
namespace {

using platform::HeadlessPlatform;
using platform::TempFolder;
using printout::PrinterStream;
using printout::ResetLine;

using vel::testing::Bytes;

TEST(StartPrintout, ResetCodesOncePerRunOnTheirOwnLineOrNot) {
  TempFolder folder;
  HeadlessPlatform io(folder.Path());
  dice::Generator random;
  Program p(io, random);
  for (const std::string& codes : {std::string(), Bytes({27, 64})}) {
    for (const ResetLine line : {ResetLine::kOwnLine, ResetLine::kSameLine}) {
      p.PrinterStarted = false;
      p.Printer.ResetCodes = codes;
      const PrinterStream first = StartPrintout(p, line);
      EXPECT_EQ(first.Bytes(), line == ResetLine::kOwnLine ? codes + "\r\n" : codes);
      EXPECT_TRUE(first.StartsPrinter());
      EXPECT_TRUE(p.PrinterStarted);
      const PrinterStream second = StartPrintout(p, line);
      EXPECT_EQ(second.Bytes(), "");
      EXPECT_FALSE(second.StartsPrinter());
    }
  }
}

// Every destination reaches its own verb of the port: a file or device is appended to as
// written, except the printout file VELTOOLS.PRN, which is the one in the folder in any letter
// case (and VELTOOLS.PRN when there is none); SPOOLER goes to the spooler.
TEST(DeliverPrintout, EachDestinationReachesItsPort) {
  struct Case {
    const char* port;
    const char* existing;  // a file in the working folder beforehand, or null
    const char* appended;  // the recorded destination; the existing file's path when null
  };
  const Case cases[] = {
      {"", nullptr, "VELTOOLS.PRN"},
      {"", "veltools.prn", nullptr},
      {"Veltools.Prn", nullptr, "VELTOOLS.PRN"},
      {"Veltools.Prn", "VELTOOLS.prn", nullptr},
      {"out.prn", "OUT.PRN", "out.prn"},
      {"/dev/lp9", nullptr, "/dev/lp9"},
      {"Spooler", nullptr, "SPOOLER"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("PORT = ") + c.port);
    TempFolder folder;
    if (c.existing != nullptr) folder.Write(c.existing, "");
    HeadlessPlatform io(folder.Path());
    dice::Generator random;
    Program p(io, random);
    p.Printer.Port = printout::DecodePort(c.port);
    PrinterStream out;
    out.SendLine("x");
    EXPECT_TRUE(DeliverPrintout(p, out));
    ASSERT_EQ(io.Printer().jobs.size(), 1u);
    EXPECT_EQ(io.Printer().jobs[0].destination, c.appended != nullptr
                                                    ? std::string(c.appended)
                                                    : (folder.Path() / c.existing).string());
    EXPECT_EQ(io.Printer().jobs[0].bytes, "x\r\n");
  }
}

}  // namespace
}  // namespace vel::printer
