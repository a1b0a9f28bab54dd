#pragma once
// The real front end: the screen model shown on the terminal through ncursesw, the keyboard, the
// clock, and the terminal put back in order however the program ends.

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "platform/clipboard.h"
#include "platform/platform.h"
#include "platform/terminal/terminal_mapping.h"

struct screen;  // the curses SCREEN

namespace vel::platform {

class TerminalPlatform : public Platform {
 public:
  // Ends curses and puts back the terminal and the signal handlers.
  ~TerminalPlatform() override;
  TerminalPlatform(const TerminalPlatform&) = delete;
  TerminalPlatform& operator=(const TerminalPlatform&) = delete;

  ScreenModel& Screen() override { return screen_; }
  Key ReadKey() override;
  bool KeyWaiting() override;
  void FlushKeys() override;
  bool Pause(double seconds) override;
  void Present() override;
  double SecondsSinceMidnight() override;
  std::string DateText() override;
  int DisplayPortByte() override;
  platform::Sound& Sound() override { return sound_; }
  PrinterPort& Printer() override { return printer_; }
  platform::Files& Files() override { return files_; }
  // Writes the OSC 52 sequence, wrapped for tmux or GNU screen when the program runs under one.
  Multiplexer CopyToClipboard(std::string_view utf8) override;

  // The terminal's own bell, for when there is no audio device.
  void Bell();
  ColorDepth Depth() const { return depth_; }

 private:
  friend std::unique_ptr<TerminalPlatform> OpenTerminalPlatform(platform::Files&, platform::Sound&,
                                                                PrinterPort&, std::string&);
  TerminalPlatform(platform::Files& files, platform::Sound& sound, PrinterPort& printer);
  bool Start(std::string& error);
  void Stop();

  // What curses read: a function key code or a character.
  struct Input {
    bool function_key = false;
    std::uint32_t code = 0;
  };

  // Waits for a key until `deadline_ms` (milliseconds of the steady clock; nothing means for
  // ever). Resizes are handled on the way; keys typed while the screen does not fit are dropped,
  // and so are escape sequences the program has no key for. A terminal that is gone ends the
  // program as a hang-up does.
  std::optional<Key> WaitForKey(std::optional<long long> deadline_ms);
  // The next input within `wait_ms` (0: only what is there).
  std::optional<Input> NextInput(int wait_ms);
  // Gives an input back, to be read again next.
  void PushBack(const Input& input);
  // After an ESC: reads and drops the rest of an escape sequence. False when the ESC was the
  // ESC key (what followed it, if anything, stays for the next read).
  bool DropSequence(EscapeSequence sequence);
  // After the terminal's mouse-report key: drops the rest of the report.
  void DropMouseReport();
  void HandleResize();
  void DrawTooSmall();
  // Ends the program when Ctrl-C, SIGTERM or SIGHUP has arrived.
  void NoticeEndSignal();
  // Acts on a new window size and on a request to draw the whole screen anew.
  void NoticeScreenEvents();
  // While the screen is up, what libraries write to the standard error stream (fontconfig's
  // complaints, say) would land on it: the stream goes to a pipe, whose text is kept (its start)
  // and written to the terminal once the screen is gone.
  void CaptureLibraryMessages();
  void TakeLibraryMessages();
  void ReleaseLibraryMessages();

  ScreenModel screen_;
  platform::Files& files_;
  platform::Sound& sound_;
  PrinterPort& printer_;

  ::screen* term_ = nullptr;
  ColorDepth depth_ = ColorDepth::kMonochrome;
  bool utf8_ = true;
  // The character drawn for each code (its glyph, or a stand-in the locale can show).
  std::array<wchar_t, 256> glyphs_{};
  // What the terminal shows now, to send only the cells that changed.
  std::array<std::uint8_t, kScreenBytes> shown_{};
  bool shown_valid_ = false;
  bool too_small_ = false;
  // The size curses works with (CursesSizeFor), and the terminal's own.
  int lines_ = 0, columns_ = 0;
  int real_rows_ = 0, real_columns_ = 0;
  // The terminal was asked once to become 80 x 25.
  bool asked_for_size_ = false;
  int cursor_state_ = -1;  // the last curs_set value
  Multiplexer multiplexer_ = Multiplexer::kNone;
  std::optional<Key> waiting_;
  int library_messages_ = -1;  // the pipe's end to read, while the screen is up
  std::string library_text_;
  static constexpr std::size_t kKeptLibraryText = 4096;
};

// Starts the terminal front end on standard input and output. Prints nothing: when they are not
// a terminal, or curses cannot start, returns nullptr and puts the reason in `error`.
std::unique_ptr<TerminalPlatform> OpenTerminalPlatform(platform::Files& files,
                                                       platform::Sound& sound, PrinterPort& printer,
                                                       std::string& error);

// Rings the bell of the open terminal front end, if there is one.
void RingTerminalBell();

// A Sound for machines without audio: no key click, the terminal bell for every tune.
class TerminalBellSound : public platform::Sound {
 public:
  void Beep() override {}
  void PlayTune(std::string_view) override { RingTerminalBell(); }
};

}  // namespace vel::platform
