#pragma once
// The printer of a Unix machine: printouts are appended to a file or written to a device, or
// handed to the system print spooler as one raw job.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace vel::platform {

class SystemPrinterPort : public PrinterPort {
 public:
  // Relative destinations are taken in `working_folder`.
  explicit SystemPrinterPort(std::filesystem::path working_folder);

  // An empty destination appends to VELTOOLS.PRN in the working folder (found in any letter
  // case). A path (letter case as given) is opened, appended to and closed for each printout,
  // which also suits devices such as /dev/usb/lp0 (Files::AppendPath: never blocks for long).
  // The word SPOOLER, in any letter case, sends the bytes to `lp -o raw`.
  IoResult Deliver(std::string_view destination, std::string_view bytes) override;
  // `lp` with the PDF on its input, on `queue` when one is named.
  IoResult PrintDocument(std::string_view queue, std::string_view pdf) override;

  static constexpr std::string_view kDefaultFile = "VELTOOLS.PRN";
  static constexpr std::string_view kSpoolerWord = "SPOOLER";

 private:
  std::filesystem::path folder_;
};

// Runs `lp -o raw` (found on PATH, never through a shell) with `bytes` on its input and waits
// for it to end, but not past a deadline (RunChild): an lp that hangs is stopped with its process
// group. Its output is thrown away; the first line of its error output goes into the reason when
// it fails.
IoResult SendToSpooler(std::string_view bytes);

// Runs `lp` with `arguments` (found on PATH, never through a shell) and `bytes` on its input and
// waits for it to end, as SendToSpooler does.
IoResult RunLp(const std::vector<std::string>& arguments, std::string_view bytes);

}  // namespace vel::platform
