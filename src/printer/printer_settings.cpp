#include "printer/printer_settings.h"

#include "screen/problem_window.h"
#include "text/text.h"

namespace vel::printer {
namespace {

using printout::kSettingsFile;
using text::Trim;

std::string FirstLine(std::string_view text) {
  std::string_view line = text.substr(0, text.find('\n'));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return std::string(line);
}

}  // namespace

bool LoadPrinterDefinition(Program& p, std::string_view file_name) {
  const std::string name(Trim(file_name));
  std::optional<std::string> text;
  if (const auto path = p.io.Files().FindData(name)) text = platform::Files::ReadPath(*path);
  if (!text) {
    screen::ShowMinorProblem(p, "Cannot read the Printer Definition File \"" + name + "\".",
                             "The printer definition in use stays.");
    return false;
  }
  p.Printer = printout::ParsePrinterDefinition(*text);
  if (const auto& refused = p.Printer.RefusedPort) {
    screen::ShowMinorProblem(p, name + ": " + refused->line + " is not used:", refused->reason);
  }
  WritePrinterSettings(p, file_name);
  return true;
}

std::string SettingsFirstLine(const Program& p) {
  // Only the start is read, so a file grown huge by some accident still names its definition.
  constexpr std::size_t kFirstLineBytes = 4096;
  const auto text = p.io.Files().ReadStart(kSettingsFile, kFirstLineBytes);
  return text ? FirstLine(*text) : std::string();
}

bool WritePrinterSettings(Program& p, std::string_view first_line) {
  std::string text(first_line);
  text += "\r\n";
  text += p.NearLetterQuality ? "ON" : "OFF";
  text += "\r\n";
  // A file that already says this is left alone: start-up rewrites it on every run, and in a
  // folder that cannot be written that must neither fail nor be reported.
  if (p.io.Files().Read(kSettingsFile, text.size()) == text) return true;
  const platform::IoResult result = p.io.Files().WriteAtomic(kSettingsFile, text);
  if (result.ok) return true;
  screen::ShowMinorProblem(
      p, "Cannot save the printer settings in " + std::string(kSettingsFile) + ":", result.error);
  return false;
}

}  // namespace vel::printer
