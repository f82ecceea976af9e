// The keys as the keyboard delivers them: an ordinary key is its one
// character; an extended key is character 0 followed by its scan code.
#pragma once

#include <string>

namespace con {

// Ordinary keys the screens and games look for.
namespace keys {
inline constexpr char kBackspace = 8, kTab = 9, kEnter = 13, kEsc = 27, kSpace = ' ';
inline constexpr char kSoundKey = 19;  // Ctrl+S: the games' sound on and off
// A key as a capital letter: a to z raised, anything else as it is.
inline char UpperCase(char key) {
  return key >= 'a' && key <= 'z' ? static_cast<char>(key - 32) : key;
}
}  // namespace keys

// Scan codes of the extended keys.
namespace scan {
inline constexpr int kShiftTab = 15;
inline constexpr int kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79,
                     kDown = 80, kPgDn = 81, kIns = 82, kDel = 83, kF1 = 59;
inline constexpr int kAltDigit1 = 120;  // Alt+1 .. Alt+9, then Alt+0 at 129
inline constexpr int kF11 = 133;  // F11 and F12 came later than F1-F10, with codes of their own
}  // namespace scan

// An extended key as the keyboard delivers it: character 0, then the scan code.
std::string ExtendedKey(int scan_code);

}  // namespace con
