#pragma once
// The printer definition in use, owned by printer support: read at start-up from the printer
// settings and changed by the printer setup menus.

#include <string>

namespace vel {

// The codes a printer definition file gives, and the destination of the printed bytes.
struct PrinterDefinition {
  std::string ResetCodes;
  std::string BoldOnCodes;
  std::string BoldOffCodes;
  std::string NlqOnCodes;
  std::string NlqOffCodes;
  bool ExtendedChars = false;
  // Where printouts go: a file or device path, or SPOOLER; empty means VELTOOLS.PRN in the
  // working folder.
  std::string Port;
  // The paper of the PDF printouts (PORT = PDF or PRINTER): "A4" (also when empty) or "LETTER".
  std::string Paper;
};

}  // namespace vel
