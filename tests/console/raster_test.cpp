// The rendered frame and the screen read back as text.
#include "console/raster.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "console/font.h"
#include "console/screen_text.h"
#include "console/video.h"

namespace con {
namespace {

// Tests two readers of the same Video: Rasterise, which turns it into a frame of colours, and
// ScreenText, which turns it into lines of text. The fixture writes cells or pixels directly into
// video, with no Console involved; Render then fills frame, and Pixel looks into it. A change to
// video shows in frame only after another Render, while ScreenText reads video itself. Blinking
// and the cursor depend solely on the time passed to Render, so no test waits.
constexpr std::uint8_t kFullBlock = 219;

class RasterTest : public ::testing::Test {
 protected:
  // A text cell is two bytes, the character code and then its attribute; rows and columns count
  // from 1.
  void Put(int row, int col, std::uint8_t code, std::uint8_t attribute, int page = 0) {
    int offset = video.cell_offset(page, row, col);
    video.ram[offset] = code;
    video.ram[offset + 1] = attribute;
  }
  void PutText(int row, int col, const std::string& bytes, std::uint8_t attribute = 0x07) {
    // The cast matters where char is signed: 0xC9 would otherwise be a negative number.
    for (char byte : bytes) Put(row, col++, static_cast<std::uint8_t>(byte), attribute);
  }
  // Draws code's 8x8 glyph into the graphics cell (1-based) in pixel index ink.
  void DrawGlyph(int row, int col, std::uint8_t code, int ink) {
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        if (kFont8x8[code][y] & (0x80 >> x))
          video.set_pixel(8 * (col - 1) + x, 8 * (row - 1) + y, ink);
  }
  // The frame is stored line by line, so Render must have sized and filled it before this is
  // called.
  std::uint32_t Pixel(int x, int y) const { return frame[y * kFrameWidth + x]; }
  void Render(double time_s = 0.0) { Rasterise(video, time_s, frame); }

  Video video;
  FrameImage frame;
};

TEST_F(RasterTest, FrameIsAlwaysFullSize) {
  // Starting from a frame of three pixels shows that Rasterise sets the size itself and does not
  // rely on the caller.
  frame.assign(3, 0);
  Render();
  EXPECT_EQ(frame.size(), std::size_t{kFrameWidth} * kFrameHeight);
  video.mode = ScreenMode::kGraphics;
  Render();
  EXPECT_EQ(frame.size(), std::size_t{kFrameWidth} * kFrameHeight);
}

struct CellCase {
  const char* name;
  std::uint8_t code;
  std::uint8_t attribute;
  double time_s;
  std::uint32_t expected;
};

// Colour of a fully lit cell (or a blank) given its attribute and the time.
TEST_F(RasterTest, CellColourFollowsAttributeAndBlinkPhase) {
  // Blinking cells are lit in the first quarter of each half second: 10.4 s is 0.4 s into its
  // half, so the cell shows only background. In 0x9C the top bit means blink, 1 is the background
  // and C the foreground. That is why 0xF0 has background 7, 0xAAAAAA, and not bright white.
  const CellCase cases[] = {
      {"foreground", kFullBlock, 0x1E, 0.0, 0xFFFF55},
      {"background", ' ', 0x1E, 0.0, 0x0000AA},
      {"bright foreground", kFullBlock, 0x0F, 0.0, 0xFFFFFF},
      {"blink bit is not background intensity", ' ', 0xF0, 0.0, 0xAAAAAA},
      {"blink on at start", kFullBlock, 0x9C, 0.0, 0xFF5555},
      {"blink on just before a quarter", kFullBlock, 0x9C, 0.249, 0xFF5555},
      {"blink off after a quarter", kFullBlock, 0x9C, 0.3, 0x0000AA},
      {"blink on again next half", kFullBlock, 0x9C, 0.6, 0xFF5555},
      {"blink off later", kFullBlock, 0x9C, 10.4, 0x0000AA},
      {"no blink bit stays lit", kFullBlock, 0x1C, 0.3, 0xFF5555},
  };
  for (const auto& c : cases) {
    Put(3, 5, c.code, c.attribute);
    Render(c.time_s);
    // Row 3, column 5 starts at (32, 32); the two checks look at opposite corners of the 8 x 16
    // cell.
    int x = 4 * 8, y = 2 * 16;
    EXPECT_EQ(Pixel(x, y), c.expected) << c.name;
    EXPECT_EQ(Pixel(x + 7, y + 15), c.expected) << c.name;
  }
}

TEST_F(RasterTest, GlyphIsDrawnPixelForPixelIn80Columns) {
  Put(2, 80, 'A', 0x4E);  // yellow on red, last column
  Render();
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) {
      bool lit = kFont8x16['A'][y] & (0x80 >> x);
      EXPECT_EQ(Pixel(79 * 8 + x, 16 + y), lit ? 0xFFFF55u : 0xAA0000u) << x << "," << y;
    }
}

TEST_F(RasterTest, FortyColumnsDoubleEachGlyphPixel) {
  video.columns = 40;
  Put(2, 40, 'A', 0x07);  // cell 2 of a 40-column page starts at byte 80
  EXPECT_EQ(video.cell_offset(0, 2, 1), 80);
  Render();
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // Two frame pixels share one glyph bit, hence x / 2. Only the width doubles; the cell is
      // still 16 lines high.
      bool lit = kFont8x16['A'][y] & (0x80 >> (x / 2));
      EXPECT_EQ(Pixel(39 * 16 + x, 16 + y), lit ? 0xAAAAAAu : 0u) << x << "," << y;
    }
}

