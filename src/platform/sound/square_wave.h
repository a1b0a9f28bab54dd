#pragma once
// A square-wave synthesiser, as the PC speaker sounds: full swings between two levels, no
// shaping.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/sound/music_string.h"

namespace vel::platform {

inline constexpr int kSampleRate = 44100;
// About a fifth of full scale: a square wave is loud for its level.
inline constexpr std::int16_t kSquareAmplitude = 6000;

// Signed 16-bit mono samples at `sample_rate` for the tones in order. Tone boundaries fall on
// the nearest sample of the running time, so many short tones add up to the right length. Each
// tone starts its wave afresh at the high level; rests, and frequencies the rate cannot carry
// (at or above half of it), give silence.
std::vector<std::int16_t> SynthesizeSquareWave(std::span<const Tone> tones,
                                               int sample_rate = kSampleRate,
                                               std::int16_t amplitude = kSquareAmplitude);

}  // namespace vel::platform
