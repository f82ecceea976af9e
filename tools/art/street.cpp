// Tamsy's street: Wellgate Street, Drennock, seen from above with north at
// the top, from the Dam Steps down to the old oak, the lock-up by the Vell
// Bridge, and the river beside the note panel. Each place is drawn where
// Tamsy's middle stands when her note is the place's note (a figure at (x, y)
// has its middle at (x + 11, y + 11)).
#include "tools/art/art.h"

namespace art {
namespace {

// The panel the program clears and writes its notes into, and its frame.
constexpr int kPanelLeft = 222, kPanelTop = 9, kPanelRight = 311, kPanelBottom = 138;

void House(con::Console& c, int x1, int y1, int x2, int y2, int door_x, int door_y) {
  c.fill_box(x1, y1, x2, y2, kPixelBlack);
  c.box(x1, y1, x2, y2, kPixelWhite);
  Dither(c, x1 + 1, y1 + 1, x2 - 1, y1 + 3, kPixelMagenta, 2);  // the slates along the front
  c.fill_box(door_x, door_y, door_x + 2, door_y + 4, kPixelMagenta);
}

void Window(con::Console& c, int x, int y, int colour) {
  c.fill_box(x, y, x + 4, y + 3, colour);
  c.box(x, y, x + 4, y + 3, kPixelWhite);
}

// The dam across the top, the Dam Walk along it and the Dam Steps down to the
// head of the street.
void DamAndSteps(con::Console& c) {
  c.fill_box(0, 0, 205, 4, kPixelCyan);
  Line(c, 0, 5, 205, 5, kPixelWhite);
  for (int x = 3; x < 205; x += 6) Pixel(c, x, 2, kPixelWhite);  // the Dam Walk's posts
  for (int y = 7; y <= 19; y += 2) Line(c, 114 + (19 - y) / 2, y, 146, y, kPixelWhite);
  Line(c, 113, 7, 113, 19, kPixelMagenta);
}

// Moss Hall's grounds: the wild garden behind its wall, the back wicket onto
// the Dam Walk path at the top, and the shuttered house at the foot.
void MossHall(con::Console& c) {
  Dither(c, 2, 9, 104, 136, kPixelCyan, 5);
  c.box(1, 8, 106, 138, kPixelWhite);  // the garden wall
  // The back wicket: a gate in the top wall, and the path up to the Dam Walk.
  c.fill_box(26, 8, 40, 8, kPixelBlack);
  for (int x = 27; x <= 39; x += 3) Line(c, x, 8, x, 12, kPixelMagenta);
  for (int y = 6; y >= 5; --y) Pixel(c, 33, y, kPixelWhite);
  Line(c, 33, 13, 33, 26, kPixelWhite);
  BigText(c, "WICKET", 16, 17, 1, kPixelWhite);
  // The house: three storeys of grey stone under a mossy roof.
  c.fill_box(18, 88, 92, 132, kPixelBlack);
  c.box(18, 88, 92, 132, kPixelWhite);
  Trapezoid(c, 78, 26, 84, 88, 16, 94, kPixelWhite);
  Dither(c, 16, 78, 94, 88, kPixelCyan, 2);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 5; ++col) {
      int x = 24 + col * 14, y = 93 + row * 12;
      bool lamp = row == 0 && col == 3;  // the one lit window above
      Window(c, x, y, lamp ? kPixelWhite : kPixelMagenta);
    }
  c.fill_box(52, 126, 58, 132, kPixelMagenta);  // the front door
  BigText(c, "MOSS HALL", 19, 65, 1, kPixelWhite);
  // Broken railings along the front, with a gap.
  for (int x = 18; x <= 100; x += 3)
    if (x < 70 || x > 78) Line(c, x, 134, x, 137, kPixelWhite);
}

// The west side of the street: Miss Olwena's lodgings at the top, Mrs Prask's
// porch behind its geraniums, and two neighbours' houses.
void WestSide(con::Console& c) {
  House(c, 110, 21, 146, 47, 143, 36);
  Window(c, 116, 26, kPixelBlack);
  Window(c, 128, 26, kPixelBlack);
  for (int x = 116; x <= 132; x += 4)
    c.fill_box(x, 31, x + 1, 33, kPixelCyan);  // jam-jars on the sill
  House(c, 110, 50, 146, 78, 143, 62);
  for (int y = 52; y <= 76; y += 3)
    Pixel(c, 139, y, kPixelMagenta), Pixel(c, 140, y + 1, kPixelWhite);
  Line(c, 137, 51, 137, 77, kPixelWhite);  // the porch rail
  Window(c, 116, 56, kPixelMagenta);
  House(c, 110, 81, 146, 101, 143, 89);
  House(c, 110, 104, 146, 124, 143, 112);
}

// The east side: the Wellgate pump with its trough, a neighbour, Tamsy's
// house (lamp in the kitchen, keys by the door) and two more neighbours.
void EastSide(con::Console& c) {
  BigText(c, "PUMP", 167, 9, 1, kPixelWhite);
  c.fill_box(181, 18, 183, 24, kPixelWhite);  // the pump
  Line(c, 184, 19, 190, 17, kPixelWhite);     // its handle
  c.box(168, 22, 197, 26, kPixelCyan);        // the trough
  House(c, 168, 29, 198, 45, 168, 36);
  House(c, 168, 48, 198, 72, 168, 58);
  Window(c, 180, 52, kPixelWhite);
  Window(c, 188, 62, kPixelMagenta);
  for (int i = 0; i < 3; ++i)
    Pixel(c, 172, 57 + 2 * i, kPixelWhite);  // the sluice keys by the door
  House(c, 168, 75, 198, 95, 168, 83);
  House(c, 168, 98, 198, 118, 168, 106);
}

// The roadway from the Dam Steps down to the oak, with its name.
void Roadway(con::Console& c) {
  Line(c, 148, 7, 148, 124, kPixelWhite);
  Line(c, 166, 7, 166, 124, kPixelWhite);
  Dither(c, 149, 7, 165, 124, kPixelMagenta, 7);
  const char* name = "WELLGATE";
  for (int i = 0; name[i] != '\0'; ++i)
    BigText(c, std::string(1, name[i]), 154, 18 + 11 * i, 1, kPixelWhite);
}

// The old oak at the corner of Moss Hall's wall: its crown, the plugged
// knot-hole, and its roots reaching across the foot of the street.
void OldOak(con::Console& c) {
  const int lobes[][3] = {
      {124, 142, 14}, {114, 136, 7}, {134, 136, 7}, {114, 149, 7}, {134, 149, 7}};
  for (const auto& l : lobes) FillEllipse(c, l[0], l[1], l[2] + 1, l[2], kPixelWhite);
  for (const auto& l : lobes) FillEllipse(c, l[0], l[1], l[2], l[2] - 1, kPixelCyan);
  Dither(c, 106, 128, 142, 156, kPixelBlack, 3);
  FillEllipse(c, 124, 142, 4, 4, kPixelMagenta);  // the trunk
  Pixel(c, 126, 140, kPixelWhite);                // the plugged knot-hole
  const int roots[][4] = {{128, 140, 150, 128}, {128, 142, 160, 134}, {127, 145, 146, 150},
                          {150, 128, 166, 126}, {160, 134, 170, 138}, {146, 150, 156, 156}};
  for (const auto& r : roots) Line(c, r[0], r[1], r[2], r[3], kPixelMagenta);
  BigText(c, "OAK", 112, 158, 1, kPixelWhite);
}

// From the foot of the street the lane runs down to the lock-up, the bell on
// its post and the Vell Bridge over to the Low End.
void LaneAndLockUp(con::Console& c) {
  Line(c, 170, 126, 186, 160, kPixelWhite);
  Line(c, 148, 126, 148, 128, kPixelWhite);
  c.fill_box(165, 166, 183, 184, kPixelBlack);
  c.box(165, 166, 183, 184, kPixelWhite);
  for (int x = 170; x <= 178; x += 2) Line(c, x, 171, x, 176, kPixelWhite);  // the barred window
  Line(c, 190, 158, 190, 184, kPixelWhite);                                  // the bell post
  c.box(186, 164, 194, 166, kPixelWhite);                                    // its railed platform
  FillEllipse(c, 190, 160, 3, 3, kPixelMagenta);                             // the Vellamore bell
  BigText(c, "LOCK-UP", 158, 189, 1, kPixelWhite);
}

// The River Vell down the right of the map, the wharf with the Patient Heron,
// and the bridge; the note panel stands over the upper river.
void RiverAndWharf(con::Console& c) {
  c.fill_box(206, 0, 319, 199, kPixelCyan);
  for (int y = 4; y < 200; y += 9)
    for (int x = 208 + (y % 18); x < 318; x += 18) Line(c, x, y, x + 4, y, kPixelWhite);
  Dither(c, 199, 0, 205, 199, kPixelMagenta, 3);  // back gardens and the towpath
  c.fill_box(206, 146, 216, 162, kPixelMagenta);  // the wharf
  for (int y = 148; y <= 160; y += 3) Line(c, 206, y, 216, y, kPixelBlack);
  Trapezoid(c, 150, 222, 280, 158, 226, 276, kPixelMagenta);  // the Patient Heron
  c.box(240, 146, 256, 150, kPixelWhite);
  c.fill_box(186, 170, 319, 176, kPixelBlack);  // the Vell Bridge
  Line(c, 186, 169, 319, 169, kPixelWhite);
  Line(c, 186, 177, 319, 177, kPixelWhite);
  BigText(c, "RIVER VELL", 234, 182, 1, kPixelWhite);
  BigText(c, "LOW END>", 254, 192, 1, kPixelBlack);
}

// The panel's frame stands just outside the rectangle the program clears, so
// it survives every note. Until the first note the panel names the street and
// says how to walk and read; the search is left for the map notes to reveal.
void NotePanel(con::Console& c) {
  c.fill_box(kPanelLeft - 4, kPanelTop - 4, kPanelRight + 4, kPanelBottom + 4, kPixelBlack);
  c.box(kPanelLeft - 2, kPanelTop - 2, kPanelRight + 2, kPanelBottom + 2, kPixelWhite);
  c.box(kPanelLeft - 4, kPanelTop - 4, kPanelRight + 4, kPanelBottom + 4, kPixelMagenta);
  GridText(c, 3, 30, "WELLGATE");
  GridText(c, 4, 31, "STREET");
  GridText(c, 5, 30, "Drennock");
  Line(c, 236, 47, 300, 47, kPixelMagenta);
  // North is at the top: a small arrow.
  Line(c, 266, 52, 266, 64, kPixelWhite);
  Line(c, 266, 52, 263, 57, kPixelWhite);
  Line(c, 266, 52, 269, 57, kPixelWhite);
  BigText(c, "N", 270, 56, 1, kPixelCyan);
  GridText(c, 10, 29, "Arrow keys:");
  GridText(c, 11, 29, "walk Tamsy");
  GridText(c, 12, 29, "along the");
  GridText(c, 13, 29, "street.");
  GridText(c, 15, 29, "<Enter>: a");
  GridText(c, 16, 29, "note on the");
  GridText(c, 17, 29, "place.");
}

// The school at the foot of the hill, past Moss Hall, with its tall stove pipe.
void BoardSchool(con::Console& c) {
  c.fill_box(14, 156, 98, 184, kPixelMagenta);
  Dither(c, 14, 156, 98, 184, kPixelBlack, 4);
  c.box(14, 156, 98, 184, kPixelWhite);
  Trapezoid(c, 148, 22, 90, 155, 12, 100, kPixelWhite);
  c.fill_box(80, 140, 83, 148, kPixelWhite);  // the stove pipe
  for (int col = 0; col < 5; ++col) Window(c, 20 + col * 15, 163, kPixelBlack);
  c.fill_box(52, 176, 60, 184, kPixelBlack);
  c.box(100, 167, 140, 184, kPixelWhite);  // the yard
  BigText(c, "BOARD SCHOOL", 14, 189, 1, kPixelWhite);
}

}  // namespace

void DrawStreet(con::Console& c) {
  RiverAndWharf(c);
  DamAndSteps(c);
  MossHall(c);
  WestSide(c);
  EastSide(c);
  Roadway(c);
  OldOak(c);
  LaneAndLockUp(c);
  BoardSchool(c);
  NotePanel(c);
}

}  // namespace art
