#include "hosts/keys/key_table.h"

#include "console/console.h"
#include "console/cp437.h"

namespace con {
namespace {

// Scan codes of the letter keys, A to Z, as the old keyboard numbered them.
constexpr int kLetterScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                 49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// Keypad keys that move the cursor when Num Lock is off (with it on they type digits).
constexpr int kKeypadScan[10] = {scan::kIns, scan::kEnd,   scan::kDown, scan::kPgDn, scan::kLeft,
                                 0,          scan::kRight, scan::kHome, scan::kUp,   scan::kPgUp};

std::string FunctionKey(int number) {
  if (number >= 1 && number <= 10) return ExtendedKey(scan::kF1 + number - 1);
  if (number == 11 || number == 12) return ExtendedKey(scan::kF11 + number - 11);
  return {};
}

std::string KeypadKey(const KeyPress& press) {
  if (press.num_lock) return {};  // types its digit as text
  if (press.number == -1) return ExtendedKey(scan::kDel);
  if (press.number < 0 || press.number > 9 || kKeypadScan[press.number] == 0) return {};
  return ExtendedKey(kKeypadScan[press.number]);
}

// Ctrl+letter is the control character 1..26; Alt+letter and Alt+digit are
// extended keys with the key's scan code; otherwise the key types text.
std::string LetterOrDigitKey(const KeyPress& press) {
  if (press.ctrl && press.alt) return {};
  if (press.name == KeyName::kLetter && press.symbol >= 'a' && press.symbol <= 'z') {
    if (press.ctrl) return std::string(1, static_cast<char>(press.symbol - 'a' + 1));
    if (press.alt) return ExtendedKey(kLetterScan[press.symbol - 'a']);
  }
  if (press.name == KeyName::kDigit && press.alt && press.symbol >= '0' && press.symbol <= '9')
    return ExtendedKey(scan::kAltDigit1 + (press.symbol == '0' ? 9 : press.symbol - '1'));
  return {};
}

// Decodes the UTF-8 sequence at text[i] and moves i past it; a malformed
// sequence gives U+FFFD and skips one byte.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  auto lead = static_cast<unsigned char>(text[i]);
  int extra = lead < 0x80         ? 0
              : (lead >> 5) == 6  ? 1
              : (lead >> 4) == 14 ? 2
              : (lead >> 3) == 30 ? 3
                                  : -1;
  if (extra == 0) {
    ++i;
    return lead;
  }
  if (extra < 0 || i + extra >= text.size()) {
    ++i;
    return 0xFFFD;
  }
  char32_t cp = lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    auto next = static_cast<unsigned char>(text[i + k]);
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

std::string KeyFromPress(const KeyPress& press) {
  switch (press.name) {
    case KeyName::kEnter:
      return std::string(1, keys::kEnter);
    case KeyName::kEscape:
      return std::string(1, keys::kEsc);
    case KeyName::kBackspace:
      return std::string(1, keys::kBackspace);
    case KeyName::kTab:
      return press.shift ? ExtendedKey(scan::kShiftTab) : std::string(1, keys::kTab);
    case KeyName::kUp:
      return ExtendedKey(scan::kUp);
    case KeyName::kDown:
      return ExtendedKey(scan::kDown);
    case KeyName::kLeft:
      return ExtendedKey(scan::kLeft);
    case KeyName::kRight:
      return ExtendedKey(scan::kRight);
    case KeyName::kPgUp:
      return ExtendedKey(scan::kPgUp);
    case KeyName::kPgDn:
      return ExtendedKey(scan::kPgDn);
    case KeyName::kHome:
      return ExtendedKey(scan::kHome);
    case KeyName::kEnd:
      return ExtendedKey(scan::kEnd);
    case KeyName::kIns:
      return ExtendedKey(scan::kIns);
    case KeyName::kDel:
      return ExtendedKey(scan::kDel);
    case KeyName::kFunction:
      return FunctionKey(press.number);
    case KeyName::kKeypad:
      return KeypadKey(press);
    case KeyName::kLetter:
    case KeyName::kDigit:
      return LetterOrDigitKey(press);
    case KeyName::kOther:
      break;
  }
  return {};
}

bool IsFullScreenToggle(const KeyPress& press) {
  return press.name == KeyName::kEnter && press.alt && !press.ctrl && !press.shift;
}

std::vector<std::string> KeysFromText(std::string_view utf8) {
  std::vector<std::string> keys;
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t cp = NextCodePoint(utf8, i);
    if (cp < 0x20 || cp == 0x7F) continue;
    if (auto code = UnicodeToCp437(cp)) keys.emplace_back(1, static_cast<char>(*code));
  }
  return keys;
}

}  // namespace con
