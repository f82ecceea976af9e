// Code page 437 <-> Unicode, with the display glyphs for the control codes.
#include "console/cp437.h"

#include <array>
#include <unordered_map>

namespace con {
namespace {

// clang-format off
constexpr std::array<char32_t, 256> kCp437 = {
    // 0x00: blank, then the display glyphs of the control codes
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
    // 0x20 - 0x7F: ASCII, 0x7F the house
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'⌂',
    // 0x80
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    // 0xB0: shades and box drawing
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    // 0xE0: Greek and mathematics
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0',
};
// clang-format on

// Reverse map; the blank of code 0 is left out so U+0020 maps to 32.
const std::unordered_map<char32_t, std::uint8_t>& ReverseTable() {
  // The map is built on the first call and reused afterwards, since a function-local static runs
  // its initialiser once.
  static const auto table = [] {
    std::unordered_map<char32_t, std::uint8_t> map;
    // Counting down makes the lowest code win should a character ever stand twice in the table.
    // The no-break space of code 255 is a character of its own, so it does not compete with the
    // blank at 32.
    for (int code = 255; code >= 1; --code) map[kCp437[code]] = static_cast<std::uint8_t>(code);
    return map;
  }();
  return table;
}

// Picks the sequence length from the size of the character. For example U+2592 takes the
// three-byte branch and gives E2 96 92: the top 4 bits, then two groups of 6 bits.
void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

// Decodes one UTF-8 character at text[pos], advancing pos; nullopt when the
// sequence is malformed, overlong, a surrogate or beyond U+10FFFF.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& pos) {
  // The caller must pass pos below the size of the text. The cast keeps bytes from 0x80 up from
  // turning negative where char is signed.
  auto lead = static_cast<unsigned char>(text[pos++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t ch = 0;
  // The smallest character that needs this length, for refusing overlong forms: C0 80 decodes to
  // 0, which is below 0x80.
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, ch = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, ch = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, ch = lead & 0x07, minimum = 0x10000;
  } else {
    // A continuation byte with no lead before it, or a lead of 0xF8 and above.
    return std::nullopt;
  }
  for (int i = 0; i < extra; ++i) {
    if (pos >= text.size()) return std::nullopt;
    auto next = static_cast<unsigned char>(text[pos++]);
    // The offending byte is already consumed here, so after a failure pos is not a place to resume
    // decoding.
    if ((next & 0xC0) != 0x80) return std::nullopt;
    ch = (ch << 6) | (next & 0x3F);
  }
  if (ch < minimum || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return std::nullopt;
  return ch;
}

}  // namespace

char32_t Cp437ToUnicode(std::uint8_t code) { return kCp437[code]; }

// Control characters have no entry, because the table holds their display glyphs instead: U+000A
// gives nullopt, while the glyph of code 10 gives 10.
std::optional<std::uint8_t> UnicodeToCp437(char32_t ch) {
  const auto& table = ReverseTable();
  auto found = table.find(ch);
  if (found == table.end()) return std::nullopt;
  return found->second;
}

// Byte 0 comes out as a blank, which maps back to 32, so that byte does not survive a round trip.
std::string Cp437ToUtf8(std::string_view bytes) {
  std::string out;
  // A lower bound: codes from 0x80 up, and the glyphs of codes 1 to 31, take two or three bytes.
  out.reserve(bytes.size());
  for (char byte : bytes) AppendUtf8(out, Cp437ToUnicode(static_cast<std::uint8_t>(byte)));
  return out;
}

// One character that fails refuses the whole text, with no partial result. That includes line ends
// and tabs, so multi-line text has to be split before it comes here.
std::optional<std::string> Utf8ToCp437(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    auto ch = DecodeUtf8(utf8, pos);
    if (!ch) return std::nullopt;
    auto code = UnicodeToCp437(*ch);
    if (!code) return std::nullopt;
    out += static_cast<char>(*code);
  }
  return out;
}

}  // namespace con
