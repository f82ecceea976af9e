// The Danger word screen, for graphics palette 0 (green, red, brown): a
// green field at glimmertide where Odric Vackett comes down from the top left
// and Nib Thorsk from the top right towards Tamsy, who waits by the old oak's
// roots. The game moves the two men by exclusive-or and flood fill, so the
// field is plain green wherever they go and every figure keeps a green margin:
// a fill that clears a figure's rectangle stops at its edge. The right-hand
// panel holds the wrong letters and the sound state; the word and the prompt
// go on the black rows below the field.
#include "tools/art/art.h"
#include "tools/art/game_art.h"

namespace art {
namespace {

// Colour indices as palette 0 shows them.
constexpr int kField = 1, kRed = 2, kBrown = 3;
constexpr int kFieldRight = 271, kFieldBottom = 159;

// Odric Vackett in his carter's oilskin, striding right with his silver-headed
// cane raised, in the danger figure's rectangle (71 by 38).
void Vackett(con::Console& c, int x, int y) {
  FillEllipse(c, x + 30, y + 7, 4, 4, kBrown);                           // face
  c.fill_box(x + 24, y + 2, x + 36, y + 3, kBlack);                      // hat brim
  c.fill_box(x + 27, y + 1, x + 33, y + 2, kBlack);                      // hat crown
  Pixel(c, x + 32, y + 7, kBlack);                                       // eye
  Trapezoid(c, y + 12, x + 25, x + 36, y + 30, x + 20, x + 40, kBlack);  // the oilskin
  Line(c, x + 30, y + 13, x + 30, y + 29, kBrown);                       // its buttons' seam
  Line(c, x + 25, y + 31, x + 19, y + 36, kBlack);                       // legs, mid-stride
  Line(c, x + 26, y + 31, x + 20, y + 36, kBlack);
  Line(c, x + 35, y + 31, x + 43, y + 36, kBlack);
  Line(c, x + 36, y + 31, x + 44, y + 36, kBlack);
  Line(c, x + 36, y + 14, x + 48, y + 7, kBlack);  // the raised arm
  Line(c, x + 36, y + 15, x + 48, y + 8, kBlack);
  Line(c, x + 48, y + 7, x + 66, y + 18, kRed);  // the blackthorn cane
  Line(c, x + 48, y + 8, x + 66, y + 19, kRed);
  FillEllipse(c, x + 48, y + 7, 2, 2, kBrown);      // its silver head
  Line(c, x + 25, y + 14, x + 17, y + 24, kBlack);  // the other arm
  Line(c, x + 15, y + 24, x + 18, y + 24, kBrown);
}

// Nib Thorsk, very tall and pale, his long coat flying, in the rescue
// figure's rectangle (40 by 40).
void Nib(con::Console& c, int x, int y) {
  FillEllipse(c, x + 20, y + 5, 3, 4, kBrown);                           // pale face
  c.fill_box(x + 17, y + 1, x + 23, y + 2, kBlack);                      // dark hair
  Trapezoid(c, y + 10, x + 16, x + 24, y + 33, x + 13, x + 27, kBlack);  // long coat
  Line(c, x + 20, y + 11, x + 20, y + 31, kRed);                         // his scarf
  Line(c, x + 17, y + 34, x + 15, y + 38, kBlack);                       // long legs
  Line(c, x + 23, y + 34, x + 25, y + 38, kBlack);
  Line(c, x + 16, y + 12, x + 8, y + 22, kBlack);  // arms reaching out
  Line(c, x + 24, y + 12, x + 32, y + 20, kBlack);
  Line(c, x + 7, y + 23, x + 9, y + 23, kBrown);  // inky fingers
  Pixel(c, x + 33, y + 21, kBrown);
}

// The old oak's roots and the flat stone along the foot of the field, left
// of Tamsy, where neither man walks.
void Roots(con::Console& c) {
  Trapezoid(c, 130, 0, 6, 159, 0, 40, kBrown);
  Line(c, 6, 140, 70, 158, kBrown);
  Line(c, 6, 141, 70, 159, kBrown);
  c.fill_box(40, 150, 72, 156, kRed);
  Dither(c, 40, 150, 72, 156, kBlack, 3);
}

// The oak itself at the right edge of the field, beyond Nib's path.
void Oak(con::Console& c) {
  c.fill_box(246, 30, 262, kFieldBottom, kBrown);
  Dither(c, 246, 30, 262, kFieldBottom, kBlack, 4);
  Line(c, 246, 60, 228, 44, kBrown);
  Line(c, 246, 61, 228, 45, kBrown);
  c.fill_box(252, 96, 255, 100, kBlack);  // the knot-hole
  for (int y = 4; y < 40; y += 6) Dither(c, 230, y, kFieldRight, y + 3, kRed, 3);
}

// The panel at the right: the wrong letters go in column 36 of rows 4 to 10,
// the sound state in row 15; their labels stand on the rows between.
void Panel(con::Console& c) {
  c.box(274, 18, 317, 90, kBrown);
  GridText(c, 2, 35, "WRONG");
  c.box(274, 108, 317, 126, kBrown);
  GridText(c, 13, 35, "SOUND");
  GridText(c, 18, 35, "DANGER");
  Line(c, 8, 178, 311, 178, kBrown);
}

// Tamsy as she waits, in the narrator's rectangle (45 by 47 at (85, 106)):
// drawn in its left part below its top rows, which the two men's rectangles
// can reach into.
void DrawTamsyWaiting(con::Console& c, int x, int y) {
  FillEllipse(c, x + 16, y + 14, 5, 5, kBrown);                       // face
  Trapezoid(c, y + 8, x + 12, x + 20, y + 12, x + 10, x + 22, kRed);  // hair
  Pixel(c, x + 14, y + 14, kBlack);
  Pixel(c, x + 18, y + 14, kBlack);
  c.fill_box(x + 11, y + 20, x + 21, y + 32, kRed);  // jacket
  Line(c, x + 11, y + 21, x + 7, y + 31, kRed);      // arms at her sides
  Line(c, x + 21, y + 21, x + 25, y + 31, kRed);
  c.fill_box(x + 12, y + 33, x + 20, y + 38, kBlack);  // breeches
  c.fill_box(x + 12, y + 39, x + 14, y + 44, kBlack);
  c.fill_box(x + 18, y + 39, x + 20, y + 44, kBlack);
  c.fill_box(x + 11, y + 45, x + 14, y + 46, kBrown);  // boots
  c.fill_box(x + 18, y + 45, x + 21, y + 46, kBrown);
}

}  // namespace

void DrawHangman(con::Console& c) {
  c.fill_box(0, 0, kFieldRight, kFieldBottom, kField);
  Roots(c);
  Oak(c);
  Vackett(c, 16, 0);
  Nib(c, 183, 0);
  DrawTamsyWaiting(c, 85, 106);
  Panel(c);
}

// The dance: Tamsy jumping for joy, arms up and one knee raised, on the
// field's green, in the same part of the rectangle as she waits in.
void DrawDancePose(con::Console& c) {
  c.fill_box(0, 0, kDanceWidth - 1, kDanceHeight - 1, kField);
  FillEllipse(c, 16, 12, 5, 5, kBrown);
  Trapezoid(c, 6, 12, 20, 10, 10, 22, kRed);
  Pixel(c, 14, 12, kBlack);
  Pixel(c, 18, 12, kBlack);
  Line(c, 14, 15, 18, 15, kBlack);  // a smile
  c.fill_box(11, 18, 21, 30, kRed);
  Line(c, 11, 19, 4, 7, kRed);  // arms flung up
  Line(c, 21, 19, 28, 7, kRed);
  c.fill_box(12, 31, 20, 35, kBlack);
  c.fill_box(12, 36, 14, 43, kBlack);  // one leg down
  Line(c, 18, 36, 25, 38, kBlack);     // one knee up
  Line(c, 18, 37, 25, 39, kBlack);
  Line(c, 25, 38, 23, 43, kBlack);
  c.fill_box(11, 44, 14, 45, kBrown);
  c.fill_box(22, 43, 25, 44, kBrown);
}

}  // namespace art