TEST_F(RasterTest, ShowsTheVisiblePageOnly) {
  Put(1, 1, kFullBlock, 0x0F, 0);
  Put(1, 1, kFullBlock, 0x0A, 2);
  video.visible_page = 2;
  Render();
  EXPECT_EQ(Pixel(0, 0), 0x55FF55u);
}

struct CursorCase {
  const char* name;
  bool visible;
  int active_page;
  double time_s;
  bool shown;
};

TEST_F(RasterTest, CursorIsAnUnderlineInTheCellForeground) {
  // The cursor is lit in the first eighth of each quarter second: 0.26 s is 0.01 s into the second
  // quarter, so it is back on. It also needs the active page to be the visible one, here page 0.
  const CursorCase cases[] = {
      {"shown", true, 0, 0.0, true},
      {"shown until an eighth", true, 0, 0.12, true},
      {"off after an eighth", true, 0, 0.2, false},
      {"on again next quarter", true, 0, 0.26, true},
      {"hidden", false, 0, 0.0, false},
      {"writing another page", true, 1, 0.0, false},
  };
  Put(4, 10, ' ', 0x1E);
  video.cursor_row = 4;
  video.cursor_col = 10;
  for (const auto& c : cases) {
    video.cursor_visible = c.visible;
    video.active_page = c.active_page;
    Render(c.time_s);
    int x = 9 * 8, y = 3 * 16;
    std::uint32_t underline = c.shown ? 0xFFFF55u : 0x0000AAu;
    for (int dx = 0; dx < 8; ++dx) {
      EXPECT_EQ(Pixel(x + dx, y + 14), underline) << c.name;
      EXPECT_EQ(Pixel(x + dx, y + 15), underline) << c.name;
      EXPECT_EQ(Pixel(x + dx, y + 13), 0x0000AAu) << c.name;
    }
    EXPECT_EQ(Pixel(x + 8, y + 15), 0u) << c.name << ": next cell untouched";
  }
}

TEST_F(RasterTest, CursorSpansTheDoubledCellIn40Columns) {
  video.columns = 40;
  video.cursor_visible = true;
  video.cursor_row = 25;
  video.cursor_col = 40;
  Put(25, 40, ' ', 0x07);
  Render();
  for (int dx = 0; dx < 16; ++dx) EXPECT_EQ(Pixel(39 * 16 + dx, 399), 0xAAAAAAu);
}

struct PaletteCase {
  int palette;
  int background;
  int index;
  std::uint32_t expected;
};

TEST_F(RasterTest, GraphicsPixelsMapThroughPaletteAndBackground) {
  // The background value replaces index 0 alone and may be one of the bright colours; with
  // background 9, index 3 stays 0xAAAAAA.
  const PaletteCase cases[] = {
      {0, 0, 0, 0x000000}, {0, 1, 0, 0x0000AA}, {0, 0, 1, 0x00AA00}, {0, 0, 2, 0xAA0000},
      {0, 0, 3, 0xAA5500}, {1, 0, 1, 0x00AAAA}, {1, 0, 2, 0xAA00AA}, {1, 0, 3, 0xAAAAAA},
      {1, 9, 0, 0x5555FF}, {1, 9, 3, 0xAAAAAA},
  };
  video.mode = ScreenMode::kGraphics;
  for (const auto& c : cases) {
    video.palette = c.palette;
    video.graphics_background = c.background;
    // The same pixel is overwritten in every case, so nothing needs clearing. It appears at (2 *
    // 101, 2 * 57) = (202, 114).
    video.set_pixel(101, 57, c.index);  // odd column, odd (interlaced) line
    Render();
    for (int dy = 0; dy < 2; ++dy)
      for (int dx = 0; dx < 2; ++dx)
        EXPECT_EQ(Pixel(202 + dx, 114 + dy), c.expected)
            << "palette " << c.palette << " index " << c.index;
  }
}

