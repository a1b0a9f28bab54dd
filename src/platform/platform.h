#pragma once
// The services the program takes from the machine it runs on: the text screen, the keyboard,
// the clock, sound, the printer and the working folder. The terminal front end provides them for
// real; the headless double provides them for tests.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/clipboard.h"
#include "platform/files.h"
#include "platform/io_result.h"
#include "platform/keys.h"
#include "platform/screen_model.h"

namespace vel::platform {

// The key click and the music-string tunes of the menus and the input line.
class Sound {
 public:
  virtual ~Sound() = default;
  // A short click: 2000 Hz for about 11 ms.
  virtual void Beep() = 0;
  // Plays a tune written in the PC music-string notation ("MB T120 L50 O3 AF").
  virtual void PlayTune(std::string_view music) = 0;
};

// Where printed bytes end up. A print job is handed over whole, once it is complete.
class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  // Appends one printout to a file or a device such as /dev/usb/lp0; a relative path is taken
  // in the working folder. `links` says how a link there is followed (Files::AppendPath).
  virtual IoResult Append(std::string_view path, std::string_view bytes, Links links) = 0;
  // Hands one printout to the system print spooler as one raw job.
  virtual IoResult Spool(std::string_view bytes) = 0;
  // Hands one finished PDF document to the system's printer as one job, on the named queue or
  // (queue empty) the default one. A port without a system printer refuses.
  virtual IoResult PrintDocument(std::string_view queue, std::string_view pdf) {
    (void)queue;
    (void)pdf;
    return IoResult::Fail("no system printer here");
  }
};

class Platform {
 public:
  virtual ~Platform() = default;

  // The screen model every drawing operation writes into.
  virtual ScreenModel& Screen() = 0;

  // Waits for one key. The screen model is shown first, so whatever was drawn appears at once.
  virtual Key ReadKey() = 0;
  // True when a key is waiting; does not wait and does not take the key.
  virtual bool KeyWaiting() = 0;
  // Throws away every waiting key.
  virtual void FlushKeys() = 0;
  // Waits up to `seconds`, ending early when a key is pressed (the key stays waiting).
  // Returns true when a key ended the wait.
  virtual bool Pause(double seconds) = 0;
  // Shows the screen model now (callers need this only before long work without a key read).
  virtual void Present() = 0;

  // Seconds since midnight, with sub-second resolution.
  virtual double SecondsSinceMidnight() = 0;
  // Today's date as the ten characters MM-DD-YYYY.
  virtual std::string DateText() = 0;

  // The low byte of the display controller's port address as a PC reports it: 0xB4 for a
  // monochrome display (a terminal without colours), 0xD4 for a colour one.
  virtual int DisplayPortByte() = 0;

  virtual platform::Sound& Sound() = 0;
  virtual PrinterPort& Printer() = 0;
  virtual platform::Files& Files() = 0;

  // Puts UTF-8 text on the system clipboard (a terminal does it with OSC 52) and tells the
  // multiplexer the sequence was wrapped for, which decides what must let it through. There is
  // no answer from the terminal: one that does not take the sequence simply ignores it.
  virtual Multiplexer CopyToClipboard(std::string_view utf8) = 0;
};

}  // namespace vel::platform
