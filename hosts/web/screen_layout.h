// Where things stand on the visible screen, as a student reads it: the
// menu engine's fixed layout (its title, items and highlighted item) and the
// letters a screen asks for among choices shown on it. Pure functions over
// the screen, so taps and announcements need nothing from the program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/video.h"

namespace con {

// The visible screen's characters, a row of code page 437 bytes for each of
// the 25 rows (the graphics screen as its 40-column text grid).
struct ScreenGrid {
  int columns = 80;
  std::vector<std::string> rows;
};
ScreenGrid GridOf(const Video& video);
// Code page 437's box and block characters, which frames are drawn with.
inline bool IsFrameCode(std::uint8_t code) { return code >= 0xB0 && code <= 0xDF; }
// The number of columns of that grid.
int GridColumns(const Video& video);

// An area of the screen in cell units from its top left corner: x from 0 to
// the number of columns, y from 0 to 25; left and top inside, right and
// bottom outside.
struct CellArea {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool contains(double x, double y) const {
    return x >= left && x < right && y >= top && y < bottom;
  }
};

// A menu of the menu engine: its title, its items in screen order and the
// one the bar is on (0-based).
struct MenuOnScreen {
  std::string title;
  std::vector<std::string> items;
  int highlighted = 0;
};
// The 1-based screen row of a menu item (0-based index).
inline int MenuItemRow(int index) { return 2 * index + 5; }
std::optional<MenuOnScreen> FindMenu(const Video& video);

// A letter the screen asks for, shown at the choice that types it.
struct LetterChoice {
  char letter = 0;    // the capital letter shown
  std::string words;  // the choice as shown ("A. Tov", "Y")
  CellArea area;      // where a tap chooses it
};
// The choices of the prompts the guide's screens show: "(Y/N)" and "(T/F)",
// the quotation quiz's A to D, plot swap's boxes A to L while it asks for a
// selection, "<D>" and "Press H for Help".
std::vector<LetterChoice> FindLetterChoices(const ScreenGrid& grid);

}  // namespace con
