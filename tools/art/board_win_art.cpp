// The win picture of TAMSY'S JOURNEY: Tamsy home on the step of Moss Hall
// with Nib Thorsk beside her, the old oak on the left and a quillfinch
// singing above. The game prints the number of throws after "THROWS:" (row 10
// from column 30) and the stars and rating on rows 20 and 22, which are kept
// clear here.
#include "tools/art/art.h"
#include "tools/art/game_art.h"

namespace art {
namespace {

void Oak(con::Console& c) {
  Trapezoid(c, 90, 30, 44, 188, 18, 56, kPixelMagenta);
  Dither(c, 18, 90, 56, 188, kPixelBlack, 4);
  Line(c, 44, 110, 74, 92, kPixelMagenta);
  Line(c, 45, 111, 75, 93, kPixelMagenta);
  FillEllipse(c, 38, 70, 38, 30, kPixelCyan);
  FillEllipse(c, 70, 84, 18, 12, kPixelCyan);
  Dither(c, 0, 40, 88, 96, kPixelBlack, 5, 2);
  c.fill_box(34, 130, 38, 134, kPixelBlack);  // the knot-hole
}

void Quillfinch(con::Console& c, int x, int y) {
  FillEllipse(c, x, y, 6, 3, kPixelMagenta);
  FillEllipse(c, x + 5, y - 3, 3, 3, kPixelMagenta);
  Line(c, x - 3, y - 1, x + 2, y - 1, kPixelWhite);  // the pen-stroke on the wing
  Pixel(c, x + 6, y - 4, kPixelBlack);
  Line(c, x + 8, y - 3, x + 10, y - 3, kPixelWhite);
  Line(c, x - 6, y + 1, x - 10, y + 3, kPixelMagenta);
  // the three falling notes
  for (int i = 0; i < 3; ++i) {
    c.fill_box(x + 14 + 6 * i, y - 12 + 3 * i, x + 15 + 6 * i, y - 11 + 3 * i, kPixelWhite);
    Line(c, x + 15 + 6 * i, y - 17 + 3 * i, x + 15 + 6 * i, y - 12 + 3 * i, kPixelWhite);
  }
}

// Moss Hall's front: grey stone, a shuttered window, the door and its step.
void MossHallStep(con::Console& c) {
  c.fill_box(262, 92, 319, 186, kPixelCyan);
  Dither(c, 262, 92, 319, 186, kPixelBlack, 3);
  Trapezoid(c, 80, 262, 319, 92, 252, 319, kPixelMagenta);  // the mossy eaves
  c.fill_box(280, 104, 300, 124, kPixelMagenta);            // shutters
  Line(c, 290, 104, 290, 124, kPixelBlack);
  c.fill_box(274, 140, 300, 178, kPixelBlack);  // the open door
  c.box(273, 139, 301, 179, kPixelWhite);
  Pixel(c, 277, 160, kPixelWhite);
  c.fill_box(252, 179, 319, 186, kPixelWhite);  // the step
  Line(c, 252, 186, 319, 186, kPixelMagenta);
}

// Nib, very tall and pale in his long coat, and Tamsy beside him.
void NibAndTamsy(con::Console& c) {
  FillEllipse(c, 240, 118, 4, 5, kPixelWhite);  // Nib's head
  c.fill_box(235, 124, 245, 170, kPixelBlack);
  c.box(235, 124, 245, 170, kPixelWhite);  // his coat
  Line(c, 236, 178, 238, 170, kPixelWhite);
  Line(c, 244, 178, 242, 170, kPixelWhite);
  Line(c, 235, 128, 229, 146, kPixelWhite);       // his arm round her shoulder
  FillEllipse(c, 224, 146, 3, 4, kPixelWhite);    // Tamsy's head
  FillEllipse(c, 224, 143, 3, 2, kPixelMagenta);  // her hair
  c.fill_box(220, 151, 228, 164, kPixelCyan);     // her jacket
  c.fill_box(221, 165, 227, 172, kPixelMagenta);  // breeches
  Line(c, 222, 172, 222, 178, kPixelWhite);
  Line(c, 226, 172, 226, 178, kPixelWhite);
}

void Ground(con::Console& c) {
  c.fill_box(0, 187, 319, 199, kPixelMagenta);
  Dither(c, 0, 187, 319, 199, kPixelBlack, 3, 1);
}

}  // namespace

void DrawBoardWin(con::Console& c) {
  Title(c, "WELL DONE!", 4, 3, kPixelWhite, kPixelMagenta);
  Oak(c);
  MossHallStep(c);
  NibAndTamsy(c);
  Quillfinch(c, 150, 62);
  Ground(c);
  GridText(c, 5, 13, "You are home!");
  GridText(c, 10, 22, "THROWS:");
  GridText(c, 14, 14, "Nib Thorsk saves");
  GridText(c, 15, 10, "you! Your troubles");
  GridText(c, 16, 16, "are over!");
  GridText(c, 18, 15, "YOUR RATING");
}

}  // namespace art
