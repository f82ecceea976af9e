// The regional map of Sulvane, north at the top: the Harle Hills where the
// Vell rises, Drennock Water with drowned Vellamore under its northern arm,
// the dam and the town of Drennock, the Downs, Ebbing Cross, Lindle Wood, the
// railway to Carrowgate, and the river's way south to Saltry and the sea.
#include "tools/art/art.h"

namespace art {
namespace {

struct Point {
  int x, y;
};

void Polyline(con::Console& c, const Point* points, int count, int colour) {
  for (int i = 1; i < count; ++i)
    Line(c, points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, colour);
}

// A broad river: the same course drawn three times, one pixel apart.
void River(con::Console& c, const Point* points, int count) {
  for (int d = 0; d < 2; ++d) {
    Point shifted[12];
    for (int i = 0; i < count; ++i) shifted[i] = {points[i].x + d, points[i].y};
    Polyline(c, shifted, count, kPixelCyan);
  }
}

void Hill(con::Console& c, int x, int y, int size) {
  Line(c, x - size, y, x, y - size, kPixelWhite);
  Line(c, x, y - size, x + size, y, kPixelWhite);
}

void Tree(con::Console& c, int x, int y) {
  FillEllipse(c, x, y, 3, 3, kPixelCyan);
  Pixel(c, x, y + 4, kPixelMagenta);
}

void Town(con::Console& c, int x, int y, int size) {
  c.fill_box(x, y, x + size, y + size, kPixelWhite);
  c.box(x - 1, y - 1, x + size + 1, y + size + 1, kPixelMagenta);
}

void HarleHills(con::Console& c) {
  const int hills[][3] = {{18, 48, 8}, {34, 42, 10}, {52, 50, 7},
                          {26, 60, 6}, {68, 44, 6},  {44, 62, 5}};
  for (const auto& h : hills) Hill(c, h[0], h[1], h[2]);
  BigText(c, "HARLE HILLS", 8, 20, 1, kPixelWhite);
}

// Drennock Water: the main body behind the dam and the northern arm over
// Vellamore, whose church tower is marked where it lies drowned.
void DrennockWater(con::Console& c) {
  const Point upper[] = {{48, 64}, {62, 70}, {76, 70}, {94, 76}};
  River(c, upper, 4);
  FillEllipse(c, 104, 76, 9, 12, kPixelCyan);
  FillEllipse(c, 122, 90, 22, 8, kPixelCyan);
  Line(c, 140, 99, 148, 91, kPixelWhite);  // the dam
  Line(c, 141, 100, 149, 92, kPixelWhite);
  // Vellamore under the Water: the tower as a dotted outline.
  Dither(c, 102, 70, 106, 77, kPixelBlack, 2);
  Pixel(c, 104, 68, kPixelWhite);
  BigText(c, "VELLAMORE", 14, 84, 1, kPixelWhite);
  Line(c, 86, 83, 100, 75, kPixelMagenta);
  BigText(c, "DRENNOCK WATER", 14, 104, 1, kPixelCyan);
}

void DrennockAndDowns(con::Console& c) {
  Town(c, 150, 104, 6);
  Town(c, 159, 106, 3);  // the Low End over the bridge
  BigText(c, "DRENNOCK", 164, 94, 1, kPixelWhite);
  const int downs[][3] = {
      {236, 112, 7}, {254, 108, 9}, {274, 114, 7}, {292, 110, 8}, {264, 122, 5}};
  for (const auto& d : downs) Hill(c, d[0], d[1], d[2]);
  BigText(c, "DRENNOCK DOWNS", 200, 80, 1, kPixelWhite);
}

void ValleyAndRailway(con::Console& c) {
  const Point lower[] = {{148, 100}, {154, 112}, {170, 124}, {196, 136},
                         {206, 146}, {200, 160}, {186, 172}, {174, 184}};
  River(c, lower, 8);
  BigText(c, "RIVER VELL", 216, 154, 1, kPixelCyan);
  // The branch line from Carrowgate up the valley to Drennock Halt.
  const Point railway[] = {{214, 140}, {190, 126}, {168, 114}, {160, 112}};
  Polyline(c, railway, 4, kPixelMagenta);
  for (int i = 1; i < 4; ++i) {
    int mx = (railway[i - 1].x + railway[i].x) / 2, my = (railway[i - 1].y + railway[i].y) / 2;
    Line(c, mx - 1, my - 2, mx + 1, my + 2, kPixelMagenta);
  }
  BigText(c, "RAILWAY", 186, 114, 1, kPixelMagenta);  // above the line, clear of the river
  Town(c, 208, 136, 8);
  BigText(c, "CARROWGATE", 222, 136, 1, kPixelWhite);
}

void NorthAndWest(con::Console& c) {
  Town(c, 154, 58, 3);
  BigText(c, "EBBING CROSS", 162, 56, 1, kPixelWhite);
  const int trees[][2] = {{96, 142},  {106, 146}, {116, 142}, {101, 152},
                          {111, 154}, {121, 150}, {91, 152}};
  for (const auto& t : trees) Tree(c, t[0], t[1]);
  BigText(c, "LINDLE WOOD", 36, 160, 1, kPixelCyan);
}

// The coast along the bottom: Saltry where the Vell meets the sea, in the
// Thrale Marshes.
void CoastAndSaltry(con::Console& c) {
  for (int x = 0; x < 320; ++x) {
    int shore = 188 + ((x / 20) % 2 == 0 ? (x % 20) / 7 : 2 - (x % 20) / 7);
    c.fill_box(x, shore, x, 198, kPixelCyan);
  }
  for (int y = 192; y < 198; y += 3)
    for (int x = (y * 7) % 16; x < 318; x += 16) Line(c, x, y, x + 3, y, kPixelWhite);
  Dither(c, 124, 178, 236, 187, kPixelCyan, 6);
  Town(c, 170, 181, 5);
  BigText(c, "SALTRY", 118, 168, 1, kPixelWhite);
  BigText(c, "THRALE MARSHES", 196, 168, 1, kPixelWhite);
}

void TitleAndCompass(con::Console& c) {
  BigText(c, "SULVANE", 160, 6, 2, kPixelMagenta);
  BigText(c, "SULVANE", 159, 5, 2, kPixelWhite);
  Line(c, 300, 28, 300, 46, kPixelWhite);
  Line(c, 300, 28, 296, 34, kPixelWhite);
  Line(c, 300, 28, 304, 34, kPixelWhite);
  BigText(c, "N", 297, 48, 1, kPixelWhite);
  c.box(0, 0, 319, 199, kPixelWhite);
}

}  // namespace

void DrawSulvane(con::Console& c) {
  CoastAndSaltry(c);
  HarleHills(c);
  DrennockWater(c);
  ValleyAndRailway(c);
  DrennockAndDowns(c);
  NorthAndWest(c);
  TitleAndCompass(c);
}

}  // namespace art
