#pragma once
// The PC music-string notation of the menus' and the input line's error tunes, turned into a list
// of tones that a synthesiser can play.
//
// Octave numbering follows the notation: octave 3 runs from middle C (261.63 Hz) up to the B
// above it, so the A of octave 3 is concert A, 440 Hz. Note number N1 is the C of octave 0
// (32.70 Hz) and N84 the B of octave 6 (3951.07 Hz); N n is octave (n - 1) / 12, semitone
// (n - 1) % 12 above its C. Tuning is equal temperament.

#include <string_view>
#include <vector>

namespace vel::platform {

// One stretch of sound or silence: a square wave of frequency_hz, or a rest when it is 0.
struct Tone {
  double frequency_hz = 0.0;
  double duration_ms = 0.0;
};

// A parsed music string: its tones in order, and whether it plays in the background (MB) or
// holds the caller until it has sounded (MF, the default).
struct Tune {
  std::vector<Tone> tones;
  bool background = false;

  double DurationMs() const;
  bool HasSound() const;
};

// Equal-temperament frequency of note number 1..84 (1 = C of octave 0, 46 = A of octave 3 =
// 440 Hz).
double NoteFrequency(int note_number);

// Parses a music string: T tempo (32..255 quarter notes a minute, default 120), L length (1..64,
// default 4 = a quarter note), O octave (0..6, default 4), notes A..G with # or + for sharp and -
// for flat, each with an optional length and dots (each dot adds half again), N0..N84 note
// numbers (N0 rests), P pauses with length and dots, > and < octave steps, MB/MF background and
// foreground, MN (7/8 of each note sounds), ML (all of it) and MS (3/4). Letters may be lower
// case; blanks are ignored. Unknown characters and values out of range are skipped, never
// refused: a tune always plays as far as it makes sense. A sharpened or flattened note beyond
// the ends of the 84-note range plays the nearest end note. Each note gives a sounding tone and,
// unless ML is in force, a rest tone for the rest of its length.
Tune ParseMusicString(std::string_view music);

}  // namespace vel::platform
