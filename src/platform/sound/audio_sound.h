#pragma once
// Real sound on the machine's audio device, through SDL2's audio subsystem alone (no window).

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/platform.h"
#include "platform/sound/music_string.h"

namespace vel::platform {

// The key click, 2000 Hz for 0.2 clock ticks of 1/18.2 s.
inline constexpr Tone kBeepTone{2000.0, 0.2 * 1000.0 / 18.2065};

// Plays the key click and music-string tunes as square waves on the default audio device, which
// it opens once, at construction, without printing anything. Foreground tunes return when they
// have sounded, background (MB) tunes at once. When no device opens, the click is silent and
// each tune calls `bell` instead (the terminal bell), so the program runs on as before.
class AudioSound : public Sound {
 public:
  explicit AudioSound(std::function<void()> bell);
  ~AudioSound() override;
  AudioSound(const AudioSound&) = delete;
  AudioSound& operator=(const AudioSound&) = delete;

  void Beep() override;
  void PlayTune(std::string_view music) override;

  // True when a device opened (SDL's silent dummy driver counts).
  bool HasDevice() const { return device_ != 0; }

 private:
  void Queue(const std::vector<Tone>& tones);
  void WaitUntilPlayed();

  std::uint32_t device_ = 0;
  std::function<void()> bell_;
};

// Opens the audio device for the program's run. `bell` is the fallback for tunes.
std::unique_ptr<Sound> OpenAudioSound(std::function<void()> bell);

}  // namespace vel::platform
