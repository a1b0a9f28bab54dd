#include "platform/sound/music_string.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace vel::platform {
namespace {

struct Case {
  std::string music;
  std::vector<Tone> tones;  // frequencies to 0.1 Hz, durations to 1 ms
  bool background = false;
};

// Equal-temperament pitches (A of octave 3 = 440 Hz, octave 3 starting at middle C).
constexpr double kC0 = 32.703, kB2 = 246.942, kC3 = 261.626, kF3 = 349.228, kA3 = 440.0;
constexpr double kCs3 = 277.183, kA4 = 880.0, kA5 = 1760.0, kA6 = 3520.0, kB6 = 3951.066;

// At the default tempo of 120 a quarter note lasts 500 ms; in the normal articulation 7/8 of
// a note sounds and 1/8 is silence.
const std::vector<Case> kCases = {
    // The two error tunes of the menus and the input line.
    {"MB T120 L50 O3 AF", {{kA3, 35.0}, {0, 5.0}, {kF3, 35.0}, {0, 5.0}}, true},
    {"L60 N1 N0 N1", {{kC0, 29.167}, {0, 4.167}, {0, 33.333}, {kC0, 29.167}, {0, 4.167}}},
    // Defaults: octave 4, length 4, tempo 120.
    {"A", {{kA4, 437.5}, {0, 62.5}}},
    {"O3 C", {{kC3, 437.5}, {0, 62.5}}},
    {"o3 c", {{kC3, 437.5}, {0, 62.5}}},
    // Sharps and flats, also across an octave's edge.
    {"O3 C# C+ D-", {{kCs3, 437.5}, {0, 62.5}, {kCs3, 437.5}, {0, 62.5}, {kCs3, 437.5}, {0, 62.5}}},
    {"O3 C-", {{kB2, 437.5}, {0, 62.5}}},
    {"O3 E#", {{kF3, 437.5}, {0, 62.5}}},
    // Beyond the ends of the note range the end notes play.
    {"O0 C-", {{kC0, 437.5}, {0, 62.5}}},
    {"O6 B#", {{kB6, 437.5}, {0, 62.5}}},
    // Lengths, dots and tempo.
    {"A8", {{kA4, 218.75}, {0, 31.25}}},
    {"L8 A4", {{kA4, 437.5}, {0, 62.5}}},
    {"A.", {{kA4, 656.25}, {0, 93.75}}},
    {"A..", {{kA4, 984.375}, {0, 140.625}}},
    {"T60 L1 A", {{kA4, 3500.0}, {0, 500.0}}},
    {"T255 A", {{kA4, 205.882}, {0, 29.412}}},
    {"T32 L64 A", {{kA4, 102.539}, {0, 14.648}}},
    // Articulation.
    {"ML A", {{kA4, 500.0}}},
    {"MS A", {{kA4, 375.0}, {0, 125.0}}},
    {"MS MN A", {{kA4, 437.5}, {0, 62.5}}},
    // Note numbers and pauses.
    {"N46 N84", {{kA3, 437.5}, {0, 62.5}, {kB6, 437.5}, {0, 62.5}}},
    {"N0", {{0, 500.0}}},
    {"L2 N0.", {{0, 1500.0}}},
    {"P4 P8 P2.", {{0, 500.0}, {0, 250.0}, {0, 1500.0}}},
    // Octave steps stop at 0 and 6.
    {"> A", {{kA5, 437.5}, {0, 62.5}}},
    {"O6 > A", {{kA6, 437.5}, {0, 62.5}}},
    {"O0 < C", {{kC0, 437.5}, {0, 62.5}}},
    {"O5 <<A", {{kA3, 437.5}, {0, 62.5}}},
    // Background and foreground: the last one given counts.
    {"MB MF A", {{kA4, 437.5}, {0, 62.5}}, false},
    {"MF MB", {}, true},
    // Values out of range leave the setting as it was; unknown characters are skipped.
    {"O7 A", {{kA4, 437.5}, {0, 62.5}}},
    {"T31 A T256 A", {{kA4, 437.5}, {0, 62.5}, {kA4, 437.5}, {0, 62.5}}},
    {"L0 A L65 A", {{kA4, 437.5}, {0, 62.5}, {kA4, 437.5}, {0, 62.5}}},
    {"A65", {{kA4, 437.5}, {0, 62.5}}},
    {"N85 P0 P65 P", {}},
    {"X;=Q!M A", {{kA4, 437.5}, {0, 62.5}}},
    {"T99999999999 A", {{kA4, 437.5}, {0, 62.5}}},
    {"", {}},
    {"   ", {}},
};

TEST(MusicString, ParsesToTones) {
  for (const Case& c : kCases) {
    SCOPED_TRACE("\"" + c.music + "\"");
    const Tune tune = ParseMusicString(c.music);
    EXPECT_EQ(tune.background, c.background);
    ASSERT_EQ(tune.tones.size(), c.tones.size());
    for (std::size_t i = 0; i < c.tones.size(); ++i) {
      SCOPED_TRACE("tone " + std::to_string(i));
      EXPECT_NEAR(tune.tones[i].frequency_hz, c.tones[i].frequency_hz, 0.05);
      EXPECT_NEAR(tune.tones[i].duration_ms, c.tones[i].duration_ms, 0.5);
    }
  }
}

TEST(MusicString, NoteNumbersFollowTheOctaves) {
  // N n and the note letters name the same pitch: N 12 * octave + semitone + 1.
  for (int octave = 0; octave <= 6; ++octave) {
    const std::string letters = "O" + std::to_string(octave) + " ML C D E F G A B";
    const Tune by_letter = ParseMusicString(letters);
    const int semitones[] = {0, 2, 4, 5, 7, 9, 11};
    ASSERT_EQ(by_letter.tones.size(), 7u);
    for (int i = 0; i < 7; ++i) {
      SCOPED_TRACE(letters + " note " + std::to_string(i));
      EXPECT_DOUBLE_EQ(by_letter.tones[static_cast<std::size_t>(i)].frequency_hz,
                       NoteFrequency(12 * octave + semitones[i] + 1));
    }
  }
  EXPECT_NEAR(NoteFrequency(37), 261.626, 0.001);  // middle C opens octave 3
  EXPECT_NEAR(NoteFrequency(46), 440.0, 1e-9);
  EXPECT_NEAR(NoteFrequency(58) / NoteFrequency(46), 2.0, 1e-12);
}

TEST(MusicString, TuneKnowsItsLengthAndWhetherItSounds) {
  EXPECT_NEAR(ParseMusicString("MB T120 L50 O3 AF").DurationMs(), 80.0, 1e-9);
  EXPECT_TRUE(ParseMusicString("L60 N1 N0 N1").HasSound());
  EXPECT_FALSE(ParseMusicString("P4 N0").HasSound());
  EXPECT_FALSE(ParseMusicString("").HasSound());
}

}  // namespace
}  // namespace vel::platform
