/*
 * Keeps one column count across Send calls, so a line built from several pieces still wraps after
 * 80.
 */
#include "printout/printer_stream.h"

namespace vel::printout {

void PrinterStream::Send(std::string_view bytes) {
  for (char c : bytes) {
    bytes_.push_back(c);
    if (static_cast<unsigned char>(c) >= 32 && ++count_ == 80) {
      bytes_ += "\r\n";
      count_ = 0;
    }
  }
}

void PrinterStream::EndLine() {
  bytes_ += "\r\n";
  count_ = 0;
}

}  // namespace vel::printout
