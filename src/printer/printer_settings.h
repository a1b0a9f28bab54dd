#pragma once
// The printer definition in use during a run and the printer settings file VELTOOLS.DAT, which
// names it on its first line and holds the print quality (ON or OFF) on its second.

#include <string>
#include <string_view>

#include "program/program.h"

namespace vel::printer {

// Reads the named definition file (trailing blanks ignored; the working folder first, then the
// program's data folders) into p.Printer, then rewrites VELTOOLS.DAT with the name exactly as
// given and the print quality. A file that cannot be read keeps the definition in force and
// VELTOOLS.DAT as it is; a settings file that cannot be written keeps its old contents. Either
// problem is shown in a " Minor problem... " window. Returns whether the definition was read.
bool LoadPrinterDefinition(Program& p, std::string_view file_name);

// The first line of VELTOOLS.DAT, blanks kept; empty when the file is missing or empty.
std::string SettingsFirstLine(const Program& p);

// Writes VELTOOLS.DAT anew: the given first line, then ON or OFF from NearLetterQuality. A
// failed write shows a " Minor problem... " window and keeps the old file. Returns whether the
// file was written.
bool WritePrinterSettings(Program& p, std::string_view first_line);

}  // namespace vel::printer
