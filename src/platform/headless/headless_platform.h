#pragma once
// The test double of the platform: an in-memory screen, a scripted key queue, a fake clock,
// recorded sounds and captured printer bytes, over a working folder chosen by the test.

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace vel::platform {

class RecordingSound : public Sound {
 public:
  void Beep() override { events.push_back("beep"); }
  void PlayTune(std::string_view music) override { events.push_back("tune:" + std::string(music)); }
  std::vector<std::string> events;
};

class CapturingPrinter : public PrinterPort {
 public:
  // Recorded as a job whose destination is the path.
  IoResult Append(std::string_view path, std::string_view bytes, Links links) override;
  // Recorded as a job whose destination is "SPOOLER".
  IoResult Spool(std::string_view bytes) override;
  // Recorded as a job whose destination is "PRINTER:" followed by the queue.
  IoResult PrintDocument(std::string_view queue, std::string_view pdf) override;

  struct Job {
    std::string destination;
    std::string bytes;
  };
  std::vector<Job> jobs;
  // When set, every delivery fails with this reason (to test the error window).
  std::string fail_with;
  // All bytes delivered so far, jobs joined.
  std::string AllBytes() const;
};

class HeadlessPlatform : public Platform {
 public:
  explicit HeadlessPlatform(std::filesystem::path folder);

  // Queues keys for ReadKey. A string queues one plain key per character.
  void PushKeys(std::string_view chars);
  void PushKey(Key key) { keys_.push_back(key); }
  void PushKeys(std::initializer_list<Key> keys) { keys_.insert(keys_.end(), keys); }
  // Queues keys that are typed only after the next FlushKeys (after a title screen, say), so
  // the flush does not throw them away.
  void PushKeysAfterFlush(std::string_view chars);
  void PushKeysAfterFlush(std::initializer_list<Key> keys) {
    after_flush_.insert(after_flush_.end(), keys);
  }
  std::size_t KeysLeft() const { return keys_.size(); }
  // How many reads found the queue empty. Past the end the double answers ESC and Y by turns,
  // which leaves any screen and confirms the quit, so a short script cannot hang a test.
  int ExhaustedReads() const { return exhausted_reads_; }
  // How many keys have been read.
  int KeysRead() const { return keys_read_; }

  // The fake clock. Pauses advance it; nothing else does.
  void SetTime(double seconds_since_midnight) { seconds_ = seconds_since_midnight; }
  void SetDate(std::string mm_dd_yyyy) { date_ = std::move(mm_dd_yyyy); }
  void SetMonochrome(bool mono) { mono_ = mono; }
  // The lengths of the pauses asked for so far.
  const std::vector<double>& Pauses() const { return pauses_; }

  // Called after every key read with the screen as it was when the key was asked for; a test or
  // soak run can check invariants there.
  std::function<void(const ScreenModel&)> on_read_key;
  // Called at the start of every pause with the screen as it stands and the length asked for.
  std::function<void(const ScreenModel&, double)> on_pause;

  ScreenModel& Screen() override { return screen_; }
  Key ReadKey() override;
  bool KeyWaiting() override { return !keys_.empty(); }
  void FlushKeys() override;
  bool Pause(double seconds) override;
  void Present() override {}
  double SecondsSinceMidnight() override { return seconds_; }
  std::string DateText() override { return date_; }
  int DisplayPortByte() override { return mono_ ? 0xB4 : 0xD4; }
  RecordingSound& Sound() override { return sound_; }
  CapturingPrinter& Printer() override { return printer_; }
  platform::Files& Files() override { return files_; }
  Multiplexer CopyToClipboard(std::string_view utf8) override {
    clipboard_.emplace_back(utf8);
    return multiplexer;
  }
  // Every text put on the clipboard, in order.
  const std::vector<std::string>& Clipboard() const { return clipboard_; }
  // The multiplexer the program seems to run under, as the terminal would find it.
  Multiplexer multiplexer = Multiplexer::kNone;

 private:
  ScreenModel screen_;
  std::deque<Key> keys_;
  std::deque<Key> after_flush_;
  int exhausted_reads_ = 0;
  int keys_read_ = 0;
  double seconds_ = 12 * 3600.0;
  std::string date_ = "01-05-1990";
  bool mono_ = false;
  std::vector<double> pauses_;
  RecordingSound sound_;
  CapturingPrinter printer_;
  platform::Files files_;
  std::vector<std::string> clipboard_;
};

// A fresh, empty temporary folder that is removed with the object.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  // Writes a file into the folder (test fixtures).
  void Write(const std::string& name, std::string_view bytes) const;
  // Reads a file of the folder, or an empty string when missing.
  std::string ReadText(const std::string& name) const;

 private:
  std::filesystem::path path_;
};

}  // namespace vel::platform
