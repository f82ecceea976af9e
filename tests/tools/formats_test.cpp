/*
 * Tests the conversions between images and the game's picture and sprite files. An image goes
 * through ToIndices to palette indices, which PictureFile or SpriteWords pack at 2 bits a pixel;
 * PictureImage and SpriteImage undo this, so several tests compare a round trip. Refused input
 * must throw ToolError.
 */
#include "tools/formats.h"

#include <gtest/gtest.h>

#include "console/datafile.h"

namespace {

con::RgbImage Solid(int width, int height, std::uint32_t rgb) {
  return {width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, rgb)};
}

TEST(PaletteMapping, NearColoursMapToTheirIndexAndFarOnesNameThePixel) {
  con::RgbImage image = Solid(4, 3, 0x000000);
  image.pixels[1] = 0x00AAAA;  // cyan
  // Off by 2 in each channel from the pure AA00AA, so an exact comparison would refuse it.
  image.pixels[2] = 0xA802A8;  // close to magenta
  image.pixels[3] = 0xAAAAAA;  // white
  tools::IndexImage indices = tools::ToIndices(image, 1, "in.png");
  EXPECT_EQ(indices.pixels[1], 1);
  EXPECT_EQ(indices.pixels[2], 2);
  EXPECT_EQ(indices.pixels[3], 3);

  // Index 11 is row 2, column 3 of the 4-wide image.
  image.pixels[2 * 4 + 3] = 0xFFFF55;  // yellow at (3, 2): in neither palette
  try {
    tools::ToIndices(image, 1, "in.png");
    FAIL() << "an off-palette pixel was accepted";
  } catch (const tools::ToolError& e) {
    EXPECT_STREQ(e.what(), "in.png: pixel (3, 2): colour FFFF55 is not a colour of palette 1");
  }
  EXPECT_THROW(tools::ToIndices(Solid(1, 1, 0x00AAAA), 0, "in.png"),
               tools::ToolError);  // cyan is not in palette 0
}

TEST(PictureFile, HeaderIsAFullScreenSaveAndPixelsLandInterlaced) {
  tools::IndexImage image{320, 200, std::vector<std::uint8_t>(320 * 200, 0)};
  // Even rows fill the first 8192 bytes of the data and odd rows the second. Row 1 therefore
  // starts the second half, and index 3 in the top two bits gives 0xC0.
  image.pixels[1 * 320 + 0] = 3;  // (0, 1): second half, first byte, high bits
  // Row 2 is the second even row, so it starts at byte 80. Pixel 5 is the second of the four in
  // byte 1, and index 1 shifted left by 4 gives 0x10.
  image.pixels[2 * 320 + 5] = 1;  // (5, 2): first half, row 1, byte 1, bits 5-4
  std::string bytes = tools::PictureFile(image, "in.png");
  ASSERT_EQ(bytes.size(), 16391u);
  // The last two bytes are the length, low byte first: 0x4000 is 16384. The explicit 7 keeps the
  // zero bytes in the string.
  EXPECT_EQ(bytes.substr(0, 7), std::string("\xFD\x00\xB8\x00\x00\x00\x40", 7));
  EXPECT_EQ(static_cast<unsigned char>(bytes[7 + 8192]), 0xC0);
  EXPECT_EQ(static_cast<unsigned char>(bytes[7 + 80 + 1]), 0x10);
  tools::IndexImage back = tools::PictureImage(bytes, "x.pic");
  EXPECT_EQ(back.pixels, image.pixels);
}

TEST(PictureFile, RefusesWrongSizesAndHeaders) {
  EXPECT_THROW(tools::PictureFile(tools::IndexImage{320, 199, std::vector<std::uint8_t>(320 * 199)},
                                  "in.png"),
               tools::ToolError);
  std::string good =
      tools::PictureFile(tools::IndexImage{320, 200, std::vector<std::uint8_t>(64000)}, "in.png");
  for (std::string bad : {good.substr(0, 100), "\xFC" + good.substr(1),
                          good.substr(0, 5) + "\x00\x10" + good.substr(7)})
    EXPECT_THROW(tools::PictureImage(bad, "x.pic"), tools::ToolError);
}

