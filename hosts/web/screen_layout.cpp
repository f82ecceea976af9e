#include "hosts/web/screen_layout.h"

#include <algorithm>

#include "console/colours.h"
#include "console/cp437.h"
#include "console/glyphs.h"
#include "console/screen_text.h"

namespace con {
namespace {

constexpr int kGraphicsColumns = 40;
// A cell's colours (background high, foreground low): the items white on
// black, the bar black on white.
constexpr std::uint8_t kItemColours = kBlack << 4 | kWhite;
constexpr std::uint8_t kHighlightedColours = kWhite << 4 | kBlack;
constexpr int kItemColumn = 27;
constexpr int kLastItemRow = 21;

char CharAt(const Video& video, int row, int col) {
  return static_cast<char>(
      video.ram[video.cell_offset(video.visible_page & (kTextPages - 1), row, col)]);
}
std::uint8_t ColoursAt(const Video& video, int row, int col) {
  return video.ram[video.cell_offset(video.visible_page & (kTextPages - 1), row, col) + 1];
}

std::string RightTrimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string Trimmed(const std::string& text) {
  std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : RightTrimmed(text.substr(first));
}

// Columns first to last (1-based) of a text row.
std::string TextCells(const Video& video, int row, int first, int last) {
  std::string cells;
  for (int col = first; col <= last; ++col) cells += CharAt(video, row, col);
  return cells;
}

bool IsCapital(char ch) { return ch >= 'A' && ch <= 'Z'; }
bool IsFrameCharacter(char ch) { return IsFrameCode(static_cast<std::uint8_t>(ch)); }

// Where the words that start at column `start` of a row end: before two
// blanks, a frame character or the row's end.
int PhraseEnd(const std::string& row, int start) {
  int end = start;
  while (end < static_cast<int>(row.size()) && !IsFrameCharacter(row[end]) &&
         !(row[end] == ' ' && (end + 1 >= static_cast<int>(row.size()) || row[end + 1] == ' ')))
    ++end;
  return end;
}

CellArea Clipped(CellArea area, const ScreenGrid& grid) {
  area.left = std::max(area.left, 0.0);
  area.top = std::max(area.top, 0.0);
  area.right = std::min(area.right, static_cast<double>(grid.columns));
  area.bottom = std::min(area.bottom, static_cast<double>(kTextRows));
  return area;
}

// The band of a row of text and half the row on either side.
CellArea RowBand(int row, double left, double right) { return {left, row - 0.5, right, row + 1.5}; }

// "(Y/N)", "(T/F)": each letter's half of the brackets and a little beside.
void FindLetterPairs(const ScreenGrid& grid, std::vector<LetterChoice>& choices) {
  for (int r = 0; r < kTextRows; ++r) {
    const std::string& row = grid.rows[r];
    for (std::size_t c = 0; c + 4 < row.size(); ++c) {
      if (row[c] != '(' || !IsCapital(row[c + 1]) || row[c + 2] != '/' || !IsCapital(row[c + 3]) ||
          row[c + 4] != ')')
        continue;
      double middle = c + 2.5;
      choices.push_back({row[c + 1], std::string(1, row[c + 1]),
                         Clipped({c - 3.0, r - 1.0, middle, r + 2.0}, grid)});
      choices.push_back({row[c + 3], std::string(1, row[c + 3]),
                         Clipped({middle, r - 1.0, c + 8.0, r + 2.0}, grid)});
    }
  }
}

bool ShowsText(const ScreenGrid& grid, const std::string& text) {
  return std::any_of(grid.rows.begin(), grid.rows.end(),
                     [&](const std::string& row) { return row.find(text) != std::string::npos; });
}

// The quotation quiz's answer lines "A. Tov" to "D. ...", while it asks for
// one: at the first try and after "Try again.".
void FindAnswerLines(const ScreenGrid& grid, std::vector<LetterChoice>& choices) {
  if (!ShowsText(grid, "A, B, C, or D") && !ShowsText(grid, "Try again.")) return;
  for (int r = 0; r < kTextRows; ++r) {
    const std::string& row = grid.rows[r];
    std::size_t start = row.find_first_not_of(' ');
    if (start == std::string::npos || start + 3 > row.size() || row[start] < 'A' ||
        row[start] > 'D' || row.compare(start + 1, 2, ". ") != 0)
      continue;
    int end = std::max(PhraseEnd(row, static_cast<int>(start)), static_cast<int>(start) + 24);
    choices.push_back({row[start], Trimmed(row.substr(start, end - start)),
                       Clipped(RowBand(r, start - 2.0, end + 2.0), grid)});
  }
}

// Plot swap's twelve boxes, lettered A to L, four a row, while it asks for a box.
void FindPlotBoxes(const ScreenGrid& grid, std::vector<LetterChoice>& choices) {
  if (grid.columns != 80 || !ShowsText(grid, "Selection (A-L)?")) return;
  for (int n = 0; n < 12; ++n) {
    int box_row = n / 4, box_col = n % 4;
    char letter = static_cast<char>('A' + n);
    const std::string& label_row = grid.rows[7 * box_row + 1];
    if (label_row.compare(20 * box_col + 4, 3, std::string{' ', letter, ' '}) != 0) return;
  }
  for (int n = 0; n < 12; ++n) {
    double left = 20.0 * (n % 4), top = 7.0 * (n / 4);
    char letter = static_cast<char>('A' + n);
    choices.push_back({letter, std::string(1, letter), {left, top, left + 20, top + 7}});
  }
}

// "Press H for Help", "<D> FOR DEFINITION": the letter's whole phrase.
void FindNamedLetters(const ScreenGrid& grid, std::vector<LetterChoice>& choices) {
  for (int r = 0; r < kTextRows; ++r) {
    const std::string& row = grid.rows[r];
    for (std::size_t c = 0; c + 3 <= row.size(); ++c) {
      char letter = 0;
      if (row[c] == '<' && IsCapital(row[c + 1]) && c + 2 < row.size() && row[c + 2] == '>')
        letter = row[c + 1];
      else if (row.compare(c, 6, "Press ") == 0 && c + 10 <= row.size() && IsCapital(row[c + 6]) &&
               (row.compare(c + 7, 4, " for") == 0 || row.compare(c + 7, 4, " FOR") == 0))
        letter = row[c + 6];
      if (!letter) continue;
      int end = PhraseEnd(row, static_cast<int>(c));
      choices.push_back(
          {letter, Trimmed(row.substr(c, end - c)), Clipped(RowBand(r, c - 1.0, end + 1.0), grid)});
      c = end;
    }
  }
}

}  // namespace

int GridColumns(const Video& video) {
  return video.mode == ScreenMode::kGraphics ? kGraphicsColumns : video.columns;
}

ScreenGrid GridOf(const Video& video) {
  ScreenGrid grid;
  if (video.mode == ScreenMode::kText) {
    grid.columns = video.columns;
    for (int row = 1; row <= kTextRows; ++row)
      grid.rows.push_back(TextCells(video, row, 1, video.columns));
    return grid;
  }
  grid.columns = kGraphicsColumns;
  for (const std::string& line : ScreenText(video)) {
    std::string cells = Utf8ToCp437(line).value_or("");
    cells.resize(kGraphicsColumns, ' ');
    grid.rows.push_back(std::move(cells));
  }
  return grid;
}

// The menu engine's screen: the frame's corners and joints, the footer, the
// title bar, and items at column 27 of every other row from row 5, all in
// the items' colours but the one under the bar.
std::optional<MenuOnScreen> FindMenu(const Video& video) {
  if (video.mode != ScreenMode::kText || video.columns != 80) return std::nullopt;
  if (CharAt(video, 1, 1) != glyph::kTopLeft || CharAt(video, 1, 80) != glyph::kTopRight ||
      CharAt(video, 3, 1) != glyph::kTeeLeft || CharAt(video, 22, 1) != glyph::kTeeLeft ||
      CharAt(video, 24, 1) != glyph::kBottomLeft ||
      TextCells(video, 23, 2, 79).find("USE ARROW KEYS AND <ENTER> TO SELECT") == std::string::npos)
    return std::nullopt;
  MenuOnScreen menu;
  menu.title = Cp437ToUtf8(Trimmed(TextCells(video, 2, 2, 79)));
  int highlighted = -1;
  for (int i = 0; MenuItemRow(i) <= kLastItemRow; ++i) {
    int row = MenuItemRow(i);
    std::string item = RightTrimmed(TextCells(video, row, kItemColumn, 79));
    if (item.empty()) break;
    std::uint8_t colours = ColoursAt(video, row, kItemColumn);
    if (colours == kHighlightedColours) {
      if (highlighted >= 0) return std::nullopt;
      highlighted = i;
    } else if (colours != kItemColours) {
      return std::nullopt;  // something over the menu, such as its help page
    }
    menu.items.push_back(Cp437ToUtf8(item));
  }
  if (menu.title.empty() || menu.items.size() < 2 || highlighted < 0) return std::nullopt;
  menu.highlighted = highlighted;
  return menu;
}

std::vector<LetterChoice> FindLetterChoices(const ScreenGrid& grid) {
  std::vector<LetterChoice> choices;
  FindLetterPairs(grid, choices);
  FindAnswerLines(grid, choices);
  FindPlotBoxes(grid, choices);
  FindNamedLetters(grid, choices);
  return choices;
}

}  // namespace con
