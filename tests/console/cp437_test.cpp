// Code page 437 mapping and the generated glyph tables.
#include "console/cp437.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

#include "console/font.h"

namespace con {
namespace {

// Checks the conversions between code page 437 bytes, Unicode characters and UTF-8 text, then the
// 8x8 and 8x16 glyph tables indexed by the same byte codes. Known pairs pin single characters, and
// a round trip over codes 1 to 255 shows that no two of them share one. The glyph tests look at a
// few known shapes, then at which codes have ink, then at whether the bitmaps differ from each
// other. The tests share no state, so their order does not matter.
struct KnownCode {
  std::uint8_t code;
  char32_t ch;
};

TEST(Cp437, KnownCodesMapBothWays) {
  const KnownCode cases[] = {{201, U'╔'}, {205, U'═'},     {186, U'║'}, {157, U'¥'}, {232, U'Φ'},
                             {1, U'☺'},   {31, U'▼'},      {127, U'⌂'}, {65, U'A'},  {176, U'░'},
                             {219, U'█'}, {224, U'α'},     {225, U'ß'}, {250, U'·'}, {249, U'∙'},
                             {254, U'■'}, {255, U'\u00A0'}};
  for (const auto& [code, ch] : cases) {
    EXPECT_EQ(Cp437ToUnicode(code), ch) << "code " << int{code};
    EXPECT_EQ(UnicodeToCp437(ch), code) << "code " << int{code};
  }
}

// Code 0 decodes to a blank just as 32 does, and a blank encodes to 32. Code 0 therefore cannot
// survive the round trip, which is why the loop starts at 1.
TEST(Cp437, EveryCodeButZeroHasItsOwnCharacter) {
  for (int code = 1; code < 256; ++code) {
    auto byte = static_cast<std::uint8_t>(code);
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(byte)), byte) << "code " << code;
  }
  EXPECT_EQ(Cp437ToUnicode(0), U' ');
  EXPECT_EQ(UnicodeToCp437(U' '), 32);
}

TEST(Cp437, CharactersOutsideTheCodePageHaveNoCode) {
  for (char32_t ch : {U'€', U'\u0000', U'\u00A9', U'✓', U'\U0001F600'})
    EXPECT_FALSE(UnicodeToCp437(ch)) << "U+" << std::hex << static_cast<unsigned>(ch);
}

TEST(Cp437, BytesConvertToUtf8) {
  EXPECT_EQ(Cp437ToUtf8("\xC9\xCD\xBB"), "╔═╗");
  // The explicit length of 3 keeps the zero byte in the string; a plain literal would stop at A.
  EXPECT_EQ(Cp437ToUtf8(std::string("A\0\x9D", 3)), "A ¥");
  EXPECT_EQ(Cp437ToUtf8(""), "");
}

TEST(Cp437, Utf8ConvertsToBytes) {
  EXPECT_EQ(Utf8ToCp437("╚═╝ café ☺"), "\xC8\xCD\xBC caf\x82 \x01");
  EXPECT_EQ(Utf8ToCp437(""), "");
}

TEST(Cp437, Utf8ThatCannotConvertGivesNothing) {
  const char* cases[] = {
      "price 5€",          // not in the code page
      "\xC3",              // truncated sequence
      "a\xC3(",            // bad continuation byte
      "\xC0\xAF",          // overlong encoding of '/'
      "\xED\xA0\x80",      // surrogate
      "\xF4\x90\x80\x80",  // beyond U+10FFFF
      "\x80",              // stray continuation byte
      "\xFF",
  };
  for (const char* text : cases) EXPECT_FALSE(Utf8ToCp437(text)) << text;
}

TEST(Font, KnownGlyphShapes) {
  // A byte is one row of eight pixels, row 0 at the top: 0x10 in row 2 is the one-pixel tip, 0xFE
  // in row 7 the crossbar.
  const std::uint8_t letter_a[16] = {0x00, 0x00, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE,
                                     0xC6, 0xC6, 0xC6, 0xC6, 0x00, 0x00, 0x00, 0x00};
  EXPECT_TRUE(std::equal(std::begin(letter_a), std::end(letter_a), kFont8x16['A']));
  EXPECT_TRUE(
      std::all_of(kFont8x16[219], kFont8x16[219] + 16, [](int row) { return row == 0xFF; }));
  EXPECT_TRUE(std::all_of(kFont8x8[219], kFont8x8[219] + 8, [](int row) { return row == 0xFF; }));
  // Lower half block: blank top half, solid bottom half.
  EXPECT_EQ(kFont8x16[220][0], 0x00);
  EXPECT_EQ(kFont8x16[220][15], 0xFF);
}

TEST(Font, BlankCodesAreBlankAndAllOthersHaveInk) {
  for (int code = 0; code < 256; ++code) {
    bool blank = code == 0 || code == 32 || code == 255;
    bool ink16 = std::any_of(kFont8x16[code], kFont8x16[code] + 16, [](int row) { return row; });
    bool ink8 = std::any_of(kFont8x8[code], kFont8x8[code] + 8, [](int row) { return row; });
    EXPECT_EQ(ink16, !blank) << "code " << code;
    EXPECT_EQ(ink8, !blank) << "code " << code;
  }
}

// The graphics screen is read back by matching 8x8 bitmaps, so single and
// double box pieces, arrows and triangles must all look different.
TEST(Font, NonBlankGlyphsAreDistinct) {
  // Codes 0, 32 and 255 have identical blank bitmaps, so the loops stop at 254 and skip 32.
  for (int a = 1; a < 255; ++a) {
    for (int b = a + 1; b < 255; ++b) {
      if (a == 32 || b == 32) continue;
      EXPECT_FALSE(std::equal(kFont8x8[a], kFont8x8[a] + 8, kFont8x8[b])) << a << " " << b;
      EXPECT_FALSE(std::equal(kFont8x16[a], kFont8x16[a] + 16, kFont8x16[b])) << a << " " << b;
    }
  }
}

}  // namespace
}  // namespace con
