// The treasure search on the street map: a search at the figure's place,
// with its tones and stars, and the treasure picture when it is found.
#include <cstdlib>

#include "vlmr/maps.h"
#include "vlmr/shared.h"

namespace {

constexpr int kTolerance_px = 16;
constexpr int kSearchSteps = 5;
constexpr double kSearchTone_hz = 40;
constexpr double kSearchTone_ticks = 2;
constexpr int kStarPause = 50;
constexpr int kStarRow = 9;
constexpr const char* kTreasurePicture = "treasure.PIC";  // in the current folder

void ShowSearching() {
  PrintInPanel(5, 30, "Searching");
  PrintInPanel(6, 33, "for");
  PrintInPanel(7, 30, "Treasure");
  for (int i = 1; i <= kSearchSteps; ++i) {
    Con().sound(kSearchTone_hz, kSearchTone_ticks);  // whatever the games' sound switch says
    PrintInPanel(kStarRow, 2 * i + 28, "*");
    SpeedPause(kStarPause);
  }
}

bool AtTreasure() {
  return std::abs(SpriteX - TreasurePoint.x) <= kTolerance_px &&
         std::abs(SpriteY - TreasurePoint.y) <= kTolerance_px;
}

void ShowNothingFound() {
  PrintInPanel(10, 29, "Sorry, I");
  PrintInPanel(11, 29, "can't find");
  PrintInPanel(12, 29, "anything");
  PrintInPanel(13, 29, "valuable");
  PrintInPanel(14, 29, "here today.");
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
