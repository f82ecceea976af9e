// Tamsy as she is steered over the street map: a girl of six in breeches
// (she hates frocks) with her notebook, 23 by 23 pixels. The figure is placed
// by exclusive-or, so white (3) turns every colour of the map to another one
// and her outline always shows; her jacket is magenta (2).
#include "tools/art/art.h"

namespace art {
namespace {

constexpr const char* kTamsy[kTamsySize] = {
    ".......................", ".........33333.........", "........3111113........",
    ".......311111113.......", "......31133333113......", "......31.3...3.13......",
    "......31.......13......", ".......3...3...3.......", "........3.....3........",
    ".........33333.........", ".......332222233.......", "......32222222223......",
    ".....3223222223223.....", ".....3223222223223.....", ".....32.3222223.233....",
    "......3.3222223.3333...", "........3333333........", "........31.3.13........",
    "........31.3.13........", "........31.3.13........", "........31.3.13........",
    ".......333.3.333.......", "......................."};

}  // namespace

void DrawTamsy(con::Console& c) {
  for (int y = 0; y < kTamsySize; ++y)
    for (int x = 0; x < kTamsySize; ++x)
      if (kTamsy[y][x] != '.') Pixel(c, x, y, kTamsy[y][x] - '0');
}

}  // namespace art
