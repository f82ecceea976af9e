// Plot swap: twelve plot events in twelve boxes, put back into story order by
// swapping two boxes at a time.
#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

inline constexpr int kBoxCount = 12;
// A level file may hold from 12 to this many items; other counts are refused.
inline constexpr int kMostPlotItems = 500;
// Columns of a box's text lines, and the lines a box has room for.
inline constexpr int kBoxTextWidth = 18;
inline constexpr int kBoxTextLines = 4;

// Box A (1) to box L (12); element 0 is not used.
using PlotBoxes = std::array<std::string, kBoxCount + 1>;

// Sorts elements 1 to the last into ascending order (element 0 is not touched).
void SortAscending(std::span<int> list);

// Reads a level file (DataPath + name): its PlotItemCount items in story
// order, in elements 1 to PlotItemCount (element 0 is empty). A count outside
// 12..kMostPlotItems is failure 9; a file shorter than its count is failure 62.
std::vector<std::string> LoadPlotItems(const std::string& fileName);

// A puzzle dealt from a level: twelve different items in boxes A to L in the
// order drawn, and the same twelve in story order.
struct PlotDeal {
  PlotBoxes Arrangement;
  PlotBoxes RightOrder;
};
// Each item is drawn by a number in [0, 1) from draw; an item drawn already
// is drawn again with the next number.
PlotDeal DealPlotItems(const std::vector<std::string>& items, const std::function<double()>& draw);

// Cuts an item into WrappedLines(1), (2), ... at 18 columns; returns the
// number of lines, at most the four a box shows (an empty item gives one).
int CutBoxText(const std::string& item);

// The best score after a solve in swaps: the first solve starts from 100.
int BestAfterSolve(int best, int swaps);
