// The window's key translation and the picture's place in the window.
#include "hosts/sdl/sdl_keys.h"

#include <gtest/gtest.h>

#include "hosts/sdl/sdl_host.h"

namespace {

// Builds the two-byte form of a key without a character: a zero byte, then the code. The count
// constructor is needed because a std::string made from the literal "\0" would be empty. Codes
// above 127, such as 129 for Alt+0, still fit in the one byte.
std::string Ext(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }

struct KeyCase {
  const char* name;
  SDL_Keycode key;
  Uint16 modifiers;
  std::string expected;
};

// An empty result means the press gives no key by itself. Letters, digits and Space must give
// none, since SDL also reports them as text input and they would otherwise arrive twice. Ctrl with
// a letter gives its place in the alphabet, with or without Shift: S is the 19th, so 0x13. The Alt
// codes for letters follow no alphabetical order, while Alt+1 is 120 and Alt+0, last in the digit
// row, is 129. Left Alt makes a key, but right Alt or Ctrl with Alt leaves the press to text
// input.
TEST(SdlKeys, KeyDownBecomesTheConsoleKey) {
  const KeyCase cases[] = {
      {"Enter", SDLK_RETURN, KMOD_NONE, "\r"},
      {"keypad Enter", SDLK_KP_ENTER, KMOD_NUM, "\r"},
      {"Esc", SDLK_ESCAPE, KMOD_NONE, "\x1b"},
      {"Backspace", SDLK_BACKSPACE, KMOD_NONE, "\b"},
      {"Tab", SDLK_TAB, KMOD_NONE, "\t"},
      {"Shift+Tab", SDLK_TAB, KMOD_LSHIFT, Ext(15)},
      {"Ctrl+A", SDLK_a, KMOD_LCTRL, "\x01"},
      {"Ctrl+S (the games' sound key)", SDLK_s, KMOD_RCTRL, "\x13"},
      {"Ctrl+Z", SDLK_z, KMOD_LCTRL, "\x1a"},
      {"Ctrl+Shift+S", SDLK_s, KMOD_LCTRL | KMOD_LSHIFT, "\x13"},
      {"Up", SDLK_UP, KMOD_NONE, Ext(72)},
      {"Down", SDLK_DOWN, KMOD_NONE, Ext(80)},
      {"Left", SDLK_LEFT, KMOD_NONE, Ext(75)},
      {"Right", SDLK_RIGHT, KMOD_NONE, Ext(77)},
      {"PgUp", SDLK_PAGEUP, KMOD_NONE, Ext(73)},
      {"PgDn", SDLK_PAGEDOWN, KMOD_NONE, Ext(81)},
      {"Home", SDLK_HOME, KMOD_NONE, Ext(71)},
      {"End", SDLK_END, KMOD_NONE, Ext(79)},
      {"Ins", SDLK_INSERT, KMOD_NONE, Ext(82)},
      {"Del", SDLK_DELETE, KMOD_NONE, Ext(83)},
      {"F1", SDLK_F1, KMOD_NONE, Ext(59)},
      {"F5", SDLK_F5, KMOD_NONE, Ext(63)},
      {"F10", SDLK_F10, KMOD_NONE, Ext(68)},
      // typed as text, not as a key press of their own
      {"a letter", SDLK_a, KMOD_NONE, ""},
      {"Shift+letter", SDLK_a, KMOD_LSHIFT, ""},
      {"Space", SDLK_SPACE, KMOD_NONE, ""},
      {"a digit", SDLK_5, KMOD_NONE, ""},
      {"Alt+A", SDLK_a, KMOD_LALT, Ext(30)},
      {"Alt+Q", SDLK_q, KMOD_LALT, Ext(16)},
      {"Alt+M", SDLK_m, KMOD_LALT, Ext(50)},
      {"Alt+Z", SDLK_z, KMOD_LALT, Ext(44)},
      {"Alt+Shift+H", SDLK_h, KMOD_LALT | KMOD_LSHIFT, Ext(35)},
      {"Alt+1", SDLK_1, KMOD_LALT, Ext(120)},
      {"Alt+0", SDLK_0, KMOD_LALT, Ext(129)},
      {"right Alt (AltGr on many layouts) types text", SDLK_q, KMOD_RALT, ""},
      {"Ctrl+Alt+letter (AltGr) types text", SDLK_e, KMOD_LCTRL | KMOD_LALT, ""},
      {"F11", SDLK_F11, KMOD_NONE, Ext(133)},
      {"F12", SDLK_F12, KMOD_NONE, Ext(134)},
      {"Ctrl alone", SDLK_LCTRL, KMOD_LCTRL, ""},
      {"Shift alone", SDLK_LSHIFT, KMOD_LSHIFT, ""},
      {"Ctrl+digit", SDLK_1, KMOD_LCTRL, ""},
  };
  for (const KeyCase& c : cases)
    EXPECT_EQ(con::KeyFromKeyDown(c.key, c.modifiers), c.expected) << c.name;
}

// With Num Lock off the keypad is a second set of cursor keys (5 has none);
// with it on every key types its digit or point as text.
TEST(SdlKeys, KeypadKeysMoveTheCursorOnlyWithNumLockOff) {
  const struct {
    const char* name;
    SDL_Keycode key;
    // The same codes as the separate cursor keys give, so keypad 8 and Up are both Ext(72).
    std::string num_lock_off;
  } cases[] = {
      {"keypad 0", SDLK_KP_0, Ext(82)},          {"keypad 1", SDLK_KP_1, Ext(79)},
      {"keypad 2", SDLK_KP_2, Ext(80)},          {"keypad 3", SDLK_KP_3, Ext(81)},
      {"keypad 4", SDLK_KP_4, Ext(75)},          {"keypad 5", SDLK_KP_5, ""},
      {"keypad 6", SDLK_KP_6, Ext(77)},          {"keypad 7", SDLK_KP_7, Ext(71)},
      {"keypad 8", SDLK_KP_8, Ext(72)},          {"keypad 9", SDLK_KP_9, Ext(73)},
      {"keypad point", SDLK_KP_PERIOD, Ext(83)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(con::KeyFromKeyDown(c.key, KMOD_NONE), c.num_lock_off) << c.name << ", Num Lock off";
    // Must be empty, or a digit would reach the program both from the press and from its text
    // event.
    EXPECT_EQ(con::KeyFromKeyDown(c.key, KMOD_NUM), "") << c.name << ", Num Lock on";
  }
}

// The UTF-8 is decoded first, then looked up in the code page: C3 A9 is U+00E9, which becomes the
// single byte 0x82. A bad or unfinished sequence costs only itself, so the "a" after a lone C3
// survives. Enter and Esc are dropped here because KeyFromKeyDown already delivers them. Some
// literals are split because a \x escape would take a following "a" or "b" as another hex digit.
TEST(SdlKeys, TypedTextIsOneKeyPerCodePageCharacter) {
  struct Case {
    const char* name;
    std::string utf8;
    std::vector<std::string> expected;
  } cases[] = {
      {"letters as the layout types them", "aZ", {"a", "Z"}},
      {"space and punctuation", " ?", {" ", "?"}},
      {"a character of the code page above 127", "\xC3\xA9", {"\x82"}},  // e acute
      {"pound sign", "\xC2\xA3", {"\x9C"}},
      {"a character it lacks is dropped",
       "a\xE2\x82\xAC"
       "b",
       {"a", "b"}},  // euro sign
      {"control characters are dropped", "\r\x1b", {}},
      {"broken UTF-8 is dropped",
       "\xC3"
       "a\xFF",
       {"a"}},
      {"a sequence cut short at the end", "x\xE2\x82", {"x"}},
  };
  for (const Case& c : cases) EXPECT_EQ(con::KeysFromText(c.utf8), c.expected) << c.name;
}

// Either Alt key works and Num Lock is ignored, but Ctrl held as well rules the switch out.
TEST(SdlKeys, AltEnterIsTheFullScreenSwitchOnly) {
  EXPECT_TRUE(con::IsFullScreenToggle(SDLK_RETURN, KMOD_LALT));
  EXPECT_TRUE(con::IsFullScreenToggle(SDLK_KP_ENTER, KMOD_RALT | KMOD_NUM));
  EXPECT_FALSE(con::IsFullScreenToggle(SDLK_RETURN, KMOD_NONE));
  EXPECT_FALSE(con::IsFullScreenToggle(SDLK_RETURN, KMOD_LALT | KMOD_LCTRL));
  EXPECT_FALSE(con::IsFullScreenToggle(SDLK_a, KMOD_LALT));
}

// The tighter side sets the scale and the spare space is halved. At 1920x1080 the height allows
// 1080 * 4 / 3 = 1440 columns, leaving (1920 - 1440) / 2 = 240 on each side. At 800x1000 the width
// allows 600 rows, leaving 200 above and below. At 641 the one spare pixel halves to 0, so the
// picture starts at the left edge.
TEST(Letterbox, FillsTheWindowAtFourToThree) {
  struct Case {
    int w, h;
    SDL_Rect expected;
  } cases[] = {
      {640, 480, {0, 0, 640, 480}},  // scale 1: 400 rows shown as 480
      {1280, 960, {0, 0, 1280, 960}},  {1920, 1080, {240, 0, 1440, 1080}},  // bars left and right
      {800, 1000, {0, 200, 800, 600}},                                      // bars above and below
      {641, 480, {0, 0, 640, 480}},  // an odd pixel left over stays black
  };
  for (const Case& c : cases) {
    SDL_Rect r = con::LetterboxRect(c.w, c.h);
    // Compared field by field because SDL_Rect is a plain C struct without an equality operator.
    EXPECT_EQ(r.x, c.expected.x) << c.w << "x" << c.h;
    EXPECT_EQ(r.y, c.expected.y) << c.w << "x" << c.h;
    EXPECT_EQ(r.w, c.expected.w) << c.w << "x" << c.h;
    EXPECT_EQ(r.h, c.expected.h) << c.w << "x" << c.h;
  }
}

}  // namespace
