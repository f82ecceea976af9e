// How the program lays out a text, computed with its own SplitLine, so that
// the checker and the passage builder see exactly the rows the student sees.
#pragma once

#include <string>
#include <vector>

namespace vlmr::check {

// ShowWrapped's lines: a heading star dropped, n = length / width + 1 lines,
// each cut with SplitLine. `lost` is what did not fit in the n lines;
// `blank_rows` counts the rows after the first that are cut from nothing,
// because the words ran out before the n rows did (a line that fills its
// rows exactly, such as 62 characters at width 62, gets one blank row).
struct Wrapped {
  std::vector<std::string> lines;
  std::string lost;
  int blank_rows = 0;
};
Wrapped WrapAsShown(std::string text, int width);

// SplitLine again and again until nothing is left (at least one line).
std::vector<std::string> SplitUntilEmpty(std::string text, int width);

// The notes text area: ShowWrapped at column 10, width 62, from row 7.
inline constexpr int kTextColumn = 10;
inline constexpr int kTextWidth = 62;
inline constexpr int kFirstTextRow = 7;

// Where one stored line of a screen lands: its rows, one after another.
struct LaidOutLine {
  int first_row = 0;  // screen row of its first wrapped line
  Wrapped wrapped;
};
std::vector<LaidOutLine> LayOutScreen(const std::vector<std::string>& lines);
// The last row a screen's text takes (kFirstTextRow - 1 for no lines).
int LastRow(const std::vector<LaidOutLine>& layout);

// A shown row that reads as a stray fragment: it holds only a page reference
// or a number ("(p. 120).", "(Ch. 31, p. 277).", "23."), or it ends inside a
// reference or an attribution ("(Ch.", "(Miss"), so the next row must finish it.
bool StrandedRow(std::string row);

}  // namespace vlmr::check
