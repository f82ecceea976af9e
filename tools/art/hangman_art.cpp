// The Danger word screen, for graphics palette 0 (green, red, brown): the
// foot of Wellgate Street by the old oak on the night of the storm, where
// Odric Vackett comes down from the top left and Nib Thorsk from the top right
// towards Tamsy, who waits by the oak's roots. The game moves the two men by
// exclusive-or and flood fill, so the ground (the "field" below) is plain green
// wherever they go and every figure keeps a green margin: a fill that clears a
// figure's rectangle stops at its edge. The right-hand
// panel holds the wrong letters and the sound state; the word and the prompt
// go on the black rows below the field.
#include "tools/art/art.h"
#include "tools/art/game_art.h"

namespace art {
namespace {

// Pixel values as palette 0 shows them; the ground the men cross is green.
using con::kPixelBrown, con::kPixelRed;
constexpr int kField = con::kPixelGreen;
constexpr int kFieldRight = 271, kFieldBottom = 159;

// Odric Vackett in his carter's oilskin, striding right with his silver-headed
// cane raised, in the danger figure's rectangle (71 by 38).
void Vackett(con::Console& c, int x, int y) {
  FillEllipse(c, x + 30, y + 7, 4, 4, kPixelBrown);                           // face
  c.fill_box(x + 24, y + 2, x + 36, y + 3, kPixelBlack);                      // hat brim
  c.fill_box(x + 27, y + 1, x + 33, y + 2, kPixelBlack);                      // hat crown
  Pixel(c, x + 32, y + 7, kPixelBlack);                                       // eye
  Trapezoid(c, y + 12, x + 25, x + 36, y + 30, x + 20, x + 40, kPixelBlack);  // the oilskin
  Line(c, x + 30, y + 13, x + 30, y + 29, kPixelBrown);                       // its buttons' seam
  Line(c, x + 25, y + 31, x + 19, y + 36, kPixelBlack);                       // legs, mid-stride
  Line(c, x + 26, y + 31, x + 20, y + 36, kPixelBlack);
  Line(c, x + 35, y + 31, x + 43, y + 36, kPixelBlack);
  Line(c, x + 36, y + 31, x + 44, y + 36, kPixelBlack);
  Line(c, x + 36, y + 14, x + 48, y + 7, kPixelBlack);  // the raised arm
  Line(c, x + 36, y + 15, x + 48, y + 8, kPixelBlack);
  Line(c, x + 48, y + 7, x + 66, y + 18, kPixelRed);  // the blackthorn cane
  Line(c, x + 48, y + 8, x + 66, y + 19, kPixelRed);
  FillEllipse(c, x + 48, y + 7, 2, 2, kPixelBrown);      // its silver head
  Line(c, x + 25, y + 14, x + 17, y + 24, kPixelBlack);  // the other arm
  Line(c, x + 15, y + 24, x + 18, y + 24, kPixelBrown);
}

// Nib Thorsk, very tall and pale, his long coat flying, in the rescue
// figure's rectangle (40 by 40).
void Nib(con::Console& c, int x, int y) {
  FillEllipse(c, x + 20, y + 5, 3, 4, kPixelBrown);                           // pale face
  c.fill_box(x + 17, y + 1, x + 23, y + 2, kPixelBlack);                      // dark hair
  Trapezoid(c, y + 10, x + 16, x + 24, y + 33, x + 13, x + 27, kPixelBlack);  // long coat
  Line(c, x + 20, y + 11, x + 20, y + 31, kPixelRed);                         // his scarf
  Line(c, x + 17, y + 34, x + 15, y + 38, kPixelBlack);                       // long legs
  Line(c, x + 23, y + 34, x + 25, y + 38, kPixelBlack);
  Line(c, x + 16, y + 12, x + 8, y + 22, kPixelBlack);  // arms reaching out
  Line(c, x + 24, y + 12, x + 32, y + 20, kPixelBlack);
  Line(c, x + 7, y + 23, x + 9, y + 23, kPixelBrown);  // inky fingers
  Pixel(c, x + 33, y + 21, kPixelBrown);
}

// The old oak's roots and the flat stone along the foot of the field, left
// of Tamsy, where neither man walks.
void Roots(con::Console& c) {
  Trapezoid(c, 130, 0, 6, 159, 0, 40, kPixelBrown);
  Line(c, 6, 140, 70, 158, kPixelBrown);
  Line(c, 6, 141, 70, 159, kPixelBrown);
  c.fill_box(40, 150, 72, 156, kPixelRed);
  Dither(c, 40, 150, 72, 156, kPixelBlack, 3);
}

// The oak itself at the right edge of the field, beyond Nib's path.
void Oak(con::Console& c) {
  c.fill_box(246, 30, 262, kFieldBottom, kPixelBrown);
  Dither(c, 246, 30, 262, kFieldBottom, kPixelBlack, 4);
  Line(c, 246, 60, 228, 44, kPixelBrown);
  Line(c, 246, 61, 228, 45, kPixelBrown);
  c.fill_box(252, 96, 255, 100, kPixelBlack);  // the knot-hole
  for (int y = 4; y < 40; y += 6) Dither(c, 230, y, kFieldRight, y + 3, kPixelRed, 3);
}

// The panel at the right: the wrong letters go in column 36 of rows 4 to 10,
// the sound state in row 15; their labels stand on the rows between.
void Panel(con::Console& c) {
  c.box(274, 18, 317, 90, kPixelBrown);
  GridText(c, 2, 35, "WRONG");
  c.box(274, 108, 317, 126, kPixelBrown);
  GridText(c, 13, 35, "SOUND");
  GridText(c, 18, 35, "DANGER");
  Line(c, 8, 178, 311, 178, kPixelBrown);
}

// Tamsy as she waits, in the narrator's rectangle (45 by 47 at (85, 106)):
// drawn in its left part below its top rows, which the two men's rectangles
// can reach into.
void DrawTamsyWaiting(con::Console& c, int x, int y) {
  FillEllipse(c, x + 16, y + 14, 5, 5, kPixelBrown);                       // face
  Trapezoid(c, y + 8, x + 12, x + 20, y + 12, x + 10, x + 22, kPixelRed);  // hair
  Pixel(c, x + 14, y + 14, kPixelBlack);
  Pixel(c, x + 18, y + 14, kPixelBlack);
  c.fill_box(x + 11, y + 20, x + 21, y + 32, kPixelRed);  // jacket
  Line(c, x + 11, y + 21, x + 7, y + 31, kPixelRed);      // arms at her sides
  Line(c, x + 21, y + 21, x + 25, y + 31, kPixelRed);
  c.fill_box(x + 12, y + 33, x + 20, y + 38, kPixelBlack);  // breeches
  c.fill_box(x + 12, y + 39, x + 14, y + 44, kPixelBlack);
  c.fill_box(x + 18, y + 39, x + 20, y + 44, kPixelBlack);
  c.fill_box(x + 11, y + 45, x + 14, y + 46, kPixelBrown);  // boots
  c.fill_box(x + 18, y + 45, x + 21, y + 46, kPixelBrown);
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
  FillEllipse(c, 16, 12, 5, 5, kPixelBrown);
  Trapezoid(c, 6, 12, 20, 10, 10, 22, kPixelRed);
  Pixel(c, 14, 12, kPixelBlack);
  Pixel(c, 18, 12, kPixelBlack);
  Line(c, 14, 15, 18, 15, kPixelBlack);  // a smile
  c.fill_box(11, 18, 21, 30, kPixelRed);
  Line(c, 11, 19, 4, 7, kPixelRed);  // arms flung up
  Line(c, 21, 19, 28, 7, kPixelRed);
  c.fill_box(12, 31, 20, 35, kPixelBlack);
  c.fill_box(12, 36, 14, 43, kPixelBlack);  // one leg down
  Line(c, 18, 36, 25, 38, kPixelBlack);     // one knee up
  Line(c, 18, 37, 25, 39, kPixelBlack);
  Line(c, 25, 38, 23, 43, kPixelBlack);
  c.fill_box(11, 44, 14, 45, kPixelBrown);
  c.fill_box(22, 43, 25, 44, kPixelBrown);
}

}  // namespace art
