// Drawing helpers for the package's pictures, all built on the console
// model's own operations (fill_box as a one-pixel brush, box, paint, text on
// the 40-column graphics grid), so a picture is exactly what the screen holds.
#pragma once

#include <string>

#include "console/colours.h"
#include "console/console.h"

namespace art {

// The pictures are drawn in the pixel values of graphics palette 1.
using con::kPixelBlack, con::kPixelCyan, con::kPixelMagenta, con::kPixelWhite;

void Pixel(con::Console& c, int x, int y, int colour);
void Line(con::Console& c, int x0, int y0, int x1, int y1, int colour);
void FillEllipse(con::Console& c, int cx, int cy, int rx, int ry, int colour);
// Every pixel of the rectangle whose (x + y) % step == phase takes colour: a
// regular dither that reads as a half tone on the four-colour screen.
void Dither(con::Console& c, int x1, int y1, int x2, int y2, int colour, int step, int phase = 0);
// A filled polygon-like band: for each row y from y1 to y2 the span from
// left(y) to right(y), linearly between the given ends.
void Trapezoid(con::Console& c, int y1, int left1, int right1, int y2, int left2, int right2,
               int colour);
// Text in the 8x8 font, scale times larger, in any colour, at a pixel position.
void BigText(con::Console& c, const std::string& text, int x, int y, int scale, int colour);
// Text centred across the screen, with a shadow one scale step down and right.
void Title(con::Console& c, const std::string& text, int y, int scale, int colour, int shadow);
// Text on the graphics grid (row and column 1-based), in colour 3 as printed.
void GridText(con::Console& c, int row, int col, const std::string& text);

void DrawMossHall(con::Console& c);
void DrawTreasure(con::Console& c);
void DrawStreet(con::Console& c);
void DrawSulvane(con::Console& c);

// Tamsy, the street map's figure, drawn with its top-left corner at (0, 0);
// the sprite file holds 143 words.
inline constexpr int kTamsySize = 23;
inline constexpr int kTamsyWords = 143;
void DrawTamsy(con::Console& c);

}  // namespace art
