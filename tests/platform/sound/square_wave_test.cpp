/*
 * Runs lists of tones through the synthesizer and checks the samples that come back: how many
 * there are, how often their sign flips, and that they have full amplitude in a tone and are zero
 * in a rest. Lengths are worked out at 44.1 samples a millisecond, and pitch is judged by the sign
 * flips alone.
 */
#include "platform/sound/square_wave.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sound/audio_sound.h"

namespace vel::platform {
namespace {

// A zero sample counts as not negative, so silence adds no changes; the end index is exclusive.
int SignChanges(const std::vector<std::int16_t>& pcm, std::size_t from, std::size_t to) {
  int changes = 0;
  for (std::size_t i = from + 1; i < to; ++i) {
    if ((pcm[i - 1] < 0) != (pcm[i] < 0)) ++changes;
  }
  return changes;
}

TEST(SquareWave, ToneHasItsFundamentalAndLength) {
  struct Case {
    double hz, ms;
  };
  const Case cases[] = {
      {440.0, 1000.0}, {32.703, 1000.0}, {2000.0, 500.0}, {3951.066, 250.0}, {349.228, 35.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hz) + " Hz for " + std::to_string(c.ms) + " ms");
    const std::vector<Tone> tones = {{c.hz, c.ms}};
    const std::vector<std::int16_t> pcm = SynthesizeSquareWave(tones);
    const double samples = c.ms * kSampleRate / 1000.0;
    EXPECT_NEAR(static_cast<double>(pcm.size()), samples, 1.0);
    // Two sign changes a cycle.
    const double expected_changes = 2.0 * c.hz * c.ms / 1000.0;
    // 440 Hz for 1000 ms should flip 880 times; a cycle cut off at the end may shift the count a
    // little.
    EXPECT_NEAR(SignChanges(pcm, 0, pcm.size()), expected_changes, 2.0);
    for (const std::int16_t s : pcm) ASSERT_EQ(std::abs(s), kSquareAmplitude);
  }
}

TEST(SquareWave, RestsAreSilentAndToneBoundariesAddUp) {
  // A thousand tones of 0.5 ms must not lose the half samples: 1000 * 22.05 samples.
  std::vector<Tone> tones(1000, Tone{1000.0, 0.5});
  EXPECT_EQ(SynthesizeSquareWave(tones).size(), 22050u);

  const std::vector<Tone> note_and_rest = {{440.0, 40.0}, {0.0, 10.0}, {0.0, 10.0}};
  const std::vector<std::int16_t> pcm = SynthesizeSquareWave(note_and_rest);
  // 60 ms in all: 60 * 44.1 = 2646.
  ASSERT_EQ(pcm.size(), 2646u);
  const std::size_t rest_start = 1764;  // 40 ms at 44.1 samples a millisecond
  for (std::size_t i = 0; i < rest_start; ++i) ASSERT_NE(pcm[i], 0) << "sample " << i;
  for (std::size_t i = rest_start; i < pcm.size(); ++i) ASSERT_EQ(pcm[i], 0) << "sample " << i;
}

TEST(SquareWave, UnplayableFrequenciesAndLengthsGiveSilenceOrNothing) {
  // 30000 Hz lies above half the sample rate, so it cannot be rendered; its 10 ms remain as 441
  // zeros.
  const std::vector<Tone> too_high = {{30000.0, 10.0}};
  const std::vector<std::int16_t> pcm = SynthesizeSquareWave(too_high);
  EXPECT_EQ(pcm.size(), 441u);
  for (const std::int16_t s : pcm) ASSERT_EQ(s, 0);

  const std::vector<Tone> nothing = {{440.0, 0.0}, {440.0, -5.0}};
  EXPECT_TRUE(SynthesizeSquareWave(nothing).empty());
  EXPECT_TRUE(SynthesizeSquareWave({}).empty());
}

TEST(SquareWave, TheClickIsAShortHighTone) {
  const std::vector<Tone> click = {kBeepTone};
  const std::vector<std::int16_t> pcm = SynthesizeSquareWave(click);
  EXPECT_NEAR(kBeepTone.duration_ms, 11.0, 0.1);
  // 11 ms * 44.1 is about 485 samples; 44 sign changes in them mean 22 cycles, so about 2000 Hz.
  EXPECT_NEAR(static_cast<double>(pcm.size()), 484.0, 1.0);
  EXPECT_NEAR(SignChanges(pcm, 0, pcm.size()), 44, 2);
}

}  // namespace
}  // namespace vel::platform
