// Plot swap: twelve plot events in twelve boxes, put back into story order by
// swapping two boxes at a time.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

inline constexpr int kBoxCount = 12;
// A level file may hold from 12 to this many items; other counts are refused.
inline constexpr int kMostPlotItems = 500;
// Columns of a box's text lines, and the lines a box has room for.
inline constexpr int kBoxTextWidth = 18;
inline constexpr int kBoxTextLines = 4;

extern int PlotItemCount;
extern std::vector<std::string> PlotItem;                   // 1..PlotItemCount, in story order
extern std::array<std::string, kBoxCount + 1> Arrangement;  // box A (1) to box L (12)
extern std::array<int, kBoxCount + 1> ChosenNumbers;
extern std::array<std::string, kBoxCount + 1> RightOrder;
extern int SwapCount;
extern int BestSwaps;
extern std::string FirstChoice;
extern std::string SecondChoice;
extern int PlacesRight;

// Sorts elements 1 to the last into ascending order (element 0 is not touched).
void SortAscending(std::span<int> list);

// Reads a level file (DataPath + name) into PlotItemCount and PlotItem.
// A count outside 12..kMostPlotItems is failure 9; a file shorter than its
// count is failure 62.
void LoadPlotItems(const std::string& fileName);

// Cuts an item into WrappedLines(1), (2), ... at 18 columns; returns the
// number of lines, at most the four a box shows (an empty item gives one).
int CutBoxText(const std::string& item);

// The best score after a solve in swaps: the first solve starts from 100.
int BestAfterSolve(int best, int swaps);
