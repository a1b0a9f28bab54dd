#include "shell/settings.h"

#include <optional>
#include <string>

#include "colors/color_scheme.h"
#include "printer/printer_settings.h"
#include "screen/file_search.h"
#include "screen/window.h"
#include "text/text.h"

namespace vel::shell {
namespace {

// The notice fits between the frame lines of its 60-column window.
constexpr std::size_t kNoticeWidth = 58;

void ShowMissingDefinition(Program& p, const std::string& name) {
  std::string line = "The Printer Definition File \"" + name + "\"";
  if (line.size() > kNoticeWidth) line = line.substr(0, kNoticeWidth - 1) + "\"";
  // Bright white on black whatever the colour scheme, and no key click.
  screen::ShowNotice(
      p, {10, 11, 14, 70}, {.fg = 15, .bg = 0}, " NOTICE! ", 11,
      {line, "is not on disk.  Using default GENERIC.PRD.", "Hit any key to continue"},
      screen::NoticeClick::kSilent);
}

void LoadPrinterSettings(Program& p) {
  std::string record;
  if (screen::FindFirstFile(p, printout::kSettingsFile, record) != screen::kSearchFound) return;
  // An empty VELTOOLS.DAT, or one whose first line is blank, names no definition: as if missing.
  const std::string name = text::UpperCase(text::Trim(printer::SettingsFirstLine(p)));
  if (name.empty()) return;
  if (p.io.Files().FindData(name)) {
    printer::LoadPrinterDefinition(p, name);
  } else {
    ShowMissingDefinition(p, name);
  }
}

}  // namespace

void LoadMonochromeSettings(Program& p) {
  // Only the records are read, so a file of any size gives its set.
  const std::optional<std::string> bytes =
      p.io.Files().ReadStart(colors::kMonoFileName, colors::kMonoFileBytes);
  p.MonoColorSet = bytes ? colors::DecodeMonoFile(*bytes) : 2;
  colors::ApplyMonoColorSet(p, p.MonoColorSet);
}

void LoadSettings(Program& p) {
  if (screen::IsColor(p) != 0) {
    if (const std::optional<std::string> bytes =
            p.io.Files().ReadStart(colors::kColorFileName, colors::kColorFileBytes)) {
      p.Colors = colors::DecodeColorFile(*bytes, p.Colors);
    }
  } else {
    LoadMonochromeSettings(p);
  }
  LoadPrinterSettings(p);
}

}  // namespace vel::shell