TEST(SpriteFile, PacksRowsLikeTheConsoleAndPadsToTheWordCount) {
  // 3x2 pixels: row bytes 1 each, leftmost pixel in the high bits.
  tools::IndexImage image{3, 2, {1, 2, 3, 3, 0, 1}};
  std::vector<std::uint16_t> words = tools::SpriteWords(image, 6, "s.png");
  ASSERT_EQ(words.size(), 6u);
  EXPECT_EQ(words[0], 6);  // width in bits
  EXPECT_EQ(words[1], 2);
  // The pixels 1, 2, 3 and two spare bits are 01 10 11 00, or 0x6C; the next row, 3, 0, 1, gives
  // 0xC4. The first byte goes into the low half of the word.
  EXPECT_EQ(words[2], 0x6C | (0xC4 << 8));  // bytes 0b01101100, 0b11000100
  EXPECT_EQ(words[3], 0);
  EXPECT_EQ(tools::SpriteImage(words, "s.img").pixels, image.pixels);
}

TEST(SpriteFile, TooBigForItsWordsIsRefused) {
  // Each row is rounded up to whole bytes, 46 bits to 6, and the 138 bytes to 69 words; the size
  // takes 2 more.
  EXPECT_EQ(tools::SpriteWordsNeeded(23, 23), 2 + (6 * 23 + 1) / 2);
  EXPECT_EQ(tools::SpriteWordsNeeded(45, 47), 2 + (12 * 47 + 1) / 2);  // the dance pose: 284 of 575
  tools::IndexImage image{40, 30, std::vector<std::uint8_t>(40 * 30, 1)};
  // Rows of 10 bytes times 30 are 150 words, so with the size 152 just fits.
  EXPECT_EQ(tools::SpriteWords(image, 152, "big.png").size(), 152u);
  try {
    tools::SpriteWords(image, 151, "big.png");
    FAIL() << "a 40x30 sprite fitted 151 words";
  } catch (const tools::ToolError& e) {
    EXPECT_STREQ(e.what(), "big.png: a sprite of 40x30 pixels needs 152 words; the file holds 151");
  }
}

TEST(SpriteFile, WritesSignedWordsTenToALineAndReadsThemBack) {
  std::vector<std::uint16_t> words = {46, 2, 0xFFFF, 0x8000, 7, 0, 0, 0, 0, 0, 1, 2};
  std::string text = tools::SpriteFileText(words);
  // Words from 0x8000 up are written as negative numbers.
  EXPECT_EQ(text, "46,2,-1,-32768,7,0,0,0,0,0\r\n1,2\r\n");
  EXPECT_EQ(tools::ReadSpriteFile(text, 12, "s.img"), words);
  EXPECT_THROW(tools::ReadSpriteFile(text, 13, "s.img"), tools::ToolError);  // ends early
  EXPECT_THROW(tools::ReadSpriteFile("1.5,2\r\n", 2, "s.img"), tools::ToolError);
  // A word is a signed 16-bit integer: 32768 would overflow the game's array.
  EXPECT_EQ(tools::ReadSpriteFile("-32768,32767\r\n", 2, "s.img"),
            (std::vector<std::uint16_t>{0x8000, 0x7FFF}));
  try {
    tools::ReadSpriteFile("4,32768\r\n", 2, "s.img");
    ADD_FAILURE() << "32768 accepted";
  } catch (const tools::ToolError& e) {
    // Words are counted from 0, so the second value is word 1.
    EXPECT_NE(std::string(e.what()).find("s.img: word 1: "), std::string::npos) << e.what();
  }
}

}  // namespace
