// The street map's figure and its note panel, shared by the street map and
// the treasure search: the figure, its place, the treasure's place, and the
// procedures that place the figure and clear the panel.
#pragma once

#include <cstdint>
#include <vector>

#include "console/video.h"

// The figure steered over the street map: a sprite array of 143 words.
inline constexpr int kMapSpriteWords = 143;
extern std::vector<std::uint16_t> MapSprite;
// The figure's top-left corner in pixels; x 1..297, y 1..177. Every entry
// to the street map starts it at (kStartX, kStartY).
inline constexpr int kLastX = 297, kLastY = 177;
inline constexpr int kStartX = 55, kStartY = 55;
// The largest figure that stands whole at every place it can reach.
inline constexpr int kMostFigureWidth = con::kGraphicsWidth - kLastX;
inline constexpr int kMostFigureHeight = con::kGraphicsHeight - kLastY;
extern int SpriteX;
extern int SpriteY;

struct MapPoint {
  int x = 0;
  int y = 0;
};
// Where the treasure lies; every visit to the MAPS MENU puts it back here.
inline constexpr MapPoint kTreasurePlace{147, 119};
extern MapPoint TreasurePoint;

void PlaceMapSprite();          // places (or lifts) the figure at its place, exclusive-or
void MoveSpriteClearOfPanel();  // a figure right of x 195 moves 160 to the left
void ClearPanel();              // the note panel, filled with colour 0
