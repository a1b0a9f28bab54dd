/*
 * Stands in for the machine in tests: keys come from a queue, while print jobs and pauses are
 * recorded in memory. Every print route goes through one Append, so a single failure text stops
 * them all. Keys pushed for after a flush stay in a second queue until FlushKeys moves them to the
 * one ReadKey takes from.
 */
#include "platform/headless/headless_platform.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace vel::platform {

IoResult CapturingPrinter::Append(std::string_view path, std::string_view bytes, Links) {
  // A failed delivery leaves no job behind.
  if (!fail_with.empty()) return IoResult::Fail(fail_with);
  jobs.push_back({std::string(path), std::string(bytes)});
  return IoResult::Ok();
}

IoResult CapturingPrinter::Spool(std::string_view bytes) {
  return Append("SPOOLER", bytes, Links::kAsWritten);
}

IoResult CapturingPrinter::PrintDocument(std::string_view queue, std::string_view pdf) {
  return Append("PRINTER:" + std::string(queue), pdf, Links::kAsWritten);
}

std::string CapturingPrinter::AllBytes() const {
  std::string all;
  for (const auto& job : jobs) all += job.bytes;
  return all;
}

HeadlessPlatform::HeadlessPlatform(std::filesystem::path folder) : files_(std::move(folder)) {}

void HeadlessPlatform::PushKeys(std::string_view chars) {
  // Without the cast, codes above 127 could turn negative where char is signed.
  for (char c : chars) keys_.push_back(Key{static_cast<unsigned char>(c), 0});
}

void HeadlessPlatform::PushKeysAfterFlush(std::string_view chars) {
  for (char c : chars) after_flush_.push_back(Key{static_cast<unsigned char>(c), 0});
}

void HeadlessPlatform::FlushKeys() {
  keys_.clear();
  keys_.insert(keys_.end(), after_flush_.begin(), after_flush_.end());
  after_flush_.clear();
}

Key HeadlessPlatform::ReadKey() {
  if (on_read_key) on_read_key(screen_);
  ++keys_read_;
  // The count is never reset, so the turns carry on across later pushes: reads 0, 1, 2 give ESC,
  // Y, ESC.
  if (keys_.empty()) {
    // ESC, then Y: out of any screen and through the quit confirmation.
    return (exhausted_reads_++ % 2 == 0) ? keys::kEscKey : keys::Char('Y');
  }
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

bool HeadlessPlatform::Pause(double seconds) {
  if (on_pause) on_pause(screen_, seconds);
  pauses_.push_back(seconds);
  // A waiting key ends the pause at once, so the clock stands still.
  if (!keys_.empty()) return true;
  seconds_ += seconds;
  return false;
}

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "veltools-test-XXXXXX").string();
  // mkdtemp puts the final name into the pattern itself.
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // The error code form keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

void TempFolder::Write(const std::string& name, std::string_view bytes) const {
  std::ofstream out(path_ / name, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempFolder::ReadText(const std::string& name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace vel::platform
