// The title picture: Moss Hall from Wellgate Street at glimmertide, the dam
// wall grey behind it, the old oak with its knot-hole at the corner of the
// wall, broken railings and nettles, a quillfinch on the railing.
#include "tools/art/art.h"

namespace art {
namespace {

void Sky(con::Console& c) {
  Dither(c, 0, 52, 319, 64, kPixelMagenta, 4);
  Dither(c, 0, 65, 319, 80, kPixelMagenta, 2);
  const int stars[][2] = {{12, 8},  {40, 44},  {75, 4},   {290, 10}, {300, 40},
                          {20, 30}, {150, 47}, {262, 44}, {110, 50}};
  for (const auto& s : stars) Pixel(c, s[0], s[1], kPixelWhite);
}

void Dam(con::Console& c) {
  c.fill_box(0, 72, 319, 110, kPixelBlack);
  Dither(c, 0, 72, 319, 110, kPixelCyan, 3);
  c.fill_box(0, 70, 319, 71, kPixelWhite);  // the Dam Walk along the top
  for (int y = 78; y <= 110; y += 8) Line(c, 0, y, 319, y, kPixelBlack);
  for (int y = 72; y <= 110; y += 8)
    for (int x = (y / 8) % 2 * 12; x < 320; x += 24) Line(c, x, y, x, y + 7, kPixelBlack);
}

void Window(con::Console& c, int x, int y, bool lit) {
  c.fill_box(x, y, x + 13, y + 17, kPixelBlack);
  c.box(x - 1, y - 1, x + 14, y + 18, kPixelWhite);
  if (lit) {
    c.fill_box(x + 1, y + 1, x + 12, y + 16, kPixelMagenta);
    Dither(c, x + 1, y + 1, x + 12, y + 16, kPixelWhite, 2);
    Line(c, x + 7, y, x + 7, y + 17, kPixelBlack);
    Line(c, x, y + 8, x + 13, y + 8, kPixelBlack);
    return;
  }
  for (int sy = y + 2; sy < y + 17; sy += 3)
    Line(c, x + 1, sy, x + 12, sy, kPixelCyan);  // closed shutters
  Line(c, x + 7, y, x + 7, y + 17, kPixelBlack);
}

void House(con::Console& c) {
  c.fill_box(24, 96, 176, 178, kPixelBlack);
  Dither(c, 24, 96, 176, 178, kPixelWhite, 5);  // grey stone
  for (int y = 104; y <= 176; y += 9) Line(c, 24, y, 176, y, kPixelBlack);
  c.box(24, 96, 176, 178, kPixelWhite);
  // Roof of slate, thick with moss, and two chimneys.
  Trapezoid(c, 66, 52, 148, 95, 16, 184, kPixelBlack);
  Dither(c, 16, 66, 184, 95, kPixelWhite, 7);
  for (int i = 0; i < 9; ++i) FillEllipse(c, 30 + i * 18, 84 + (i % 3) * 3, 9, 5, kPixelCyan);
  Dither(c, 16, 78, 184, 95, kPixelBlack, 3);
  Line(c, 52, 66, 148, 66, kPixelWhite);
  Line(c, 52, 66, 16, 95, kPixelWhite);
  Line(c, 148, 66, 184, 95, kPixelWhite);
  c.fill_box(60, 50, 70, 66, kPixelWhite);
  c.fill_box(128, 46, 138, 66, kPixelWhite);
  Dither(c, 60, 50, 70, 66, kPixelBlack, 3);
  Dither(c, 128, 46, 138, 66, kPixelBlack, 3);
  // Three storeys of shuttered windows, one lit late at the top.
  for (int col = 0; col < 4; ++col) {
    Window(c, 38 + col * 36, 100, col == 2);
    Window(c, 38 + col * 36, 126, false);
  }
  Window(c, 38, 152, false);
  Window(c, 146, 152, false);
  // The front door and its step.
  c.fill_box(90, 148, 110, 178, kPixelBlack);
  c.box(89, 147, 111, 178, kPixelWhite);
  Line(c, 100, 148, 100, 177, kPixelMagenta);
  c.fill_box(84, 179, 116, 181, kPixelWhite);
  // A glow from the lit window.
  Dither(c, 104, 96, 136, 99, kPixelMagenta, 2);
}

void Oak(con::Console& c) {
  // Canopy: overlapping clumps of leaves, shaded.
  const int clumps[][4] = {{250, 64, 54, 28},  {212, 84, 34, 22}, {292, 88, 30, 24},
                           {244, 100, 46, 20}, {270, 48, 30, 16}, {226, 60, 24, 14}};
  for (const auto& k : clumps) FillEllipse(c, k[0], k[1], k[2], k[3], kPixelCyan);
  // Leaves: a speckle of dark, thicker on the shaded underside of each clump.
  for (const auto& k : clumps)
    for (int y = k[1] - k[3]; y <= k[1] + k[3]; ++y)
      for (int x = k[0] - k[2]; x <= k[0] + k[2]; ++x)
        if (c.point(x, y) == kPixelCyan && ((x * 7 + y * 13) % (y > k[1] ? 3 : 5)) == 0)
          Pixel(c, x, y, kPixelBlack);
  // Trunk and boughs.
  Trapezoid(c, 104, 240, 258, 184, 222, 280, kPixelBlack);
  Trapezoid(c, 104, 242, 256, 184, 224, 278, kPixelMagenta);
  Dither(c, 252, 104, 280, 184, kPixelBlack, 2);            // the shaded side
  Trapezoid(c, 104, 242, 246, 184, 226, 232, kPixelWhite);  // light on the street side
  Dither(c, 226, 104, 246, 184, kPixelMagenta, 2);
  for (int x = 236; x < 274; x += 7) Line(c, x + 4, 114, x + (x % 14) / 3, 180, kPixelBlack);
  Line(c, 240, 108, 214, 88, kPixelMagenta);
  Line(c, 241, 109, 215, 89, kPixelMagenta);
  Line(c, 258, 106, 286, 84, kPixelMagenta);
  Line(c, 259, 107, 287, 85, kPixelMagenta);
  // Roots spread over the ground.
  Trapezoid(c, 182, 214, 288, 190, 200, 304, kPixelMagenta);
  Line(c, 222, 184, 196, 194, kPixelMagenta);
  Line(c, 278, 184, 310, 194, kPixelMagenta);
  // The knot-hole at the height of a child's eye.
  FillEllipse(c, 250, 146, 7, 9, kPixelWhite);
  FillEllipse(c, 250, 146, 5, 7, kPixelBlack);
  Pixel(c, 248, 143, kPixelCyan);
}

void Railings(con::Console& c) {
  Line(c, 0, 166, 196, 166, kPixelWhite);
  Line(c, 0, 186, 196, 186, kPixelWhite);
  for (int x = 2; x < 196; x += 7) {
    if (x == 58 || x == 65 || x == 156) continue;  // broken gaps
    int top = x == 72 ? 172 : 162;
    Line(c, x, top, x, 188, kPixelWhite);
    Pixel(c, x, top - 1, kPixelWhite);
  }
  Line(c, 72, 172, 80, 165, kPixelWhite);  // a bent bar
  // Nettles and elder along the foot of the wall.
  for (int x = 1; x < 200; x += 3) {
    int h = 4 + (x * 7) % 9;
    Line(c, x, 189, x + (x % 2 ? 1 : -1), 189 - h, kPixelCyan);
  }
}

void Quillfinch(con::Console& c, int x, int y) {
  FillEllipse(c, x, y, 5, 3, kPixelMagenta);
  FillEllipse(c, x + 5, y - 3, 3, 3, kPixelMagenta);
  Pixel(c, x + 6, y - 4, kPixelWhite);
  Line(c, x + 8, y - 3, x + 10, y - 2, kPixelWhite);  // beak
  Line(c, x - 5, y, x - 10, y - 3, kPixelMagenta);    // tail
  Line(c, x - 5, y + 1, x - 10, y - 1, kPixelMagenta);
  Line(c, x - 2, y - 1, x + 3, y - 1, kPixelWhite);  // wing
  Line(c, x, y + 3, x, y + 4, kPixelWhite);
  Line(c, x + 2, y + 3, x + 2, y + 4, kPixelWhite);
}

}  // namespace

void DrawMossHall(con::Console& c) {
  Sky(c);
  Dam(c);
  House(c);
  Oak(c);
  Railings(c);
  Quillfinch(c, 120, 161);
  c.fill_box(0, 191, 319, 199, kPixelBlack);
  Dither(c, 0, 191, 319, 199, kPixelWhite, 6);
  Title(c, "VELLAMORE", 6, 3, kPixelWhite, kPixelMagenta);
  Title(c, "A STUDY GUIDE", 36, 1, kPixelCyan, kPixelBlack);
}

}  // namespace art
