#include "platform/sound/audio_sound.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace vel::platform {
namespace {

// SDL picks its audio driver from SDL_AUDIODRIVER; each test names the one it needs.
class AudioSoundTest : public ::testing::Test {
 protected:
  void UseDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
  void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
  int bells = 0;
  std::function<void()> Bell() {
    return [this] { ++bells; };
  }
};

double MillisecondsFor(const std::function<void()>& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

TEST_F(AudioSoundTest, WithoutADeviceTheClickIsSilentAndTunesRingTheBell) {
  UseDriver("no-such-driver");
  testing::internal::CaptureStderr();
  std::unique_ptr<AudioSound> sound = OpenAudioSound(Bell());
  ASSERT_NE(sound, nullptr);
  EXPECT_FALSE(sound->HasDevice());
  const std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_EQ(printed, "");

  sound->Beep();
  EXPECT_EQ(bells, 0);
  sound->PlayTune("MB T120 L50 O3 AF");
  sound->PlayTune("L60 N1 N0 N1");
  EXPECT_EQ(bells, 2);
  // A tune with nothing to sound rings nothing.
  sound->PlayTune("P4");
  EXPECT_EQ(bells, 2);
}

TEST_F(AudioSoundTest, ForegroundTunesHoldTheCallerWhileTheySoundAndBackgroundOnesDoNot) {
  UseDriver("dummy");
  testing::internal::CaptureStderr();
  AudioSound sound(Bell());
  sound.Open();
  ASSERT_TRUE(sound.HasDevice()) << "SDL's dummy audio driver did not open";
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  sound.Beep();
  // 600 ms of tune: the call lasts at least most of it (the device buffer may still hold its end).
  EXPECT_GE(MillisecondsFor([&] { sound.PlayTune("T120 L4 ML A P16"); }), 500.0);
  // Two seconds of background tune: the call comes back long before the tune ends.
  EXPECT_LT(MillisecondsFor([&] { sound.PlayTune("MB T120 L1 ML A"); }), 1000.0);
  EXPECT_EQ(bells, 0);
}

TEST_F(AudioSoundTest, ClicksNeverQueueAndTunesNeverWaitForThem) {
  UseDriver("dummy");
  AudioSound sound(Bell());
  sound.Open();
  ASSERT_TRUE(sound.HasDevice()) << "SDL's dummy audio driver did not open";
  // A flood of clicks: the latest sounds, the rest are dropped, so at most one click is queued.
  for (int i = 0; i < 2000; ++i) sound.Beep();
  EXPECT_LE(sound.QueuedMs(), kBeepTone.duration_ms + 1.0);
  // The refused-key tune (about a tenth of a second) does not wait behind 2000 clicks (22 s).
  EXPECT_LT(MillisecondsFor([&] { sound.PlayTune("L60 N1 N0 N1"); }), 2000.0);
}

TEST_F(AudioSoundTest, BackgroundTunesQueueOnlyAFewSeconds) {
  UseDriver("dummy");
  AudioSound sound(Bell());
  sound.Open();
  ASSERT_TRUE(sound.HasDevice()) << "SDL's dummy audio driver did not open";
  for (int i = 0; i < 200; ++i) sound.PlayTune("MB T120 L1 ML A");  // two seconds each
  const double queued = sound.QueuedMs();
  EXPECT_GE(queued, 2000.0);
  EXPECT_LE(queued, 7000.0);
  // A click while tunes sound is dropped, not queued behind them.
  sound.Beep();
  EXPECT_LE(sound.QueuedMs(), queued);
}

}  // namespace
}  // namespace vel::platform
