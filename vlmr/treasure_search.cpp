// The treasure search on the street map: a search at the figure's place,
// with its tones and stars, and the treasure picture when it is found.
#include <cstdlib>

#include "vlmr/shared.h"
#include "vlmr/street_figure.h"

namespace {

constexpr int kTolerance_px = 16;
constexpr int kSearchSteps = 5;
constexpr double kSearchTone_hz = 40;
constexpr double kSearchTone_ticks = 2;
constexpr int kStarPause = 50;
constexpr int kStarRow = 9;
constexpr const char* kTreasurePicture = "treasure.PIC";  // in the current folder

void ShowSearching() {
  PrintAt(5, 30, "Searching");
  PrintAt(6, 33, "for");
  PrintAt(7, 30, "Treasure");
  for (int i = 1; i <= kSearchSteps; ++i) {
    Con().sound(kSearchTone_hz, kSearchTone_ticks);  // whatever the games' sound switch says
    PrintAt(kStarRow, 2 * i + 28, "*");
    SpeedPause(kStarPause);
  }
}

bool AtTreasure() {
  return std::abs(SpriteX - TreasurePoint.x) <= kTolerance_px &&
         std::abs(SpriteY - TreasurePoint.y) <= kTolerance_px;
}

void ShowNothingFound() {
  PrintAt(10, 29, "Sorry, I");
  PrintAt(11, 29, "can't find");
  PrintAt(12, 29, "anything");
  PrintAt(13, 29, "valuable");
  PrintAt(14, 29, "here today.");
}

}  // namespace

bool TreasureSearch() {
  MoveSpriteClearOfPanel();
  ClearPanel();
  ShowSearching();
  if (!AtTreasure()) {
    ShowNothingFound();
    return false;
  }
  Con().load_picture(kTreasurePicture);
  WaitKey();
  return true;
}
