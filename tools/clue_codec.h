// The clue file: the count of clues seen, then the five clues in stored form
// (every character code lowered by ClueShift), one record line each.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tools {

struct Clues {
  int seen = 0;
  std::array<std::string, 5> shown;  // the clues as the student reads them
};

// Five plain lines (CR LF or LF) -> Clues with seen 0. Throws ToolError naming
// the line and character of one whose stored form cannot be written.
Clues ParsePlainClues(std::string_view text, const std::string& file);
std::string ClueFile(const Clues& clues);
Clues ReadClueFile(std::string_view bytes, const std::string& file);
std::string PlainClues(const Clues& clues);

}  // namespace tools
