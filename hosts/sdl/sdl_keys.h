// Keyboard events of the window to the shared key table.
#pragma once

#include <SDL.h>

#include <string>

#include "hosts/keys/key_table.h"

namespace con {

// The key table's view of an SDL key press. Only the left Alt counts as Alt:
// on many layouts the right one is AltGr and types characters.
KeyPress PressFromSdl(SDL_Keycode key, Uint16 modifiers);

// The key string of a key press that types no text (see KeyFromPress); empty
// when the press is not a key of its own (a letter, which arrives as text, a
// modifier, or a key the console has no code for).
std::string KeyFromKeyDown(SDL_Keycode key, Uint16 modifiers);

// Alt+Enter (either Alt): the window's own full-screen switch, never passed on.
bool IsFullScreenToggle(SDL_Keycode key, Uint16 modifiers);

}  // namespace con
