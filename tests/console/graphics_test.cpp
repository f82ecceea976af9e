// The graphics screen: memory layout, pictures, sprites, boxes, flood fill
// and palettes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/failure.h"
#include "console/font.h"
#include "tests/console/recording_host.h"
#include "tests/console/test_support.h"

namespace con {
namespace {

using testing::FailureOf;
using testing::WriteFile;

// Drives Console through its graphics calls and checks the result by reading back: single pixels
// with point, rectangles with get_sprite, or the raw bytes of video().ram. SetUp switches to the
// graphics screen, and since the framework builds a new fixture for every test, no drawing carries
// over from one test to the next. Within a test the screen does carry over, so the cls calls and
// the order of drawing matter. Refused calls are caught by FailureOf, which yields the failure's
// number. PictureTest adds picture files, whose bytes go straight into the same ram.
class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override { console.set_graphics_mode(); }
  // The corners of fill_box are inclusive, so giving the same corner twice paints exactly one
  // pixel.
  void Plot(int x, int y, int colour) { console.fill_box(x, y, x, y, colour); }
  std::uint8_t Ram(int offset) const { return console.video().ram[offset]; }
  // Scans the whole screen rather than the area a test drew in, so a pixel painted in the wrong
  // place changes the total.
  int Count(int colour) const {
    int n = 0;
    for (int y = 0; y < kGraphicsHeight; ++y)
      for (int x = 0; x < kGraphicsWidth; ++x) n += console.point(x, y) == colour;
    return n;
  }
  // A recognisable picture: every pixel's index depends on its place.
  void DrawPattern() {
    // Colours run in threes along a line and shift from line to line: (7, 1) gives 7 / 3 + 7 = 9,
    // and 9 % 4 = 1. A misplaced copy is therefore likely to differ from the original.
    for (int y = 0; y < kGraphicsHeight; ++y)
      for (int x = 0; x < kGraphicsWidth; ++x) Plot(x, y, (x / 3 + y * 7) % 4);
  }

