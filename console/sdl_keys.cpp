/*
 * Turns SDL keyboard input into key strings along two paths. Key presses go through
 * KeyFromKeyDown, which answers for keys that type no text and returns an empty string for the
 * rest. Typed text goes through KeysFromText, which decodes UTF-8 and maps each character to a
 * code page 437 byte. The two are kept apart so that one press does not give two keys.
 */
#include "console/sdl_keys.h"

#include "console/console.h"
#include "console/cp437.h"

namespace con {
namespace {

struct KeypadKey {
  SDL_Keycode key;
  int scan_code;
};

// Keypad keys that move the cursor when Num Lock is off (with it on they type digits).
constexpr KeypadKey kKeypad[] = {{SDLK_KP_7, scan::kHome},  {SDLK_KP_8, scan::kUp},
                                 {SDLK_KP_9, scan::kPgUp},  {SDLK_KP_4, scan::kLeft},
                                 {SDLK_KP_6, scan::kRight}, {SDLK_KP_1, scan::kEnd},
                                 {SDLK_KP_2, scan::kDown},  {SDLK_KP_3, scan::kPgDn},
                                 {SDLK_KP_0, scan::kIns},   {SDLK_KP_PERIOD, scan::kDel}};

constexpr int kShiftTabScan = 15;

// Decodes the UTF-8 sequence at text[i] and moves i past it; a malformed
// sequence gives U+FFFD and skips one byte.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  auto lead = static_cast<unsigned char>(text[i]);
  // The count of leading one bits tells how many bytes follow: 0xC3 is 110xxxxx, so one more. A
  // stray continuation byte gets -1.
  int extra = lead < 0x80         ? 0
              : (lead >> 5) == 6  ? 1
              : (lead >> 4) == 14 ? 2
              : (lead >> 3) == 30 ? 3
                                  : -1;
  if (extra == 0) {
    ++i;
    return lead;
  }
  // Also covers a sequence cut off by the end of the text, so the loop below cannot read past it.
  if (extra < 0 || i + extra >= text.size()) {
    ++i;
    return 0xFFFD;
  }
  // Keeps the payload bits of the lead byte: five, four or three for one, two or three following
  // bytes. C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
  char32_t cp = lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    auto next = static_cast<unsigned char>(text[i + k]);
    // Skipping just the lead byte lets the byte that broke the sequence be decoded in its own
    // right.
    if ((next & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  i += extra + 1;
  return cp;
}

}  // namespace

std::string KeyFromKeyDown(SDL_Keycode key, Uint16 modifiers) {
  const bool ctrl = modifiers & KMOD_CTRL;
  const bool shift = modifiers & KMOD_SHIFT;
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return "\r";
    case SDLK_ESCAPE:
      return "\x1b";
    case SDLK_BACKSPACE:
      return "\b";
    case SDLK_TAB:
      return shift ? ExtendedKey(kShiftTabScan) : "\t";
    case SDLK_UP:
      return ExtendedKey(scan::kUp);
    case SDLK_DOWN:
      return ExtendedKey(scan::kDown);
    case SDLK_LEFT:
      return ExtendedKey(scan::kLeft);
    case SDLK_RIGHT:
      return ExtendedKey(scan::kRight);
    case SDLK_PAGEUP:
      return ExtendedKey(scan::kPgUp);
    case SDLK_PAGEDOWN:
      return ExtendedKey(scan::kPgDn);
    case SDLK_HOME:
      return ExtendedKey(scan::kHome);
    case SDLK_END:
      return ExtendedKey(scan::kEnd);
    case SDLK_INSERT:
      return ExtendedKey(scan::kIns);
    case SDLK_DELETE:
      return ExtendedKey(scan::kDel);
    default:
      break;
  }
  // Relies on SDL's F1 to F10 codes being consecutive: F3 gives kF1 + 2. F11 and F12 fall through
  // to the empty result.
  if (key >= SDLK_F1 && key <= SDLK_F10) return ExtendedKey(scan::kF1 + (key - SDLK_F1));
  // With Num Lock on, keypad digits are left to the text path.
  if (!(modifiers & KMOD_NUM))
    for (const KeypadKey& pad : kKeypad)
      if (pad.key == key) return ExtendedKey(pad.scan_code);
  // Ctrl+letter types no text: it is the control character 1..26.
  if (ctrl && !(modifiers & KMOD_ALT) && key >= SDLK_a && key <= SDLK_z)
    return std::string(1, static_cast<char>(key - SDLK_a + 1));
  return {};
}

std::vector<std::string> KeysFromText(std::string_view utf8) {
  std::vector<std::string> keys;
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t cp = NextCodePoint(utf8, i);
    // Control characters belong to KeyFromKeyDown; passing them here as well could enter them
    // twice.
    if (cp < 0x20 || cp == 0x7F) continue;
    if (auto code = UnicodeToCp437(cp)) keys.emplace_back(1, static_cast<char>(*code));
  }
  return keys;
}

// KeyFromKeyDown ignores Alt for Enter and would return "\r", so a caller must test for the toggle
// first.
bool IsFullScreenToggle(SDL_Keycode key, Uint16 modifiers) {
  return (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (modifiers & KMOD_ALT) &&
         !(modifiers & (KMOD_CTRL | KMOD_SHIFT));
}

}  // namespace con
