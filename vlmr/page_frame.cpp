// The notes viewer's page frame: the text area of its picture.
#include "console/colours.h"
#include "console/glyphs.h"
#include "vlmr/shared.h"

void DrawPageFrame() {
  auto& c = Con();
  UseTextColours();
  // Sixty-four blanks from column 9 end at column 72, just inside the borders at 8 and 73.
  for (int row = 6; row <= 20; ++row) PrintAt(row, 9, std::string(64, ' '));
  c.color(con::kBrightWhite, Colour(Settings.TextBackground));
  for (int row : {5, 21}) {
    PrintCharAt(row, 8, con::glyph::kTeeLeft);
    PrintCharAt(row, 73, con::glyph::kTeeRight);
    PrintAt(row, 9, std::string(64, con::glyph::kSingleHorizontal));
  }
  // These marks overwrite cells of the rules just drawn, so this loop has to come after them; 19
  // to 59 leaves ten columns between marks.
  for (int col : {19, 29, 39, 49, 59}) {
    PrintCharAt(5, col, con::glyph::kYen);
    PrintCharAt(21, col, con::glyph::kPhi);
  }
  for (int row = 6; row <= 20; ++row) {
    PrintCharAt(row, 8, con::glyph::kVertical);
    PrintCharAt(row, 73, con::glyph::kVertical);
  }
}
