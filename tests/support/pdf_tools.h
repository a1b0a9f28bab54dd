#pragma once
// Reading a PDF back as a person would: its text with pdftotext, its pages and size with
// pdfinfo, its fonts with pdffonts and its look with pdftoppm (poppler-utils).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/bytes.h"

namespace vel::testing {

inline std::string RunCommand(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  ::pclose(pipe);
  return out;
}

// The poppler programs, found on PATH as it was when the test program started (tests may
// change PATH to stand-in programs).
inline std::string FindTool(const char* name) {
  std::string path = RunCommand(std::string("command -v ") + name);
  while (!path.empty() && path.back() == '\n') path.pop_back();
  return path;
}
inline const std::string kPdfToText = FindTool("pdftotext"), kPdfInfo = FindTool("pdfinfo"),
                         kPdfFonts = FindTool("pdffonts"), kPdfToPpm = FindTool("pdftoppm");

inline bool HavePoppler() {
  return !kPdfToText.empty() && !kPdfInfo.empty() && !kPdfFonts.empty() && !kPdfToPpm.empty();
}

// The fonts table of pdffonts.
inline std::string PdfFonts(const std::filesystem::path& pdf) {
  return RunCommand("'" + kPdfFonts + "' '" + pdf.string() + "'");
}

#define VEL_NEED_POPPLER() \
  if (!::vel::testing::HavePoppler()) GTEST_SKIP() << "poppler-utils is not installed"

inline std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

inline std::string RightTrimmed(std::string line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\f')) line.pop_back();
  return line;
}

// The text of one page (from 1) as printed, one string a line, from the first line with
// something on it (pdftotext starts there), trailing blanks and trailing empty lines dropped.
// At 7.2 points a character pdftotext keeps every column where it stands; its first column is
// the A4 margin of 9.6 points, which is taken off.
inline std::vector<std::string> PageText(const std::filesystem::path& pdf, int page) {
  const std::string text =
      RunCommand("'" + kPdfToText + "' -layout -fixed 7.2 -f " + std::to_string(page) + " -l " +
                 std::to_string(page) + " '" + pdf.string() + "' -");
  std::vector<std::string> lines;
  for (std::string line : SplitLines(text)) {
    if (!line.empty() && line[0] == '\f') line.erase(0, 1);
    if (!line.empty() && line[0] == ' ') line.erase(0, 1);
    lines.push_back(RightTrimmed(line));
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// The text of every page, as pdftotext gives it at 7.2 points a character.
inline std::string DocumentText(const std::filesystem::path& pdf) {
  return RunCommand("'" + kPdfToText + "' -layout -fixed 7.2 '" + pdf.string() + "' -");
}

// A field of pdfinfo, such as "Pages" or "Page size".
inline std::string PdfInfo(const std::filesystem::path& pdf, const std::string& field) {
  for (const std::string& line :
       SplitLines(RunCommand("'" + kPdfInfo + "' '" + pdf.string() + "'"))) {
    if (line.rfind(field + ":", 0) == 0) {
      const auto value = line.find_first_not_of(' ', field.size() + 1);
      return value == std::string::npos ? std::string() : line.substr(value);
    }
  }
  return {};
}

// A page as grey pixels (0 black, 255 white), rendered by pdftoppm.
struct Raster {
  int width = 0, height = 0;
  double dpi = 0;
  std::vector<unsigned char> pixels;
  int At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
  // Pixels per point.
  double Scale() const { return dpi / 72.0; }
};

inline Raster Rasterise(const std::filesystem::path& pdf, int page, int dpi) {
  const std::filesystem::path out = pdf.parent_path() / "page";
  RunCommand("'" + kPdfToPpm + "' -gray -r " + std::to_string(dpi) + " -f " + std::to_string(page) +
             " -l " + std::to_string(page) + " -singlefile '" + pdf.string() + "' '" +
             out.string() + "'");
  Raster r;
  r.dpi = dpi;
  std::ifstream in(out.string() + ".pgm", std::ios::binary);
  std::string magic;
  int max = 0;
  in >> magic >> r.width >> r.height >> max;
  in.get();
  if (magic != "P5" || max != 255) return {};
  r.pixels.resize(static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height));
  in.read(reinterpret_cast<char*>(r.pixels.data()), static_cast<std::streamsize>(r.pixels.size()));
  return r;
}

// Whether the page shows an unbroken dark line running down through x = `x_points` from
// `top_points` to `bottom_points` (a dark pixel within a pixel of the line on every row).
inline bool UnbrokenVerticalLine(const Raster& r, double x_points, double top_points,
                                 double bottom_points) {
  if (r.pixels.empty()) return false;
  const int x = static_cast<int>(x_points * r.Scale());
  for (int y = static_cast<int>(top_points * r.Scale());
       y < static_cast<int>(bottom_points * r.Scale()); ++y) {
    int darkest = 255;
    for (int dx = -1; dx <= 1; ++dx) darkest = std::min(darkest, r.At(x + dx, y));
    if (darkest > 128) return false;
  }
  return true;
}

}  // namespace vel::testing
