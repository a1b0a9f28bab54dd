/*
 * Turns a music string into a list of tones in one pass from left to right. Reader first strips
 * blanks and raises letters to upper case, then hands ParseMusicString one command at a time with
 * its number and dots. Tempo, length, octave and articulation are local running state, so a change
 * affects the notes after it and each call starts from the defaults. The background flag is
 * different: its last setting holds for the whole tune.
 */
#include "platform/sound/music_string.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace vel::platform {

namespace {

constexpr int kMinTempo = 32;
constexpr int kMaxTempo = 255;
constexpr int kMinLength = 1;
constexpr int kMaxLength = 64;
constexpr int kMaxOctave = 6;
constexpr int kNotes = 84;
// Note number of concert A (the A of octave 3).
constexpr int kConcertA = 3 * 12 + 9 + 1;
constexpr double kConcertAHz = 440.0;

constexpr double kNormal = 7.0 / 8.0;
constexpr double kLegato = 1.0;
constexpr double kStaccato = 3.0 / 4.0;

// Semitones of the note letters A..G above C.
constexpr int kLetterSemitone[7] = {9, 11, 0, 2, 4, 5, 7};

class Reader {
 public:
  explicit Reader(std::string_view music) {
    for (const char c : music) {
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
      text_.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    }
  }
  bool AtEnd() const { return pos_ >= text_.size(); }
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
  char Take() { return AtEnd() ? '\0' : text_[pos_++]; }
  bool TakeIf(char c) {
    if (Peek() != c) return false;
    ++pos_;
    return true;
  }
  // The digits at the reading place, if any. Long digit strings saturate rather than overflow;
  // they are out of every range anyway.
  std::optional<int> Number() {
    // No digits gives nullopt, which differs from 0: "N0" is a rest, a bare "N" adds no tone.
    if (Peek() < '0' || Peek() > '9') return std::nullopt;
    int value = 0;
    while (Peek() >= '0' && Peek() <= '9') value = std::min(value * 10 + (Take() - '0'), 100000);
    return value;
  }
  // Each dot lengthens by half of the length so far: "A.." lasts 9/4 of "A".
  double Dots() {
    double factor = 1.0;
    while (TakeIf('.')) factor *= 1.5;
    return factor;
  }

 private:
  std::string text_;
  std::size_t pos_ = 0;
};

bool InRange(const std::optional<int>& v, int low, int high) {
  return v && *v >= low && *v <= high;
}

}  // namespace

double Tune::DurationMs() const {
  double total = 0.0;
  for (const Tone& t : tones) total += t.duration_ms;
  return total;
}

bool Tune::HasSound() const {
  return std::any_of(tones.begin(), tones.end(),
                     [](const Tone& t) { return t.frequency_hz > 0.0 && t.duration_ms > 0.0; });
}

double NoteFrequency(int note_number) {
  // Twelve notes up doubles the frequency: note 58 is 12 above 46, so 440 * 2 = 880 Hz.
  return kConcertAHz * std::pow(2.0, (note_number - kConcertA) / 12.0);
}

Tune ParseMusicString(std::string_view music) {
  Tune tune;
  int tempo = 120;
  int length = 4;
  int octave = 4;
  double articulation = kNormal;

  // A length of 1 is a whole note: four quarter notes at `tempo` quarters a minute.
  const auto length_ms = [&](int len) {
    // At tempo 120 a length of 4 gives 240000 / (120 * 4) = 500 ms.
    return 4.0 * 60000.0 / (tempo * static_cast<double>(len));
  };
  const auto rest = [&](double ms) { tune.tones.push_back({0.0, ms}); };
  const auto note = [&](int number, double ms) {
    // A 500 ms note under MN becomes 437.5 ms of sound and a 62.5 ms rest; the two add up to the
    // full length, so articulation does not shift the beat.
    const double sounding = ms * articulation;
    tune.tones.push_back({NoteFrequency(number), sounding});
    if (ms - sounding > 0.0) rest(ms - sounding);
  };

  Reader in(music);
  while (!in.AtEnd()) {
    const char c = in.Take();
    if (c >= 'A' && c <= 'G') {
      int semitone = kLetterSemitone[c - 'A'];
      if (in.TakeIf('#') || in.TakeIf('+')) {
        ++semitone;
      } else if (in.TakeIf('-')) {
        --semitone;
      }
      const std::optional<int> len = in.Number();
      // A missing or out-of-range length falls back to the L value. The number is read in its own
      // statement above because digits come before dots and the operands of * have no fixed order.
      const double ms = length_ms(InRange(len, kMinLength, kMaxLength) ? *len : length) * in.Dots();
      // B# in octave 6 comes to 72 + 12 + 1 = 85 and is held at 84; C- in octave 0 comes to 0 and
      // is raised to 1.
      note(std::clamp(octave * 12 + semitone + 1, 1, kNotes), ms);
    } else if (c == 'N') {
      const std::optional<int> number = in.Number();
      const double ms = length_ms(length) * in.Dots();
      if (!InRange(number, 0, kNotes)) continue;
      if (*number == 0) {
        rest(ms);
      } else {
        note(*number, ms);
      }
    } else if (c == 'P') {
      const std::optional<int> len = in.Number();
      const double factor = in.Dots();
      // Unlike a note, a pause without a valid length does not fall back to L; it adds nothing.
      if (InRange(len, kMinLength, kMaxLength)) rest(length_ms(*len) * factor);
    } else if (c == 'T') {
      const std::optional<int> v = in.Number();
      if (InRange(v, kMinTempo, kMaxTempo)) tempo = *v;
    } else if (c == 'L') {
      const std::optional<int> v = in.Number();
      if (InRange(v, kMinLength, kMaxLength)) length = *v;
    } else if (c == 'O') {
      const std::optional<int> v = in.Number();
      if (InRange(v, 0, kMaxOctave)) octave = *v;
    } else if (c == '>') {
      octave = std::min(octave + 1, kMaxOctave);
    } else if (c == '<') {
      octave = std::max(octave - 1, 0);
    } else if (c == 'M') {
      // The letter is only looked at here and taken after a match, so in "MC" the C still plays as
      // a note.
      switch (in.Peek()) {
        case 'B':
          tune.background = true;
          break;
        case 'F':
          tune.background = false;
          break;
        case 'N':
          articulation = kNormal;
          break;
        case 'L':
          articulation = kLegato;
          break;
        case 'S':
          articulation = kStaccato;
          break;
        default:
          continue;  // a lone M: what follows is read as a command of its own
      }
      in.Take();
    }
    // Anything else is skipped.
  }
  return tune;
}

}  // namespace vel::platform
