// The board of TAMSY'S JOURNEY: 48 numbered stepping stones snaking from the
// start at the bottom left, along the foot of the screen, up the right side
// and back and forth across the top to home at the top left. Tamsy stands on
// the start; the six dice wait in the roll panel, to be picked up by the game.
// The middle band (the roll panel, the die display, the sound label) is kept
// clear of the stones, so no token ever stands where the game draws.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "tools/art/art.h"
#include "tools/art/game_art.h"

namespace art {
namespace {

// Rows of stones: token corners from (x_first, y) to (x_last, y), evenly spaced.
struct StoneRow {
  int count, y, x_first, x_last;
};
constexpr StoneRow kRows[] = {
    {1, 165, 0, 0},      // the start
    {5, 165, 33, 121},   // the foot of the screen, left of the sound label
    {7, 131, 144, 281},  // under the roll panel
    {1, 97, 281, 281},   // up the right side
    {11, 68, 256, 30},   // back to the left, above the message box
    {12, 34, 30, 281},   // and right again
    {11, 0, 281, 0},     // along the top to home
};

// A stone is drawn inside the token's 39 by 35 rectangle: its outline here,
// its number at the top, and Tamsy below the number.
constexpr int kStoneLeft = 8, kStoneTop = 1, kStoneRight = 28, kStoneBottom = 32;
constexpr int kFigureLeft = 10, kFigureTop = 10;

// Tamsy as the token, 17 by 22: magenta hair and breeches, cyan jacket.
constexpr const char* kToken[] = {
    "......22222......", ".....2222222.....", ".....2333332.....", ".....2.3.3.2.....",
    ".....2333332.....", "......33333......", ".......333.......", "....111111111....",
    "...11111111111...", "..111.11111.111..", "..11..11111..11..", "..33..11111..33..",
    "......11111......", "......22222......", "......22.22......", "......22.22......",
    "......22.22......", "......22.22......", "......22.22......", "......33.33......",
    ".....333.333.....", "................."};

// Digits 3 wide and 5 high for the stone numbers.
constexpr const char* kDigits[10][5] = {
    {"333", "3.3", "3.3", "3.3", "333"}, {".3.", "33.", ".3.", ".3.", "333"},
    {"333", "..3", "333", "3..", "333"}, {"333", "..3", ".33", "..3", "333"},
    {"3.3", "3.3", "333", "..3", "..3"}, {"333", "3..", "333", "..3", "333"},
    {"333", "3..", "333", "3.3", "333"}, {"333", "..3", "..3", ".3.", ".3."},
    {"333", "3.3", "333", "3.3", "333"}, {"333", "3.3", "333", "..3", "333"}};

// The event squares as the game knows them, for the stones' colours and marks.
constexpr int kGood[] = {1, 6, 11, 17, 22, 36, 41, 46};
constexpr int kBad[] = {5, 9, 15, 19, 21, 24, 26, 33, 44};
constexpr int kQuestion[] = {4, 16, 32, 37, 45};

template <std::size_t N>
bool Among(const int (&squares)[N], int square) {
  for (int s : squares)
    if (s == square) return true;
  return false;
}

void Glyph(con::Console& c, const char* const* rows, int height, int x, int y, int colour) {
  for (int dy = 0; dy < height; ++dy)
    for (int dx = 0; rows[dy][dx] != '\0'; ++dx)
      if (rows[dy][dx] != '.') Pixel(c, x + dx, y + dy, colour < 0 ? rows[dy][dx] - '0' : colour);
}

void Number(con::Console& c, int number, int x, int y, int colour) {
  std::string digits = std::to_string(number);
  for (char d : digits) {
    Glyph(c, kDigits[d - '0'], 5, x, y, colour);
    x += 4;
  }
}

// The marks of the event stones, beside the number: + good, - bad, ? question.
void Mark(con::Console& c, int square, int x, int y) {
  if (Among(kGood, square)) {
    Line(c, x, y + 2, x + 4, y + 2, kPixelCyan);
    Line(c, x + 2, y, x + 2, y + 4, kPixelCyan);
  } else if (Among(kBad, square)) {
    Line(c, x, y + 2, x + 4, y + 2, kPixelMagenta);
  } else if (Among(kQuestion, square)) {
    const char* question[] = {"333", "..3", ".33", "...", ".3."};
    Glyph(c, question, 5, x + 1, y, kPixelWhite);
  }
}

int StoneColour(int square) {
  if (Among(kGood, square)) return kPixelCyan;
  if (Among(kBad, square)) return kPixelMagenta;
  return kPixelWhite;
}

void Stone(con::Console& c, int square, BoardPoint at) {
  int left = at.x + kStoneLeft, top = at.y + kStoneTop;
  int right = at.x + kStoneRight, bottom = at.y + kStoneBottom;
  c.fill_box(left, top, right, bottom, kPixelBlack);
  c.box(left, top, right, bottom, StoneColour(square));
  // rounded corners
  for (auto [x, y] : {std::pair{left, top}, {right, top}, {left, bottom}, {right, bottom}})
    Pixel(c, x, y, kPixelBlack);
  if (square == 47) {
    c.box(left + 2, top + 2, right - 2, bottom - 2, kPixelCyan);
    Number(c, square, left + 4, top + 4, kPixelWhite);
    return;
  }
  Number(c, square, left + 3, top + 3, kPixelWhite);
  Mark(c, square, right - 6, top + 3);
}

// Dotted steps between the middles of consecutive stones.
void Footpath(con::Console& c, const std::array<BoardPoint, 48>& squares) {
  for (int i = 0; i + 1 < 48; ++i) {
    int x0 = squares[i].x + 18, y0 = squares[i].y + 17;
    int x1 = squares[i + 1].x + 18, y1 = squares[i + 1].y + 17;
    int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0)) / 3;
    for (int s = 0; s <= steps; ++s) {
      int x = x0 + (x1 - x0) * s / std::max(steps, 1);
      int y = y0 + (y1 - y0) * s / std::max(steps, 1);
      Pixel(c, x, y, kPixelMagenta);
    }
  }
}

