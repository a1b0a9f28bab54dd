#include "printer/printer_stream.h"

#include "screen/window.h"

namespace vel::printer {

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

void EnsurePrinterReset(Program& p, PrinterStream& out) {
  if (p.PrinterStarted) return;
  out.SendLine(p.Printer.ResetCodes);
  p.PrinterStarted = true;
}

void SetPrinterFrameChars(Program& p) {
  p.FrameChars = p.Printer.ExtendedChars ? kExtendedFrameChars : kPlainFrameChars;
}

std::string PrinterDestination(const Program& p) {
  return p.Printer.Port.empty() ? std::string(kDefaultPrinterFile) : p.Printer.Port;
}

bool DeliverPrintout(Program& p, const PrinterStream& out) {
  const std::string destination = PrinterDestination(p);
  const platform::IoResult result = p.io.Printer().Deliver(destination, out.Bytes());
  if (result.ok) return true;

  // Tell the user, then put back what the window covered.
  constexpr int kTop = 10, kLeft = 11, kBottom = 14, kRight = 70;
  ScreenBuffer under;
  screen::SaveScreenRect(p, kLeft, kRight + 2, kTop, kBottom + 1, under);
  const int fg = p.Screen().Foreground(), bg = p.Screen().Background();
  screen::DrawWindow(p, kTop, kLeft, kBottom, kRight, p.Colors.InfoWindowFg, p.Colors.InfoWindowBg, 0, 0,
                     screen::kShadowSeeThrough, 0, " Minor problem... ");
  std::string where = "Cannot print to " + destination;
  if (where.size() > 56) where = where.substr(0, 53) + "...";
  std::string why = result.error;
  if (why.size() > 56) why = why.substr(0, 56);
  screen::PrintCentered(p, where, 11);
  screen::PrintCentered(p, why, 12);
  screen::PrintCentered(p, "Hit any key to continue", 13);
  p.io.ReadKey();
  screen::KeyClick(p);
  screen::RestoreScreenRect(p, kLeft, kRight + 2, kTop, kBottom + 1, under);
  screen::SetColor(p, fg, bg);
  return false;
}

}  // namespace vel::printer
