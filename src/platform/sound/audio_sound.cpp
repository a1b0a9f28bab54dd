#include "platform/sound/audio_sound.h"

#include <SDL.h>
#include <SDL_thread.h>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <csignal>

#include "platform/sound/square_wave.h"

namespace vel::platform {

namespace {

constexpr int kBytesPerSample = 2;
// A short device buffer (about 12 ms) keeps the click close to its key.
constexpr Uint16 kDeviceSamples = 512;
// How long past the queued sound's own length a foreground tune may wait for a slow device.
constexpr double kWaitSlackMs = 250.0;
// Background tunes queued beyond this much sound are dropped.
constexpr double kMostQueuedTuneMs = 4000.0;
// How long a tune waits for a device that is still opening.
constexpr std::chrono::milliseconds kOpeningWait{2000};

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

double SamplesMs(std::size_t samples) {
  return static_cast<double>(samples) / kSampleRate * 1000.0;
}

std::chrono::microseconds Microseconds(double ms) {
  return std::chrono::microseconds(static_cast<long long>(ms * 1000.0));
}

}  // namespace

AudioSound::AudioSound(std::function<void()> bell)
    : bell_(std::move(bell)), click_(SynthesizeSquareWave(std::vector<Tone>{kBeepTone})) {}

AudioSound::~AudioSound() {
  if (!opener_.joinable()) return;
  opener_.join();
  QuietStandardError quiet;
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  // Also frees what SDL keeps of its own (the hints set when it opened).
  SDL_Quit();
}

void AudioSound::Open() {
  std::lock_guard lock(mutex_);
  if (opening_ || opener_.joinable()) return;
  opening_ = true;
  opener_ = std::thread([this] { OpenDevice(); });
}

void AudioSound::OpenDevice() {
  // The signals the terminal front end acts on go to the main thread, never to this one or to
  // the threads SDL starts from it (they take this thread's mask).
  sigset_t block;
  sigemptyset(&block);
  for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGWINCH, SIGCONT, SIGTSTP, SIGPIPE, SIGALRM})
    sigaddset(&block, s);
  pthread_sigmask(SIG_BLOCK, &block, nullptr);

  std::uint32_t device = 0;
  {
    QuietStandardError quiet;
    SDL_LogSetOutputFunction(DiscardLog, nullptr);
    SDL_LogSetAllPriority(SDL_LOG_PRIORITY_CRITICAL);
    // The terminal front end handles the signals itself; SDL must not take them over.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "VEL Tools");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
      SDL_AudioSpec want{};
      want.freq = kSampleRate;
      want.format = AUDIO_S16SYS;
      want.channels = 1;
      want.samples = kDeviceSamples;
      want.callback = nullptr;  // fed by SDL_QueueAudio
      SDL_AudioSpec have{};
      // No changes allowed: SDL converts our format to whatever the device takes.
      device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
      if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
      } else {
        SDL_PauseAudioDevice(device, 0);
      }
    }
    // What SDL kept for this thread (its error text) goes with it.
    SDL_TLSCleanup();
  }
  std::lock_guard lock(mutex_);
  device_ = device;
  opening_ = false;
  // A click asked for while the device opened sounds only if it is still within its own length.
  if (device_ != 0 && early_click_ &&
      Clock::now() - *early_click_ <= Microseconds(kBeepTone.duration_ms))
    QueueLocked(click_);
  early_click_.reset();
  opened_.notify_all();
}

bool AudioSound::WaitForOpening(std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  return opened_.wait_for(lock, limit, [this] { return !opening_; });
}

bool AudioSound::HasDevice() {
  WaitForOpening(std::chrono::milliseconds(10000));
  std::lock_guard lock(mutex_);
  return device_ != 0;
}

double AudioSound::QueuedMs() {
  std::lock_guard lock(mutex_);
  if (device_ == 0) return 0.0;
  return SamplesMs(SDL_GetQueuedAudioSize(device_) / kBytesPerSample);
}

void AudioSound::QueueLocked(const std::vector<std::int16_t>& samples) {
  if (samples.empty()) return;
  SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size() * kBytesPerSample));
}

void AudioSound::Beep() {
  std::lock_guard lock(mutex_);
  if (opening_) {
    early_click_ = Clock::now();
    return;
  }
  if (device_ == 0) return;
  // A tune is sounding: a click would only wait behind it.
  if (Clock::now() < tune_until_) return;
  // The latest click sounds at once; the rest of the one before is dropped.
  SDL_ClearQueuedAudio(device_);
  QueueLocked(click_);
}

void AudioSound::PlayTune(std::string_view music) {
  const Tune tune = ParseMusicString(music);
  bool has_device = false;
  if (WaitForOpening(kOpeningWait)) {
    std::lock_guard lock(mutex_);
    has_device = device_ != 0;
  }
  if (!has_device) {
    if (tune.HasSound() && bell_) bell_();
    return;
  }
  const std::vector<std::int16_t> samples = SynthesizeSquareWave(tune.tones);
  if (samples.empty()) return;
  Clock::time_point until;
  {
    std::lock_guard lock(mutex_);
    const auto now = Clock::now();
    if (now >= tune_until_) {
      // Only clicks are queued: the tune does not wait for them.
      SDL_ClearQueuedAudio(device_);
      tune_until_ = now;
    } else if (SamplesMs(SDL_GetQueuedAudioSize(device_) / kBytesPerSample) > kMostQueuedTuneMs) {
      return;  // enough tunes are waiting already
    }
    QueueLocked(samples);
    tune_until_ += Microseconds(SamplesMs(samples.size()));
    until = tune_until_;
  }
  if (tune.background) return;
  // Everything queued, this tune and any background tune before it, sounds first.
  const auto deadline = until + Microseconds(kWaitSlackMs);
  while (Clock::now() < deadline) {
    {
      std::lock_guard lock(mutex_);
      if (SDL_GetQueuedAudioSize(device_) == 0) return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

std::unique_ptr<AudioSound> OpenAudioSound(std::function<void()> bell) {
  auto sound = std::make_unique<AudioSound>(std::move(bell));
  sound->Open();
  return sound;
}

}  // namespace vel::platform
