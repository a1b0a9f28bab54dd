#pragma once
// The bytes of one printout, counted against the printer's 80-column line.

#include <string>
#include <string_view>

namespace vel::printout {

// Collects a printout. Bytes of 32 and above count toward the line width; after 80 of them a
// CR LF is sent at once. An explicit line end always sends CR LF, also right after an automatic
// one (which gives an empty line). Control codes (reset, bold, quality) print nothing and take
// no column: they go through SendCodes.
class PrinterStream {
 public:
  void Send(std::string_view bytes);
  // Printer control codes: sent as they are, without counting toward the line width.
  void SendCodes(std::string_view codes) { bytes_ += codes; }
  void SendLine(std::string_view bytes) {
    Send(bytes);
    EndLine();
  }
  void EndLine();
  const std::string& Bytes() const { return bytes_; }
  // Forgets the bytes handed over so far but keeps the count of the current line, so a long job
  // can be delivered piece by piece (one record sheet at a time) with the same line breaks.
  void ClearBytes() {
    bytes_.clear();
    starts_printer_ = false;
  }
  // True when these bytes carry the run's printer reset (StartPrintout sent it).
  bool StartsPrinter() const { return starts_printer_; }
  void MarkPrinterStart() { starts_printer_ = true; }

 private:
  std::string bytes_;
  int count_ = 0;
  bool starts_printer_ = false;
};

}  // namespace vel::printout
