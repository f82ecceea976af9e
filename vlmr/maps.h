// The street map: its region notes and regions, and the map itself.
#pragma once

#include <array>
#include <string>

// Slots 1..15 of the region notes (slot 0 unused); slots the file does not
// fill keep what they held.
inline constexpr int kRegionNoteSlots = 15;
extern std::array<std::string, kRegionNoteSlots + 1> RegionNotes;

// The region of the street map (1..14) for a figure at (x, y).
int RegionAt(int x, int y);

// Where the student goes when the street map ends.
enum class MapExit { kMapsMenu, kMainMenu };
MapExit StreetMap();
void ShowRegionNote();
