#include "platform/sound/audio_sound.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/sound/square_wave.h"

namespace vel::platform {

namespace {

constexpr int kBytesPerSample = 2;
// A short device buffer (about 12 ms) keeps the click close to its key.
constexpr Uint16 kDeviceSamples = 512;
// How long past the queued sound's own length a foreground tune may wait for a slow device.
constexpr double kWaitSlackMs = 250.0;

// Audio back ends (ALSA, JACK and others) write their complaints straight to the standard error
// stream, which is the terminal the screen is drawn on. While one of these lives, that stream
// goes nowhere.
class QuietStandardError {
 public:
  QuietStandardError() {
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStandardError() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;
};

void DiscardLog(void*, int, SDL_LogPriority, const char*) {}

}  // namespace

AudioSound::AudioSound(std::function<void()> bell) : bell_(std::move(bell)) {
  QuietStandardError quiet;
  SDL_LogSetOutputFunction(DiscardLog, nullptr);
  SDL_LogSetAllPriority(SDL_LOG_PRIORITY_CRITICAL);
  // The terminal front end handles the signals itself; SDL must not take them over.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "VEL Tools");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;

  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = kDeviceSamples;
  want.callback = nullptr;  // fed by SDL_QueueAudio
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts our format to whatever the device takes.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
}

AudioSound::~AudioSound() {
  if (device_ == 0) return;
  QuietStandardError quiet;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioSound::Queue(const std::vector<Tone>& tones) {
  const std::vector<std::int16_t> samples = SynthesizeSquareWave(tones);
  if (samples.empty()) return;
  SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size() * kBytesPerSample));
}

void AudioSound::WaitUntilPlayed() {
  // Everything still queued, this tune and any background tune before it, must sound first.
  const double queued_ms =
      SDL_GetQueuedAudioSize(device_) / static_cast<double>(kBytesPerSample) / kSampleRate * 1000.0;
  const auto deadline =
      std::chrono::steady_clock::now() +
      std::chrono::microseconds(static_cast<long long>((queued_ms + kWaitSlackMs) * 1000.0));
  while (SDL_GetQueuedAudioSize(device_) > 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

void AudioSound::Beep() {
  if (device_ == 0) return;
  Queue({kBeepTone});
}

void AudioSound::PlayTune(std::string_view music) {
  const Tune tune = ParseMusicString(music);
  if (device_ == 0) {
    if (tune.HasSound() && bell_) bell_();
    return;
  }
  Queue(tune.tones);
  if (!tune.background) WaitUntilPlayed();
}

std::unique_ptr<Sound> OpenAudioSound(std::function<void()> bell) {
  return std::make_unique<AudioSound>(std::move(bell));
}

}  // namespace vel::platform
