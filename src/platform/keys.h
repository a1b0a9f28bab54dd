#pragma once
// Keys as the program sees them: one character, or an extended key (character 0 followed by the
// PC scan code).

#include <cstdint>

namespace vel::platform {

struct Key {
  int ch = 0;    // the character code 1..255 (code page 437); 0 for an extended key
  int scan = 0;  // the scan code of an extended key, else 0

  constexpr bool IsExtended() const { return ch == 0; }
  constexpr bool operator==(const Key&) const = default;
};

namespace keys {
inline constexpr int kEnter = 13;
inline constexpr int kEsc = 27;
inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;

inline constexpr int kScanUp = 72;
inline constexpr int kScanDown = 80;
inline constexpr int kScanLeft = 75;
inline constexpr int kScanRight = 77;
inline constexpr int kScanHome = 71;
inline constexpr int kScanEnd = 79;
inline constexpr int kScanPgUp = 73;
inline constexpr int kScanPgDn = 81;
inline constexpr int kScanInsert = 82;
inline constexpr int kScanDelete = 83;
inline constexpr int kScanF1 = 59;  // F1..F10 are 59..68
inline constexpr int kScanF2 = 60;
inline constexpr int kScanF11 = 133;
inline constexpr int kScanF12 = 134;

constexpr Key Char(int c) {
  return Key{c, 0};
}
constexpr Key Extended(int scan) {
  return Key{0, scan};
}
inline constexpr Key kUp = Extended(kScanUp);
inline constexpr Key kDown = Extended(kScanDown);
inline constexpr Key kLeft = Extended(kScanLeft);
inline constexpr Key kRight = Extended(kScanRight);
inline constexpr Key kHome = Extended(kScanHome);
inline constexpr Key kEnd = Extended(kScanEnd);
inline constexpr Key kPgUp = Extended(kScanPgUp);
inline constexpr Key kPgDn = Extended(kScanPgDn);
inline constexpr Key kF2 = Extended(kScanF2);
inline constexpr Key kEscKey = Char(kEsc);
inline constexpr Key kEnterKey = Char(kEnter);
inline constexpr Key kBackspaceKey = Char(kBackspace);
}  // namespace keys

// Upper-cases a plain ASCII letter key; other keys are returned unchanged.
constexpr Key UpperCase(Key key) {
  if (!key.IsExtended() && key.ch >= 'a' && key.ch <= 'z') key.ch -= 'a' - 'A';
  return key;
}

}  // namespace vel::platform
