// The street map's figure and its note panel.
#include "vlmr/street_figure.h"

#include "console/colours.h"
#include "vlmr/shared.h"

std::vector<std::uint16_t> MapSprite;
int SpriteX = kStartX;
int SpriteY = kStartY;
MapPoint TreasurePoint = kTreasurePlace;

namespace {

constexpr int kPanelLeft = 222, kPanelTop = 9, kPanelRight = 311, kPanelBottom = 138;
constexpr int kClearOfPanelX = 195, kClearOfPanelShift = 160;

}  // namespace

// Exclusive-or drawing undoes itself: a second call at the same SpriteX and SpriteY restores the
// pixels beneath.
void PlaceMapSprite() { Con().put_sprite(SpriteX, SpriteY, MapSprite, con::PutMode::kXor); }

void MoveSpriteClearOfPanel() {
  if (SpriteX <= kClearOfPanelX) return;
  // The figure must already be drawn: this call lifts it while SpriteX still holds the old place.
  // From 200 it lands at 40.
  PlaceMapSprite();
  SpriteX -= kClearOfPanelShift;
  PlaceMapSprite();
}

void ClearPanel() {
  Con().fill_box(kPanelLeft, kPanelTop, kPanelRight, kPanelBottom, con::kPixelBlack);
}
