// The treasure picture: Nib's dented green tin lying open in the cradle of the
// oak's roots, with the two carved quillfinches, Marra's pewter spoon and the
// folded note inside, and the congratulation above.
#include "tools/art/art.h"

namespace art {
namespace {

void Sparkle(con::Console& c, int x, int y, int size) {
  Line(c, x - size, y, x + size, y, kPixelWhite);
  Line(c, x, y - size, x, y + size, kPixelWhite);
  Pixel(c, x - 1, y - 1, kPixelWhite);
  Pixel(c, x + 1, y + 1, kPixelWhite);
  Pixel(c, x + 1, y - 1, kPixelWhite);
  Pixel(c, x - 1, y + 1, kPixelWhite);
}

void RootsAndStone(con::Console& c) {
  Dither(c, 0, 150, 319, 199, kPixelMagenta, 4);
  Trapezoid(c, 138, 0, 70, 170, 0, 40, kPixelMagenta);        // left root
  Trapezoid(c, 132, 250, 319, 168, 282, 319, kPixelMagenta);  // right root
  for (int y = 142; y < 168; y += 5) {
    Line(c, 2, y, 50 - (y - 138), y + 2, kPixelBlack);
    Line(c, 319, y - 4, 262 + (y - 132), y - 2, kPixelBlack);
  }
  // The flat stone, lifted and set aside.
  Trapezoid(c, 170, 236, 300, 186, 226, 312, kPixelWhite);
  Dither(c, 226, 170, 312, 186, kPixelBlack, 3);
  c.box(226, 186, 312, 188, kPixelWhite);
}

void Tin(con::Console& c) {
  // The lid, thrown open behind.
  Trapezoid(c, 80, 110, 214, 104, 96, 228, kPixelCyan);
  Dither(c, 96, 80, 228, 104, kPixelBlack, 4);
  Line(c, 110, 80, 214, 80, kPixelWhite);
  Line(c, 110, 80, 96, 104, kPixelWhite);
  Line(c, 214, 80, 228, 104, kPixelWhite);
  // The inside, dark.
  c.fill_box(92, 104, 232, 122, kPixelBlack);
  c.box(92, 104, 232, 122, kPixelWhite);
  // The body: painted green, a band round it, and a dent.
  c.fill_box(88, 122, 236, 170, kPixelCyan);
  c.fill_box(88, 134, 236, 139, kPixelMagenta);
  Dither(c, 88, 134, 236, 139, kPixelWhite, 4);
  c.box(88, 122, 236, 170, kPixelWhite);
  Line(c, 186, 150, 194, 158, kPixelBlack);  // a dent in the side
  Line(c, 194, 158, 206, 154, kPixelBlack);
  Line(c, 187, 150, 195, 157, kPixelWhite);
  Dither(c, 90, 141, 234, 168, kPixelBlack, 6);
  // The shine on the edge.
  Line(c, 92, 124, 140, 124, kPixelWhite);
}

void Quillfinch(con::Console& c, int x, int y, bool facing_right) {
  int d = facing_right ? 1 : -1;
  FillEllipse(c, x, y, 7, 4, kPixelWhite);
  FillEllipse(c, x + 6 * d, y - 4, 4, 4, kPixelWhite);
  Pixel(c, x + 7 * d, y - 5, kPixelBlack);
  Line(c, x + 10 * d, y - 4, x + 13 * d, y - 3, kPixelMagenta);
  Line(c, x - 7 * d, y, x - 13 * d, y - 4, kPixelWhite);
  Line(c, x - 7 * d, y + 1, x - 13 * d, y - 2, kPixelWhite);
  Line(c, x - 3 * d, y - 1, x + 3 * d, y + 1, kPixelBlack);  // the carved wing
}

void Contents(con::Console& c) {
  Quillfinch(c, 118, 112, true);
  Quillfinch(c, 148, 108, false);
  // Marra's pewter spoon, marked with a bell over waves.
  Line(c, 160, 118, 206, 100, kPixelWhite);
  Line(c, 160, 119, 206, 101, kPixelWhite);
  FillEllipse(c, 212, 98, 8, 5, kPixelWhite);
  Pixel(c, 211, 97, kPixelBlack);
  Pixel(c, 213, 97, kPixelBlack);
  Line(c, 209, 100, 215, 100, kPixelBlack);
  // The folded note.
  Trapezoid(c, 96, 170, 196, 116, 166, 200, kPixelWhite);
  for (int y = 101; y < 115; y += 4) Line(c, 174, y, 192, y, kPixelMagenta);
  Line(c, 182, 96, 182, 116, kPixelBlack);
}

}  // namespace

void DrawTreasure(con::Console& c) {
  RootsAndStone(c);
  Tin(c);
  Contents(c);
  const int sparkles[][3] = {{64, 96, 4},   {258, 88, 5}, {80, 132, 3},
                             {246, 122, 3}, {40, 70, 2},  {282, 62, 2}};
  for (const auto& s : sparkles) Sparkle(c, s[0], s[1], s[2]);
  Title(c, "YOU FOUND", 6, 2, kPixelWhite, kPixelMagenta);
  Title(c, "THE TREASURE!", 28, 2, kPixelWhite, kPixelMagenta);
  Title(c, "Nib's tin, under the old oak", 54, 1, kPixelCyan, kPixelBlack);
  c.fill_box(0, 184, 319, 199, kPixelBlack);
  GridText(c, 24, 3, "\"For the girl who stood on my step.\"");
  GridText(c, 25, 37, "N.");
}

}  // namespace art
