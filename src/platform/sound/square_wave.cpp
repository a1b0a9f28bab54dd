/*
 * Turns a list of tones into one growing sample buffer, whose current size marks where the next
 * tone starts, and fills it up to each tone's rounded end with silence or a two-level wave.
 */
#include "platform/sound/square_wave.h"

#include <algorithm>
#include <cmath>

namespace vel::platform {

std::vector<std::int16_t> SynthesizeSquareWave(std::span<const Tone> tones, int sample_rate,
                                               std::int16_t amplitude) {
  std::vector<std::int16_t> samples;
  if (sample_rate <= 0) return samples;
  const double per_ms = sample_rate / 1000.0;
  double end_ms = 0.0;
  for (const Tone& tone : tones) {
    end_ms += std::max(tone.duration_ms, 0.0);
    const auto end = static_cast<std::size_t>(std::llround(end_ms * per_ms));
    const std::size_t start = samples.size();
    // A tone too short to reach a new sample adds nothing, but its time still counts: at 44100,
    // two tones of 0.01 ms end at 0.441 and 0.882, so only the second yields a sample.
    if (end <= start) continue;
    const bool audible = tone.frequency_hz > 0.0 && tone.frequency_hz < sample_rate / 2.0;
    if (!audible) {
      samples.resize(end, 0);
      continue;
    }
    const double cycles_per_sample = tone.frequency_hz / sample_rate;
    samples.reserve(end);
    for (std::size_t k = 0; k < end - start; ++k) {
      const double phase = static_cast<double>(k) * cycles_per_sample;
      const bool high = phase - std::floor(phase) < 0.5;
      samples.push_back(high ? amplitude : static_cast<std::int16_t>(-amplitude));
    }
  }
  return samples;
}

}  // namespace vel::platform
