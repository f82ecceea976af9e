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
  Trapezoid(c, 90, 30, 44, 188, 18, 56, kMagenta);
  Dither(c, 18, 90, 56, 188, kBlack, 4);
  Line(c, 44, 110, 74, 92, kMagenta);
  Line(c, 45, 111, 75, 93, kMagenta);
  FillEllipse(c, 38, 70, 38, 30, kCyan);
  FillEllipse(c, 70, 84, 18, 12, kCyan);
  Dither(c, 0, 40, 88, 96, kBlack, 5, 2);
  c.fill_box(34, 130, 38, 134, kBlack);  // the knot-hole
}

void Quillfinch(con::Console& c, int x, int y) {
  FillEllipse(c, x, y, 6, 3, kMagenta);
  FillEllipse(c, x + 5, y - 3, 3, 3, kMagenta);
  Line(c, x - 3, y - 1, x + 2, y - 1, kWhite);  // the pen-stroke on the wing
  Pixel(c, x + 6, y - 4, kBlack);
  Line(c, x + 8, y - 3, x + 10, y - 3, kWhite);
  Line(c, x - 6, y + 1, x - 10, y + 3, kMagenta);
  // the three falling notes
  for (int i = 0; i < 3; ++i) {
    c.fill_box(x + 14 + 6 * i, y - 12 + 3 * i, x + 15 + 6 * i, y - 11 + 3 * i, kWhite);
    Line(c, x + 15 + 6 * i, y - 17 + 3 * i, x + 15 + 6 * i, y - 12 + 3 * i, kWhite);
  }
}

// Moss Hall's front: grey stone, a shuttered window, the door and its step.
void MossHallStep(con::Console& c) {
  c.fill_box(262, 92, 319, 186, kCyan);
  Dither(c, 262, 92, 319, 186, kBlack, 3);
  Trapezoid(c, 80, 262, 319, 92, 252, 319, kMagenta);  // the mossy eaves
  c.fill_box(280, 104, 300, 124, kMagenta);            // shutters
  Line(c, 290, 104, 290, 124, kBlack);
  c.fill_box(274, 140, 300, 178, kBlack);  // the open door
  c.box(273, 139, 301, 179, kWhite);
  Pixel(c, 277, 160, kWhite);
  c.fill_box(252, 179, 319, 186, kWhite);  // the step
  Line(c, 252, 186, 319, 186, kMagenta);
}

// Nib, very tall and pale in his long coat, and Tamsy beside him.
void NibAndTamsy(con::Console& c) {
  FillEllipse(c, 240, 118, 4, 5, kWhite);  // Nib's head
  c.fill_box(235, 124, 245, 170, kBlack);
  c.box(235, 124, 245, 170, kWhite);  // his coat
  Line(c, 236, 178, 238, 170, kWhite);
  Line(c, 244, 178, 242, 170, kWhite);
  Line(c, 235, 128, 229, 146, kWhite);       // his arm round her shoulder
  FillEllipse(c, 224, 146, 3, 4, kWhite);    // Tamsy's head
  FillEllipse(c, 224, 143, 3, 2, kMagenta);  // her hair
  c.fill_box(220, 151, 228, 164, kCyan);     // her jacket
  c.fill_box(221, 165, 227, 172, kMagenta);  // breeches
  Line(c, 222, 172, 222, 178, kWhite);
  Line(c, 226, 172, 226, 178, kWhite);
}

void Ground(con::Console& c) {
  c.fill_box(0, 187, 319, 199, kMagenta);
  Dither(c, 0, 187, 319, 199, kBlack, 3, 1);
}

}  // namespace

void DrawBoardWin(con::Console& c) {
  Title(c, "WELL DONE!", 4, 3, kWhite, kMagenta);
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
