#pragma once
// Real sound on the machine's audio device, through SDL2's audio subsystem alone (no window).

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/platform.h"
#include "platform/sound/music_string.h"

namespace vel::platform {

// The key click, 2000 Hz for 0.2 clock ticks of 1/18.2 s.
inline constexpr Tone kBeepTone{2000.0, 0.2 * 1000.0 / 18.2065};

// Plays the key click and music-string tunes as square waves on the default audio device,
// without printing anything. The device is opened by Open on a thread of its own, so the first
// screen never waits for the sound system; a click asked for meanwhile still sounds if the
// device opens within the click's own length, later than that it is dropped.
//
// A click never waits behind another: the latest one sounds and any rest of the one before is
// dropped; a click while a tune sounds is dropped. A tune never waits for clicks (they are
// dropped when it starts). Foreground tunes return when they have sounded, background (MB) tunes
// at once; background tunes follow each other, up to a few seconds of them, further ones are
// dropped, so sound held back never grows. When no device opens, the click is silent and each
// tune calls `bell` instead (the terminal bell), so the program runs on as before.
class AudioSound : public Sound {
 public:
  explicit AudioSound(std::function<void()> bell);
  ~AudioSound() override;
  AudioSound(const AudioSound&) = delete;
  AudioSound& operator=(const AudioSound&) = delete;

  // Starts opening the device on a thread of its own (once).
  void Open();

  void Beep() override;
  void PlayTune(std::string_view music) override;

  // True when a device opened (SDL's silent dummy driver counts). Waits for the opening.
  bool HasDevice();
  // How much sound is queued for the device, in milliseconds.
  double QueuedMs();

 private:
  using Clock = std::chrono::steady_clock;
  void OpenDevice();
  // Waits up to `limit` for the opening to end; true when it has.
  bool WaitForOpening(std::chrono::milliseconds limit);
  void QueueLocked(const std::vector<std::int16_t>& samples);

  std::function<void()> bell_;
  const std::vector<std::int16_t> click_;
  std::mutex mutex_;
  std::condition_variable opened_;
  bool opening_ = false;  // the opener thread is at work
  std::uint32_t device_ = 0;
  std::optional<Clock::time_point> early_click_;  // a click asked for before the device opened
  Clock::time_point tune_until_{};                // when the tunes queued so far end
  std::thread opener_;
};

// Opens the audio device for the program's run (in the background). `bell` is the fallback for
// tunes.
std::unique_ptr<AudioSound> OpenAudioSound(std::function<void()> bell);

}  // namespace vel::platform
