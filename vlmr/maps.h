// The street map's shared state (the figure, its place, the region notes,
// the treasure's place) and the procedures of the maps and the search.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The figure steered over the street map: a sprite array of 143 words.
inline constexpr int kMapSpriteWords = 143;
extern std::vector<std::uint16_t> MapSprite;
// The figure's top-left corner in pixels; x 1..297, y 1..177.
extern int SpriteX;
extern int SpriteY;

// Slots 1..15 of the region notes (slot 0 unused); slots the file does not
// fill keep what they held.
inline constexpr int kRegionNoteSlots = 15;
extern std::array<std::string, kRegionNoteSlots + 1> RegionNotes;

struct MapPoint {
  int x = 0;
  int y = 0;
};
extern MapPoint TreasurePoint;

// The region of the street map (1..14) for a figure at (x, y).
int RegionAt(int x, int y);

// Where the student goes when the street map ends.
enum class MapExit { kMapsMenu, kMainMenu };
MapExit StreetMap();
void ShowRegionNote();
// Searches at the figure's place; true when the treasure was found.
bool TreasureSearch();

// Shared by the note and the search.
void PlaceMapSprite();          // places (or lifts) the figure at its place, exclusive-or
void MoveSpriteClearOfPanel();  // a figure right of x 195 moves 160 to the left
void ClearPanel();              // the note panel, filled with colour 0
void PrintInPanel(int row, int col, const std::string& text);
