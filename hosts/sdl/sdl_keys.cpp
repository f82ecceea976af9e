/*
 * Turns an SDL keycode and modifier mask into the shared key table's KeyPress, and that into a key
 * string. The keycode alone decides name, number and symbol; the modifiers are then added as
 * flags, so KeyFromPress gets both. The full-screen test reads the raw SDL values instead and
 * shares no state with the rest.
 */
#include "hosts/sdl/sdl_keys.h"

namespace con {
namespace {

struct NamedSdlKey {
  SDL_Keycode key;
  KeyName name;
};

constexpr NamedSdlKey kNamedKeys[] = {
    {SDLK_RETURN, KeyName::kEnter},  {SDLK_KP_ENTER, KeyName::kEnter},
    {SDLK_ESCAPE, KeyName::kEscape}, {SDLK_BACKSPACE, KeyName::kBackspace},
    {SDLK_TAB, KeyName::kTab},       {SDLK_UP, KeyName::kUp},
    {SDLK_DOWN, KeyName::kDown},     {SDLK_LEFT, KeyName::kLeft},
    {SDLK_RIGHT, KeyName::kRight},   {SDLK_PAGEUP, KeyName::kPgUp},
    {SDLK_PAGEDOWN, KeyName::kPgDn}, {SDLK_HOME, KeyName::kHome},
    {SDLK_END, KeyName::kEnd},       {SDLK_INSERT, KeyName::kIns},
    {SDLK_DELETE, KeyName::kDel},
};

// Indexed by digit: SDL numbers the keypad keys 1 to 9 and then 0, so subtracting SDLK_KP_0 would
// not give the digit.
constexpr SDL_Keycode kKeypadDigits[10] = {SDLK_KP_0, SDLK_KP_1, SDLK_KP_2, SDLK_KP_3, SDLK_KP_4,
                                           SDLK_KP_5, SDLK_KP_6, SDLK_KP_7, SDLK_KP_8, SDLK_KP_9};

// Fills in the key's name, and its number or symbol where it has one.
void NameKey(SDL_Keycode key, KeyPress& press) {
  for (const NamedSdlKey& named : kNamedKeys)
    if (named.key == key) {
      press.name = named.name;
      return;
    }
  if (key >= SDLK_F1 && key <= SDLK_F12) {
    press.name = KeyName::kFunction;
    // SDLK_F5 lies 4 past SDLK_F1, so it gives 5.
    press.number = static_cast<int>(key - SDLK_F1) + 1;
  } else if (key == SDLK_KP_PERIOD) {
    press.name = KeyName::kKeypad;
    // The point takes -1 because 0 to 9 are the keypad digits.
    press.number = -1;
  } else if (key >= SDLK_a && key <= SDLK_z) {
    press.name = KeyName::kLetter;
    // SDL's letter keycodes are lower-case ASCII even with Shift held; Shift shows only in
    // press.shift.
    press.symbol = static_cast<char>(key);
  } else if (key >= SDLK_0 && key <= SDLK_9) {
    press.name = KeyName::kDigit;
    press.symbol = static_cast<char>(key);
  }
  for (int digit = 0; digit < 10; ++digit)
    if (kKeypadDigits[digit] == key) {
      press.name = KeyName::kKeypad;
      press.number = digit;
    }
}

}  // namespace

KeyPress PressFromSdl(SDL_Keycode key, Uint16 modifiers) {
  KeyPress press;
  NameKey(key, press);
  press.shift = modifiers & KMOD_SHIFT;
  press.ctrl = modifiers & KMOD_CTRL;
  press.alt = modifiers & KMOD_LALT;
  press.num_lock = modifiers & KMOD_NUM;
  return press;
}

std::string KeyFromKeyDown(SDL_Keycode key, Uint16 modifiers) {
  return KeyFromPress(PressFromSdl(key, modifiers));
}

bool IsFullScreenToggle(SDL_Keycode key, Uint16 modifiers) {
  // KMOD_ALT includes the right Alt, which press.alt leaves out; lock keys make no difference.
  return (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (modifiers & KMOD_ALT) &&
         !(modifiers & (KMOD_CTRL | KMOD_SHIFT));
}

}  // namespace con
