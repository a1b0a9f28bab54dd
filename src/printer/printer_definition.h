#pragma once
// Printer definition files (*.PRD) and the printer settings file VELTOOLS.DAT.
//
// A definition file is a text of lines such as "BOLDON = 27 69". Keywords and values may be
// written in any case; ";" starts a comment line. RESET, NLQON, NLQOFF, BOLDON and BOLDOFF take
// a list of decimal byte codes, XASCII = ON says the printer prints the PC box-drawing
// characters, and PORT names where printouts go (a file or device path in its own letter case,
// or SPOOLER, or PDF or PRINTER for printouts on today's paper) and PAPER (A4 or LETTER) the
// paper of those. Other keywords are ignored, so files written for other readers stay valid.

#include <optional>
#include <string>
#include <string_view>

#include "program/program.h"

namespace vel::printer {

inline constexpr std::string_view kSettingsFile = "VELTOOLS.DAT";
inline constexpr std::string_view kSpooler = "SPOOLER";

// Turns a list of decimal codes into bytes. Every blank ends a number, so two blanks in a row
// give an extra 0 byte; a piece that is not a number counts as 0. Returns nothing when a code
// lies outside 0 to 255 (the line that holds it is then ignored).
std::optional<std::string> ParseControlCodes(std::string_view text);

// Applies one line of a definition file to a definition. Lines without "=", with nothing after
// it, or with an unusable code list leave the definition as it was.
void ApplyDefinitionLine(PrinterDefinition& definition, std::string_view line);

// The definition a whole file text gives, starting from the generic printer. Lines end with
// CR LF (a bare LF is accepted too).
PrinterDefinition ParsePrinterDefinition(std::string_view text);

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
