// The rules of the Danger word game that do not touch the screen: which
// words and definitions fit the screens, and where the two figures stand.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kLongestDangerWord = 18;  // row 21 of the 40-column screen
inline constexpr int kDefinitionColumn = 15;
inline constexpr int kDefinitionWidth = 52;
inline constexpr int kDefinitionRows = 6;  // rows 9 to 14, inside the frame

// A word of 1 to 18 capital letters A to Z.
bool DangerWordFits(const std::string& word);
// A definition that the definition screen's ShowWrapped prints whole within
// six lines of 52 characters.
bool DangerDefinitionFits(const std::string& definition);

int DistinctLetters(const std::string& word);

struct FigurePoint {
  int x;
  int y;
  bool operator==(const FigurePoint&) const = default;
};

// The rescue figure's top-left corner after a number of right letters, for a
// word of `distinct` different letters; 0 steps is its place in the picture.
FigurePoint RescuePoint(int steps, int distinct);
// The danger figure's top-left corner after a number of wrong letters.
FigurePoint DangerPoint(int wrong);
inline constexpr FigurePoint kRescueGoal = {125, 110};
inline constexpr FigurePoint kDangerFallen = {40, 85};
inline constexpr FigurePoint kNarratorCorner = {85, 106};

// Moves a figure one step: exclusive-or clears its rectangle (the screen
// there holds exactly the figure), the flood fill paints the cleared
// rectangle back to the field colour 1, and the figure is drawn at its new
// corner. The picture keeps the field around the figures' paths, so the fill
// stays inside the cleared rectangle.
void MoveFigure(const std::vector<std::uint16_t>& figure, FigurePoint from, FigurePoint to);