TEST_F(RasterTest, GraphicsPixelBecomesExactlyATwoByTwoBlock) {
  video.mode = ScreenMode::kGraphics;
  video.palette = 1;
  video.set_pixel(0, 0, 3);
  video.set_pixel(319, 199, 1);
  Render();
  EXPECT_EQ(Pixel(0, 0), 0xAAAAAAu);
  EXPECT_EQ(Pixel(1, 1), 0xAAAAAAu);
  EXPECT_EQ(Pixel(2, 0), 0u);
  EXPECT_EQ(Pixel(0, 2), 0u);
  EXPECT_EQ(Pixel(639, 399), 0x00AAAAu);
  // The last pixel covers 638 to 639 by 398 to 399, so this is its diagonal neighbour.
  EXPECT_EQ(Pixel(637, 397), 0u);
}

TEST_F(RasterTest, ScreenTextReadsTheVisibleTextPage) {
  PutText(1, 1, "Hello");
  // Bytes above 127 come back as the UTF-8 characters of the PC's code page 437, and the two
  // trailing blanks are dropped while leading ones stay.
  PutText(2, 3, "\xC9\xCD\xBB  ");
  PutText(25, 76, "end\x01");
  // Goes to page 1, so it must not disturb the first reading and appears once that page is made
  // visible.
  Put(1, 1, 'X', 0x07, 1);
  auto lines = ScreenText(video);
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[0], "Hello");
  EXPECT_EQ(lines[1], "  ╔═╗");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[24], std::string(75, ' ') + "end☺");
  video.visible_page = 1;
  EXPECT_EQ(ScreenText(video)[0], "X");
}

TEST_F(RasterTest, ScreenTextReadsFortyColumnRows) {
  video.columns = 40;
  PutText(1, 40, "a");
  // In memory this cell, at byte 80, directly follows row 1, column 40 at byte 78; a reader that
  // assumed 80 columns would put both letters on one line.
  PutText(2, 1, "b");
  auto lines = ScreenText(video);
  EXPECT_EQ(lines[0], std::string(39, ' ') + "a");
  EXPECT_EQ(lines[1], "b");
}

TEST_F(RasterTest, ScreenTextReadsGlyphsDrawnOnTheGraphicsScreen) {
  // There are no character codes on this screen, so the text has to be recognised by comparing
  // cells with the 8x8 font. The glyphs use all three inks, since the colour must not matter as
  // long as a cell has just one.
  video.mode = ScreenMode::kGraphics;
  DrawGlyph(1, 1, 'H', 1);
  DrawGlyph(1, 2, 'i', 1);
  DrawGlyph(1, 4, kFullBlock, 3);
  DrawGlyph(3, 38, 205, 2);  // double line, unlike 196
  DrawGlyph(3, 39, 196, 2);
  DrawGlyph(3, 40, 30, 2);  // triangle, unlike the arrow 24
  DrawGlyph(25, 1, 0xC9, 2);
  auto lines = ScreenText(video);
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[0], "Hi █");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], std::string(37, ' ') + "═─▲");
  EXPECT_EQ(lines[24], "╔");
}

TEST_F(RasterTest, ScreenTextShowsUnmatchedGraphicsCellsAsBlanks) {
  video.mode = ScreenMode::kGraphics;
  DrawGlyph(1, 1, 'A', 1);
  DrawGlyph(1, 2, 'A', 1);
  video.set_pixel(8 + 7, 7, 1);  // one stray pixel spoils the glyph
  DrawGlyph(1, 3, 'A', 1);
  video.set_pixel(16 + 3, 1, 2);  // a lit pixel in another colour
  video.set_pixel(24 + 4, 4, 3);  // a lone dot matches nothing
  DrawGlyph(1, 5, 'Z', 2);
  // Cells 2, 3 and 4 fail to match and give one blank each, so Z keeps its place in column 5.
  EXPECT_EQ(ScreenText(video)[0], "A   Z");
}

}  // namespace
}  // namespace con
