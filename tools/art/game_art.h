// The pictures and the sprite of the two graphics games: the board of
// TAMSY'S JOURNEY and its win picture, the Danger word screen and the
// narrator's dance pose.
#pragma once

#include <array>

#include "console/console.h"

namespace art {

// Where the token's top-left corner stands on each of the 48 squares; the
// board data file lists the same points.
struct BoardPoint {
  int x;
  int y;
};
std::array<BoardPoint, 48> BoardSquares();

void DrawBoard(con::Console& c);
void DrawBoardWin(con::Console& c);
void DrawHangman(con::Console& c);

// The narrator dancing, 45 by 47 pixels drawn at (0, 0); the sprite file
// holds 575 words.
inline constexpr int kDanceWidth = 45, kDanceHeight = 47, kDanceWords = 575;
void DrawDancePose(con::Console& c);

}  // namespace art
