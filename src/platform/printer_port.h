#pragma once
// The printer of a Unix machine: printouts are appended to a file or written to a device, or
// handed to the system print spooler (lp) as one job.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace vel::platform {

class SystemPrinterPort : public PrinterPort {
 public:
  // Relative destinations are taken in `working_folder`.
  explicit SystemPrinterPort(std::filesystem::path working_folder);

  // Opens, appends to and closes the file for each printout, which also suits devices such as
  // /dev/usb/lp0 (Files::AppendPath: never blocks for long). The path keeps its letter case.
  IoResult Append(std::string_view path, std::string_view bytes, Links links) override;
  // `lp -o raw` with the bytes on its input.
  IoResult Spool(std::string_view bytes) override;
  // `lp` with the PDF on its input, on `queue` when one is named.
  IoResult PrintDocument(std::string_view queue, std::string_view pdf) override;

 private:
  std::filesystem::path folder_;
};

}  // namespace vel::platform