  // Members are built in the order they are declared, so host has to stand before console, which
  // is initialised from it.
  testing::RecordingHost host;
  Console console{host};
};

TEST_F(GraphicsTest, PixelsLieInTheInterlacedLayout) {
  struct Case {
    int x, y, offset, shift;
  };
  // Odd lines start 8192 bytes after even ones, a line takes 80 bytes, and the leftmost of four
  // pixels sits in the top two bits. For (161, 57): 57 is odd, 57 / 2 = 28 and 161 / 4 = 40, so
  // the byte is 8192 + 80 * 28 + 40; 161 % 4 = 1 gives shift 6 - 2 = 4.
  for (const Case& c : std::vector<Case>{{0, 0, 0, 6},
                                         {1, 0, 0, 4},
                                         {3, 0, 0, 0},
                                         {4, 0, 1, 6},
                                         {0, 1, 8192, 6},
                                         {0, 2, 80, 6},
                                         {319, 199, 8192 + 80 * 99 + 79, 0},
                                         {318, 198, 80 * 99 + 79, 2},
                                         {161, 57, 8192 + 80 * 28 + 40, 4}}) {
    SCOPED_TRACE("(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")");
    console.cls();
    Plot(c.x, c.y, 2);
    EXPECT_EQ(Ram(c.offset), 2 << c.shift);
    EXPECT_EQ(console.point(c.x, c.y), 2);
    // Looks at the entire video memory, including the bytes between and after the two halves that
    // no pixel uses, so a second write anywhere shows up.
    int set_bytes = 0;
    for (int i = 0; i < kVideoBytes; ++i) set_bytes += Ram(i) != 0;
    EXPECT_EQ(set_bytes, 1);
  }
  // Reading outside the screen answers -1 instead of failing, which no colour index can equal.
  EXPECT_EQ(console.point(320, 0), -1);
  EXPECT_EQ(console.point(0, -1), -1);
}

TEST_F(GraphicsTest, TextIsDrawnWithThe8x8FontInColour3) {
  // locate takes the row first and counts from 1, so row 2, column 3 puts the glyph's corner at x
  // = 8 * 2 = 16, y = 8 * 1 = 8.
  console.locate(2, 3);
  console.print("A");
  for (int dy = 0; dy < 8; ++dy)
    for (int dx = 0; dx < 8; ++dx) {
      bool lit = kFont8x8['A'][dy] & (0x80 >> dx);
      ASSERT_EQ(console.point(16 + dx, 8 + dy), lit ? 3 : 0) << dx << "," << dy;
    }
  EXPECT_EQ(console.column(), 4);
  // Cells 8 pixels wide leave 320 / 8 = 40 columns here, so 41 is the first one refused.
  EXPECT_EQ(FailureOf([&] { console.locate(1, 41); }), kIllegalFunctionCall);
}

TEST_F(GraphicsTest, TextScrollsTheGraphicsScreenByOneRowOfCells) {
  Plot(5, 9, 1);  // in text row 2
  console.locate(25, 1);
  // Ending a line on row 25 has nowhere to go but up: the screen moves by 8 pixel lines and the
  // dot at y = 9 lands on y = 1.
  console.print_line("x");
  EXPECT_EQ(console.point(5, 1), 1);
  EXPECT_EQ(console.point(5, 9), 0);
}

TEST_F(GraphicsTest, GetSpritePacksRowsAsTheArrayFormat) {
  // A 5 x 2 rectangle at (10, 20): row 0 = 1 2 3 0 1, row 1 = 3 3 3 3 2.
  const int rows[2][5] = {{1, 2, 3, 0, 1}, {3, 3, 3, 3, 2}};
  for (int r = 0; r < 2; ++r)
    for (int i = 0; i < 5; ++i) Plot(10 + i, 20 + r, rows[r][i]);
  // Both corners belong to the sprite: 14 - 10 + 1 = 5 pixels wide and 2 high. The first header
  // word is the width in bits, 5 * 2 = 10, the second the number of rows. Data bytes are paired
  // low byte first, so 6C 40 becomes 0x406C.
  std::vector<std::uint16_t> sprite = console.get_sprite(14, 21, 10, 20);  // corners in any order
  // Row bytes: 0b01101100 0b01000000, 0b11111111 0b10000000 -> 6C 40 FF 80.
  EXPECT_EQ(sprite, (std::vector<std::uint16_t>{10, 2, 0x406C, 0x80FF}));
  // Odd byte counts run on without regard to words: 3 x 3 is one byte a row.
  std::vector<std::uint16_t> three = console.get_sprite(10, 20, 12, 22);
  // The third row, y = 22, is blank, so the bytes are 6C FC 00. Three bytes round up to two words,
  // and the unused high byte of the last word is 0.
  EXPECT_EQ(three, (std::vector<std::uint16_t>{6, 3, 0xFC6C, 0x0000}));
  EXPECT_EQ(console.get_sprite(0, 0, 319, 199).size(), 2u + 80 * 200 / 2);
  // x = 320 is one past the last column; a rectangle that leaves the screen is refused, not
  // clipped as box and fill_box do.
  EXPECT_EQ(FailureOf([&] { console.get_sprite(0, 0, 320, 10); }), kIllegalFunctionCall);
}

TEST_F(GraphicsTest, PutSpriteReplaceAndXor) {
  std::vector<std::uint16_t> sprite = {10, 2, 0x406C, 0x80FF};
  // The strip is ten pixels wide and the sprite only five. A sprite row still fills two bytes,
  // room for eight pixels, so pixel 105 tells whether the three padding pixels were wrongly drawn.
  for (int x = 100; x < 110; ++x) Plot(x, 50, 1), Plot(x, 51, 1);
  console.put_sprite(100, 50, sprite, PutMode::kReplace);
  EXPECT_EQ(console.get_sprite(100, 50, 104, 51), sprite);
  EXPECT_EQ(console.point(105, 50), 1) << "pixels beyond the sprite untouched";

  console.cls();
  DrawPattern();
  // Plain auto takes a copy, so later drawing does not change what is compared against.
  auto before = console.video().ram;
  console.put_sprite(37, 91, sprite, PutMode::kXor);
  // Without this check a put_sprite that did nothing would pass the restore check below.
  EXPECT_NE(console.video().ram, before);
  console.put_sprite(37, 91, sprite, PutMode::kXor);
  EXPECT_EQ(console.video().ram, before) << "exclusive-or twice restores the screen";
}

TEST_F(GraphicsTest, XorCombinesEachPixelIndex) {
  Plot(0, 0, 3), Plot(1, 0, 1), Plot(2, 0, 0), Plot(3, 0, 2);
  // 0xE4 is 11 10 01 00 in pairs of bits. Against the pixels 3 1 0 2 that gives 3^3 = 0, 1^2 = 3,
  // 0^1 = 1 and 2^0 = 2.
  console.put_sprite(0, 0, {8, 1, 0x00E4}, PutMode::kXor);  // 3 2 1 0
  EXPECT_EQ(console.point(0, 0), 0);
  EXPECT_EQ(console.point(1, 0), 3);
  EXPECT_EQ(console.point(2, 0), 1);
  EXPECT_EQ(console.point(3, 0), 2);
}

TEST_F(GraphicsTest, BadSpritesAreFailure5) {
  struct Case {
    const char* name;
    int x, y;
    std::vector<std::uint16_t> sprite;
  };
  // Sizes follow from the header: {16, 10} means 2 bytes a row for 10 rows, so 10 data words are
  // needed and one is given. The three misplaced sprites carry enough data, so only their position
  // can be refused: 8 bits are 4 pixels, and from x = 318 they would reach 321.
  const std::vector<Case> cases = {
      {"header larger than data", 0, 0, {16, 10, 0xFFFF}},
      {"header only", 0, 0, {4, 1}},
      {"too short for a header", 0, 0, {4}},
      {"huge header", 0, 0, {65535, 65535, 1, 2}},
      {"zero width", 0, 0, {0, 1, 0}},
      {"off the right", 318, 0, {8, 1, 0}},
      {"off the bottom", 0, 199, {8, 2, 0}},
      {"negative place", -1, 0, {8, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (PutMode mode : {PutMode::kReplace, PutMode::kXor})
      EXPECT_EQ(FailureOf([&] { console.put_sprite(c.x, c.y, c.sprite, mode); }),
                kIllegalFunctionCall);
  }
  // The screen is not cleared between cases, so this one count covers them all: a sprite must be
  // checked in full before its first pixel is written.
  EXPECT_EQ(Count(0), kGraphicsWidth * kGraphicsHeight) << "nothing was drawn";
}

TEST_F(GraphicsTest, StyledBoxesInComplementaryMasksPaintEveryPerimeterPixel) {
  // The two masks are bitwise opposites, 0xEDDB ^ 0x1224 = 0xFFFF. A pixel skipped by the first
  // box is painted by the second, provided both walk the edges in the same way and pass each
  // corner consistently.
  console.box(10, 10, 60, 40, 1, 0xEDDB);
  console.box(10, 10, 60, 40, 2, 0x1224);
  // The box is 51 pixels wide and 31 high; the sides count 31 - 2 = 29 each because the corners
  // already belong to the top and bottom.
  int perimeter = 2 * 51 + 2 * 29;
  EXPECT_EQ(Count(1) + Count(2), perimeter);
  EXPECT_GT(Count(1), 0);
  EXPECT_GT(Count(2), 0);
  for (int x = 10; x <= 60; ++x) {
    ASSERT_NE(console.point(x, 10), 0) << x;
    ASSERT_NE(console.point(x, 40), 0) << x;
  }
  for (int y = 10; y <= 40; ++y) {
    ASSERT_NE(console.point(10, y), 0) << y;
    ASSERT_NE(console.point(60, y), 0) << y;
  }
  // Along the top the mask repeats: 1110 1101 1101 1011.
  const char* top = "1112112111211211";
  // The mask is read from its highest bit, a set bit giving colour 1 and a clear one leaving the
  // pixel to the second box. 32 pixels cover two repeats.
  for (int i = 0; i < 32; ++i) ASSERT_EQ(console.point(10 + i, 10), top[i % 16] - '0') << i;
  EXPECT_EQ(console.point(35, 25), 0) << "an outline leaves the inside alone";
}

TEST_F(GraphicsTest, SolidBoxesAndClipping) {
  console.box(300, 190, 330, 210, 3);  // runs off the screen
  EXPECT_EQ(Count(3), 20 + 9);         // top edge and left side, both clipped
  console.cls();
  console.box(5, 5, 5, 5, 2);
  EXPECT_EQ(Count(2), 1);
  console.cls();
  console.fill_box(-10, -10, 9, 4, 1);
  EXPECT_EQ(Count(1), 10 * 5);
  console.fill_box(400, 0, 500, 10, 2);
  EXPECT_EQ(Count(2), 0);
  // Corners may come in reverse order: 310 to 319 by 190 to 199 is 10 * 10 pixels.
  console.fill_box(319, 199, 310, 190, 3);
  EXPECT_EQ(Count(3), 100);
}

TEST_F(GraphicsTest, FloodFillStaysInsideItsBorder) {
  console.box(50, 50, 100, 80, 1);
  Plot(70, 60, 2);  // another colour inside is painted over
  console.paint(75, 65, 3, 1);
  // The inside is the box less its border, 51 - 2 by 31 - 2, and includes the odd pixel at (70,
  // 60).
  EXPECT_EQ(Count(3), 49 * 29);
  EXPECT_EQ(Count(1), 2 * 51 + 2 * 29);
  EXPECT_EQ(console.point(70, 60), 3);
  EXPECT_EQ(console.point(49, 65), 0);
}

TEST_F(GraphicsTest, FloodFillIsFourConnected) {
  // A diagonal line of border pixels separates the two corners of a box.
  for (int i = 0; i <= 40; ++i) Plot(100 + i, 100 + i, 1);
  console.box(100, 100, 140, 140, 1);
  console.paint(130, 105, 2, 1);  // upper right triangle
  // A fill that also stepped diagonally would slip between two neighbouring line pixels, for
  // instance from (102, 101) to (101, 102).
  EXPECT_EQ(console.point(105, 130), 0) << "no leak through the diagonal";
  EXPECT_EQ(console.point(139, 101), 2);
  EXPECT_EQ(console.point(101, 101), 1);
  // Inside the border x and y run over 39 values; the pixels with x > y number 38 + 37 + ... + 1 =
  // 741.
  EXPECT_EQ(Count(2), 39 * 38 / 2);
}

TEST_F(GraphicsTest, FloodFillEdgeCases) {
  console.paint(0, 0, 2);  // the whole empty screen; border defaults to the fill colour
  EXPECT_EQ(Count(2), kGraphicsWidth * kGraphicsHeight);
  console.paint(5, 5, 1);  // bounded by colour 1: everything of colour 2 becomes 1
  EXPECT_EQ(Count(1), kGraphicsWidth * kGraphicsHeight);
  console.cls();
  console.box(0, 0, 10, 10, 3);
  console.paint(0, 0, 1, 3);  // starting on the border paints nothing
  EXPECT_EQ(Count(1), 0);
  console.paint(400, 5, 1, 3);  // off the screen: nothing
  EXPECT_EQ(Count(1), 0);
  // Colours end at 3, and a border that is given explicitly is checked as well. A starting point
  // off the screen, by contrast, is quietly ignored.
  EXPECT_EQ(FailureOf([&] { console.paint(5, 5, 4); }), kIllegalFunctionCall);
  EXPECT_EQ(FailureOf([&] { console.paint(5, 5, 1, -1); }), kIllegalFunctionCall);
}

TEST_F(GraphicsTest, PaletteAndBackground) {
  EXPECT_EQ(console.video().palette, 1);
  DrawPattern();
  auto before = console.video().ram;
  console.set_palette(0, 1);
  EXPECT_EQ(console.video().palette, 0);
  EXPECT_EQ(console.video().graphics_background, 1);
  // The ram holds colour indexes, not colours, so a new palette changes how they are shown without
  // rewriting them.
  EXPECT_EQ(console.video().ram, before) << "a palette change leaves the pixels alone";
  EXPECT_EQ(FailureOf([&] { console.set_palette(2, 0); }), kIllegalFunctionCall);
  EXPECT_EQ(FailureOf([&] { console.set_palette(0, 16); }), kIllegalFunctionCall);
  console.set_text_mode();
  EXPECT_EQ(FailureOf([&] { console.set_palette(1, 0); }), kIllegalFunctionCall);
  // Entering the graphics screen again resets both values set above, palette 0 back to 1 and
  // background 1 back to 0.
  console.set_graphics_mode();
  EXPECT_EQ(console.video().palette, 1) << "the graphics screen starts in palette 1";
  EXPECT_EQ(console.video().graphics_background, 0);
}

TEST_F(GraphicsTest, GraphicsOperationsNeedTheGraphicsScreen) {
  console.set_text_mode();
  // The calls are wrapped so that FailureOf can run them one at a time. Their arguments would all
  // fit the graphics screen, which leaves the text mode as the reason for refusal.
  std::vector<std::function<void()>> operations = {
      [&] { console.get_sprite(0, 0, 1, 1); },
      [&] {
        console.put_sprite(0, 0, {2, 1, 0}, PutMode::kXor);
      },
      [&] { console.box(0, 0, 1, 1, 1); }, [&] { console.fill_box(0, 0, 1, 1, 1); },
      [&] { console.paint(0, 0, 1); }};
  for (std::size_t i = 0; i < operations.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(FailureOf(operations[i]), kIllegalFunctionCall);
  }
}

// Adds builders for picture files, a seven-byte header followed by raw screen bytes, to the
// graphics fixture.
class PictureTest : public GraphicsTest {
 protected:
  // After the id byte come three 16-bit values, low byte first: segment 0xB800 is written as 00
  // B8. Arguments must lie in 0 to 0xFFFF, as higher bits are lost.
  static std::string Header(int segment, int offset, int length) {
    return {'\xFD',
            static_cast<char>(segment & 0xFF),
            static_cast<char>(segment >> 8),
            static_cast<char>(offset & 0xFF),
            static_cast<char>(offset >> 8),
            static_cast<char>(length & 0xFF),
            static_cast<char>(length >> 8)};
  }
  // 37 is odd, so 256 bytes in a row are all different (11, 48, 85, ...) and an image loaded a few
  // bytes off cannot match.
  static std::string Image(std::size_t size) {
    std::string image(size, '\0');
    for (std::size_t i = 0; i < size; ++i) image[i] = static_cast<char>((i * 37 + 11) & 0xFF);
    return image;
  }
  testing::WorkFolder folder_{"vlmr-pictures"};
};

TEST_F(PictureTest, PictureLandsAtOffsetZeroWhateverTheHeaderSays) {
  for (auto [segment, offset] :
       std::vector<std::pair<int, int>>{{0xB800, 0}, {0x1234, 0x2000}, {0xA000, 0xFFFF}}) {
    SCOPED_TRACE(std::to_string(segment) + ":" + std::to_string(offset));
    // Every case loads the same image, so without clearing, a load that did nothing would pass
    // from the second case on.
    console.cls();
    std::string image = Image(kVideoBytes);
    WriteFile("STREET.PIC", Header(segment, offset, kVideoBytes) + image);
    // The file was written as STREET.PIC, so the lookup must disregard case.
    console.load_picture("street.pic");
    EXPECT_EQ(std::string(console.video().ram.begin(), console.video().ram.end()), image);
  }
}

TEST_F(PictureTest, TruncatedAndShortPictures) {
  DrawPattern();
  auto before = console.video().ram;
  // The header promises the whole screen but only 100 bytes follow.
  WriteFile("cut.pic", Header(0xB800, 0, kVideoBytes) + std::string(100, '\xFF'));
  console.load_picture("cut.pic");
  for (int i = 0; i < kVideoBytes; ++i) ASSERT_EQ(Ram(i), i < 100 ? 0xFF : before[i]) << i;
  // The header's length is shorter than the bytes that follow: only length is copied.
  WriteFile("len.pic", Header(0xB800, 0, 10) + std::string(200, '\x55'));
  console.load_picture("len.pic");
  EXPECT_EQ(Ram(9), 0x55);
  // Byte 10 still holds the 0xFF left by cut.pic, so these loads have to stay in this order.
  EXPECT_EQ(Ram(10), 0xFF);
  // More bytes than the screen holds are ignored.
  WriteFile("big.pic", Header(0xB800, 0, 0xFFFF) + std::string(kVideoBytes + 500, '\x01'));
  console.load_picture("big.pic");
  EXPECT_EQ(Ram(kVideoBytes - 1), 0x01);
}

TEST_F(PictureTest, NonPicturesAreNumberedFailures) {
  DrawPattern();
  auto before = console.video().ram;
  WriteFile("text.pic", "this is not a picture at all");
  WriteFile("empty.pic", "");
  WriteFile("stub.pic", "\xFD\x00\xB8");
  for (const char* name : {"text.pic", "empty.pic", "stub.pic"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(FailureOf([&] { console.load_picture(name); }), kBadFileMode);
  }
  EXPECT_EQ(FailureOf([&] { console.load_picture("missing.pic"); }), kFileNotFound);
  // None of the refused files touched the screen: the header is judged before a byte is copied.
  EXPECT_EQ(console.video().ram, before);
}

}  // namespace
}  // namespace con
