#pragma once
// Bytes as the tests write them: a list of codes, and whole files.

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

namespace vel::testing {

// The bytes of a list of codes 0 to 255, such as a printer definition's {27, 69}.
inline std::string Bytes(std::initializer_list<int> codes) {
  std::string bytes;
  for (int c : codes) bytes.push_back(static_cast<char>(c));
  return bytes;
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The whole file, or an empty text when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace vel::testing
