// Keyboard events of the window to the console's key strings: one character
// for an ordinary key, character 0 and a scan code for an extended key.
#pragma once

#include <SDL.h>

#include <string>
#include <string_view>
#include <vector>

namespace con {

// The key string of a key press that types no text (Enter, Esc, Backspace,
// Tab, Ctrl+letter, cursor and function keys, the keypad with Num Lock off);
// empty when the press is not a key of its own (a letter, which arrives as
// text, a modifier, or a key the console has no code for).
std::string KeyFromKeyDown(SDL_Keycode key, Uint16 modifiers);

// The keys of typed text (UTF-8): one key per character that code page 437
// has; characters it lacks and control characters are dropped.
std::vector<std::string> KeysFromText(std::string_view utf8);

// Alt+Enter: the window's own full-screen switch, never passed on.
bool IsFullScreenToggle(SDL_Keycode key, Uint16 modifiers);

}  // namespace con
