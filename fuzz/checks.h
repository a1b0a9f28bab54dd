#pragma once
// Checks the fuzz targets share. A failed check aborts, which libFuzzer reports as a crash with
// the input that caused it.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen_model.h"

namespace vel::fuzz {

inline void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

// The printer stream's line rule: between two line feeds at most 80 bytes of 32 and above.
// (Control codes below 32 do not count, and the stream ends a line after the 80th counted byte.)
// The printer's code strings (`codes`: reset, bold, quality) print nothing and take no column,
// so where they stand in the bytes they are not counted either.
inline bool PrinterLinesFit(std::string_view bytes, std::vector<std::string> codes = {}) {
  std::string text(bytes);
  std::sort(codes.begin(), codes.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  for (const std::string& code : codes) {
    if (code.empty()) continue;
    for (auto at = text.find(code); at != std::string::npos; at = text.find(code, at))
      text.erase(at, code.size());
  }
  int counted = 0;
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b == '\n') {
      counted = 0;
    } else if (b >= 32 && ++counted > 80) {
      return false;
    }
  }
  return true;
}

// Every line feed of a printout is part of a CR LF. (What follows the last line end may be
// control codes that switch a print mode off, so it is not checked.)
inline bool PrinterLinesEnded(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return false;
  }
  return true;
}

// Shows bytes on the error output with control codes as \ddd, for a failed check's report.
inline void ShowBytes(const char* label, std::string_view bytes) {
  std::fprintf(stderr, "%s (%zu bytes): ", label, bytes.size());
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 32 && b < 127 && b != '\\') {
      std::fputc(b, stderr);
    } else {
      std::fprintf(stderr, "\\%03u", b);
    }
  }
  std::fputc('\n', stderr);
}

inline bool CursorOnScreen(const platform::ScreenModel& screen) {
  return screen.CursorRow() >= 1 && screen.CursorRow() <= platform::kRows &&
         screen.CursorColumn() >= 1 && screen.CursorColumn() <= platform::kColumns;
}

}  // namespace vel::fuzz
