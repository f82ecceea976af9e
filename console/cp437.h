// Code page 437 and Unicode.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace con {

// The character shown for each byte (0 shows as a blank, 1 to 31 and 127 as
// their display glyphs).
char32_t Cp437ToUnicode(std::uint8_t code);
std::optional<std::uint8_t> UnicodeToCp437(char32_t ch);
std::string Cp437ToUtf8(std::string_view bytes);
// Decodes UTF-8 and maps each character to code page 437; nullopt when the
// text is not valid UTF-8 or holds a character the code page lacks.
std::optional<std::string> Utf8ToCp437(std::string_view utf8);

}  // namespace con
