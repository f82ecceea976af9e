// The old keyboard's codes for the keys a host sees, shared by the window and
// the browser so both give the program the same key strings: one character for
// an ordinary key, character 0 and a scan code for an extended key.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace con {

// The keys that have a code of their own; text keys arrive as typed text.
enum class KeyName {
  kOther,  // a modifier, Space, or a key the console has no code for
  kEnter,
  kEscape,
  kBackspace,
  kTab,
  kUp,
  kDown,
  kLeft,
  kRight,
  kPgUp,
  kPgDn,
  kHome,
  kEnd,
  kIns,
  kDel,
  kFunction,  // F1 to F12: number
  kKeypad,    // keypad digits 0 to 9 (number), and its point (number -1)
  kLetter,    // symbol 'a' to 'z', as the keyboard layout has it
  kDigit,     // symbol '0' to '9' of the top row
};

struct KeyPress {
  KeyName name = KeyName::kOther;
  int number = 0;   // kFunction: 1-12; kKeypad: 0-9, -1 for the point
  char symbol = 0;  // kLetter, kDigit
  bool shift = false;
  bool ctrl = false;
  bool alt = false;  // Alt, not AltGr (which types characters on many layouts)
  bool num_lock = false;
};

// The key string of a press that types no text of its own: Enter, Esc,
// Backspace, Tab, the cursor and function keys, the keypad with Num Lock off,
// Ctrl+letter (the control character 1-26), Alt+letter and Alt+digit (their
// extended codes). Empty when the press types text or has no code.
std::string KeyFromPress(const KeyPress& press);

// Alt+Enter: the host's own full-screen switch, never passed on.
bool IsFullScreenToggle(const KeyPress& press);

// The keys of typed text (UTF-8): one key per character that code page 437
// has; characters it lacks and control characters are dropped.
std::vector<std::string> KeysFromText(std::string_view utf8);

}  // namespace con
