#pragma once
// Printer definitions (*.PRD): the codes a definition file gives and where the printouts go, read
// without a screen, so that the program and velgen read definitions alike.
//
// A definition file is a text of lines such as "BOLDON = 27 69". Keywords and values may be
// written in any case; ";" starts a comment line. RESET, NLQON, NLQOFF, BOLDON and BOLDOFF take
// a list of decimal byte codes, XASCII = ON says the printer prints the PC box-drawing
// characters, PORT names where printouts go (see Destination) and PAPER (A4 or LETTER) the paper
// of the printouts on today's paper. Other keywords are ignored, so files written for other
// readers stay valid.

#include <optional>
#include <string>
#include <string_view>

namespace vel::printout {

// The printout file of the working folder: every printout goes there unless PORT names another
// destination.
inline constexpr std::string_view kPrinterFile = "VELTOOLS.PRN";
// The PDF of PORT = PDF.
inline constexpr std::string_view kPdfFile = "VELTOOLS.PDF";
// The printer settings file: the definition in use and the print quality.
inline constexpr std::string_view kSettingsFile = "VELTOOLS.DAT";

// Where printouts go, decoded once from the PORT text of a definition:
//   a file or device path, letter case kept    kFile: appended to `file`
//   SPOOLER                                    kSpooler: one raw job for the system spooler
//   PDF, or PDF:path                           kPdf: appended to `file`, shown by `pdf`
//   PRINTER, or PRINTER:queue                  kSystemPrinter: one PDF job on `queue`
// The words are read in any letter case. PDF alone keeps VELTOOLS.PDF beside VELTOOLS.PRN;
// PDF:path names the PDF, and its stream file is the same path with the extension .PRN.
// PRINTER alone prints on the system's default queue (an empty `queue`).
struct Destination {
  enum class Kind { kFile, kSpooler, kPdf, kSystemPrinter };
  Kind kind = Kind::kFile;
  std::string file = std::string(kPrinterFile);
  std::string pdf;
  std::string queue;

  // The destination as the problem window names it: the file, SPOOLER, PRINTER or
  // PRINTER:queue.
  std::string Name() const;
  // True when `file` is the working folder's printout file, which is found in any letter case
  // like every other file of the folder; any other path is taken as written.
  bool IsPrinterFile() const;
  bool operator==(const Destination&) const = default;
};

// The destination a PORT text names (blanks around it ignored); an empty text is VELTOOLS.PRN.
Destination DecodePort(std::string_view port);

// A line of a definition file that was not used, and why, for the window that reports it when
// the definition is read.
struct RefusedLine {
  std::string line;    // as written, blanks around it left out: "PORT = PDF:JOURNAL.MD"
  std::string reason;  // "the PDF's name must end in .PDF (any letter case)"
};

// The codes a printer definition file gives, and the destination of the printed bytes.
struct PrinterDefinition {
  std::string ResetCodes;
  std::string BoldOnCodes;
  std::string BoldOffCodes;
  std::string NlqOnCodes;
  std::string NlqOffCodes;
  bool ExtendedChars = false;
  Destination Port;
  // The paper of the PDF printouts (PORT = PDF or PRINTER): "A4" (also when empty) or "LETTER".
  std::string Paper;
  // The PORT line that was not used (a PDF that is not named *.PDF would replace whatever file
  // it names, the journal say): the port in force is then the one before it. Cleared by a
  // later PORT line that is used.
  std::optional<RefusedLine> RefusedPort;
};

// Turns a list of decimal codes into bytes. Every blank ends a number, so two blanks in a row
// give an extra 0 byte; a piece that is not a number counts as 0. Returns nothing when a code
// lies outside 0 to 255 (the line that holds it is then ignored).
std::optional<std::string> ParseControlCodes(std::string_view text);

// Applies one line of a definition file to a definition. Lines without "=", with nothing after
// it, or with an unusable code list leave the definition as it was; so does a PORT = PDF:path
// whose PDF is not named *.PDF, which is noted in RefusedPort.
void ApplyDefinitionLine(PrinterDefinition& definition, std::string_view line);

// The definition a whole file text gives, starting from the generic printer. Lines end with
// CR LF (a bare LF is accepted too).
PrinterDefinition ParsePrinterDefinition(std::string_view text);

// The codes of the shipped definitions for today's paper (PDF.PRD and PRINTER.PRD): the Epson
// ones, which the PDF renderer reads back. velgen prints its PDFs with them.
PrinterDefinition PaperPrinterDefinition();

}  // namespace vel::printout
