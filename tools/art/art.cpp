/*
 * Draws shapes and enlarged text on a console's graphics screen, with fill_box as the brush. Line
 * and Dither go through Pixel, which drops points off the screen; the other shapes hand their
 * spans to fill_box unclipped. Nothing is kept between calls, so what is drawn later covers what
 * was there.
 */
#include "tools/art/art.h"

#include <cmath>
#include <cstdlib>

#include "tools/idle_host.h"

namespace art {

void Pixel(con::Console& c, int x, int y, int colour) {
  if (x >= 0 && x < con::kGraphicsWidth && y >= 0 && y < con::kGraphicsHeight)
    c.fill_box(x, y, x, y, colour);
}

void Line(con::Console& c, int x0, int y0, int x1, int y1, int colour) {
  int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1, err = dx + dy;
  while (true) {
    Pixel(c, x0, y0, colour);
    if (x0 == x1 && y0 == y1) return;
    // The doubled error is taken once, before either step changes it, so both tests see the same
    // value and a diagonal move is possible. From (0, 0) to (2, 1) the pixels are (0, 0), (1, 1)
    // and (2, 1).
    int e2 = 2 * err;
    if (e2 >= dy) err += dy, x0 += sx;
    if (e2 <= dx) err += dx, y0 += sy;
  }
}

void FillEllipse(con::Console& c, int cx, int cy, int rx, int ry, int colour) {
  for (int dy = -ry; dy <= ry; ++dy) {
    // The row's share of the half width: with rx 10 and ry 8, dy 4 gives t 0.75 and a half width
    // of 9.
    double t = 1.0 - static_cast<double>(dy * dy) / (ry * ry);
    int half = static_cast<int>(std::lround(rx * std::sqrt(t > 0 ? t : 0)));
    c.fill_box(cx - half, cy + dy, cx + half, cy + dy, colour);
  }
}

void Dither(con::Console& c, int x1, int y1, int x2, int y2, int colour, int step, int phase) {
  // The phase must lie from 0 to step - 1, or nothing is drawn. Pixels in between keep their
  // colour.
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if ((x + y) % step == phase) Pixel(c, x, y, colour);
}

void Trapezoid(con::Console& c, int y1, int left1, int right1, int y2, int left2, int right2,
               int colour) {
  for (int y = y1; y <= y2; ++y) {
    // A band of one row takes the first pair of ends, which avoids dividing by zero.
    double t = y2 == y1 ? 0 : static_cast<double>(y - y1) / (y2 - y1);
    int left = static_cast<int>(std::lround(left1 + t * (left2 - left1)));
    int right = static_cast<int>(std::lround(right1 + t * (right2 - right1)));
    c.fill_box(left, y, right, y, colour);
  }
}

void BigText(con::Console& c, const std::string& text, int x, int y, int scale, int colour) {
  // The glyphs are printed on a scratch screen and copied from its pixels.
  tools::IdleHost host;
  con::Console scratch(host);
  scratch.set_graphics_mode();
  // Printed at the top left, the glyphs fill pixel rows 0 to 7, the only ones read, so the text
  // must fit on one row.
  scratch.locate(1, 1);
  scratch.print(text);
  for (int gy = 0; gy < 8; ++gy)
    for (int gx = 0; gx < 8 * static_cast<int>(text.size()); ++gx)
      if (scratch.point(gx, gy) != 0)
        c.fill_box(x + gx * scale, y + gy * scale, x + gx * scale + scale - 1,
                   y + gy * scale + scale - 1, colour);
}

void Title(con::Console& c, const std::string& text, int y, int scale, int colour, int shadow) {
  // Ten letters at scale 3 are 240 pixels wide and start at 40 on a screen of 320. The shadow goes
  // first so the letters cover it.
  int x = (con::kGraphicsWidth - 8 * scale * static_cast<int>(text.size())) / 2;
  BigText(c, text, x + scale, y + scale, scale, shadow);
  BigText(c, text, x, y, scale, colour);
}

void GridText(con::Console& c, int row, int col, const std::string& text) {
  c.locate(row, col);
  c.print(text);
}

}  // namespace art