// A white die 15 by 15 with black pips, at the top left of its face rectangle.
void Die(con::Console& c, int x, int y, int face) {
  c.fill_box(x, y, x + 14, y + 14, kPixelWhite);
  for (auto [px, py] : {std::pair{x, y}, {x + 14, y}, {x, y + 14}, {x + 14, y + 14}})
    Pixel(c, px, py, kPixelBlack);
  auto pip = [&](int col, int row) {
    c.fill_box(x + 2 + 4 * col, y + 2 + 4 * row, x + 4 + 4 * col, y + 4 + 4 * row, kPixelBlack);
  };
  if (face % 2 == 1) pip(1, 1);
  if (face >= 2) {
    pip(0, 0);
    pip(2, 2);
  }
  if (face >= 4) {
    pip(2, 0);
    pip(0, 2);
  }
  if (face == 6) {
    pip(0, 1);
    pip(2, 1);
  }
}

// The faces' rectangles (y 105 to 130), from face 1 on the left to face 6.
constexpr int kFaceLeft[] = {76, 91, 114, 134, 156, 180};
constexpr int kDieTopOffset = 5;

void Dice(con::Console& c) {
  for (int face = 1; face <= 6; ++face) Die(c, kFaceLeft[face - 1], 105 + kDieTopOffset, face);
}

// The cup round the die display (7, 62) to (28, 87), where the rolled face shows.
void DieCup(con::Console& c) {
  c.box(5, 60, 30, 89, kPixelMagenta);
  c.box(4, 59, 31, 90, kPixelCyan);
  GridText(c, 13, 1, "DIE");
}

// A little oak by the start, with a quillfinch on a branch.
void Oak(con::Console& c) {
  Trapezoid(c, 122, 52, 57, 160, 49, 60, kPixelMagenta);
  Line(c, 49, 160, 44, 163, kPixelMagenta);
  Line(c, 60, 160, 66, 163, kPixelMagenta);
  Line(c, 55, 130, 66, 121, kPixelMagenta);
  for (auto [cx, cy, rx, ry] : {std::array{46, 114, 10, 8}, {62, 112, 10, 9}, {54, 107, 12, 6}})
    FillEllipse(c, cx, cy, rx, ry, kPixelCyan);
  for (int y = 101; y <= 122; ++y)
    for (int x = 36; x <= 72; ++x)
      if ((x * 7 + y * 13) % 11 == 0) Pixel(c, x, y, kPixelBlack);
  // a quillfinch on the branch
  Pixel(c, 66, 119, kPixelWhite);
  Pixel(c, 67, 119, kPixelWhite);
  Pixel(c, 68, 118, kPixelWhite);
  Pixel(c, 65, 120, kPixelMagenta);
}

}  // namespace

std::array<BoardPoint, 48> BoardSquares() {
  std::array<BoardPoint, 48> squares{};
  int square = 0;
  for (const StoneRow& row : kRows) {
    for (int i = 0; i < row.count; ++i) {
      double t = row.count == 1 ? 0 : static_cast<double>(i) / (row.count - 1);
      int x = static_cast<int>(std::lround(row.x_first + t * (row.x_last - row.x_first)));
      squares[square++] = {x, row.y};
    }
  }
  return squares;
}

void DrawBoard(con::Console& c) {
  std::array<BoardPoint, 48> squares = BoardSquares();
  Footpath(c, squares);
  Oak(c);
  for (int square = 0; square < 48; ++square) Stone(c, square, squares[square]);
  // The start square is the token's own rectangle: Tamsy alone on black,
  // with the start's frame drawn just outside it.
  c.fill_box(0, 165, 38, 199, kPixelBlack);
  Line(c, 0, 164, 39, 164, kPixelCyan);
  Line(c, 39, 164, 39, 199, kPixelCyan);
  Glyph(c, kToken, 22, kFigureLeft, 165 + kFigureTop, -1);
  GridText(c, 20, 1, "START");
  GridText(c, 6, 1, "HOME");
  Dice(c);
  DieCup(c);
  GridText(c, 24, 22, "TAMSY'S JOURNEY");
}

}  // namespace art
