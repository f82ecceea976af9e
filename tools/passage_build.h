// The passage builder: a readable source of missing-words screens turned into
// a passage set file (.MWD) whose gap markers land on their words.
//
// Source (UTF-8, characters of code page 437 only): one text line per source
// line; a line "===" starts the next screen; lines starting with "#" are
// comments; blank lines at the end of a screen are dropped, and a screen must
// keep some text. A gap is written [Word] in the text. In the file the word is
// replaced by a run of underscores as wide as the marker (9) or the word, if
// longer, so the marker covers it and the answer printed into the gap (at the
// gap's column plus 2, 1 or 0 by its length) stays within the run. The gap's
// row and column are where that run lands when the game wraps the screen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tools {

struct Gap {
  std::string answer;
  int row = 0, column = 0;
};
struct PassageScreen {
  std::vector<std::string> lines;  // as stored, gaps replaced by their run
  std::vector<Gap> gaps;
};

inline constexpr int kMarkerWidth = 9;

// Throws ToolError naming the file, screen and source line of a fault.
std::vector<PassageScreen> ParsePassages(std::string_view source, const std::string& file);
std::string PassageFile(const std::vector<PassageScreen>& screens);

}  // namespace tools
