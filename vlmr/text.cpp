// Text helpers: cutting a text at a word boundary, cutting it into lines,
// printing it word-wrapped, and shuffling a list of numbers.
#include <algorithm>

#include "vlmr/shared.h"

void SplitLine(std::string& text, std::string& rest, int width) {
  text += std::string(width, ' ');
  int found = 0;
  for (int p = width + 1; p >= 2; --p) {
    if (text[p - 1] == ' ') {
      found = p;
      break;
    }
  }
  if (found >= 2) {
    rest = text.substr(found);
    text = text.substr(0, found - 1);
  } else {
    rest = text.substr(width);
    text = text.substr(0, width);
  }
  text = text.substr(0, width) + std::string(width, ' ');
  text.resize(width);
  std::size_t end = rest.find_last_not_of(' ');
  rest.erase(end == std::string::npos ? 0 : end + 1);
}

std::vector<std::string> WrapLines(std::string& text, int width, int most) {
  std::vector<std::string> lines;
  std::string rest;
  do {
    SplitLine(text, rest, width);
    lines.push_back(text);
    text = rest;
  } while (!text.empty() && static_cast<int>(lines.size()) < most);
  return lines;
}

int ShownLineCount(const std::string& text, int width) {
  return static_cast<int>(text.size()) / width + 1;
}

std::vector<std::string> WrapToCount(std::string& text, int width, int count) {
  std::vector<std::string> lines = WrapLines(text, width, count);
  lines.resize(count, std::string(width, ' '));  // SplitLine of nothing is a blank line
  return lines;
}

int KeepWrapped(const std::vector<std::string>& lines) { return KeepLines(lines, WrappedLines); }

void ShowWrapped(std::string& text, int column, int width) {
  double remembered = Settings.TextColour;
  if (!text.empty() && text[0] == '*') {
    Settings.TextColour = 15;
    text.erase(0, 1);
  }
  UseTextColours();
  // The line count is fixed by the length before cutting: words that break
  // badly lose what would go after the last counted line.
  int count = std::min(ShownLineCount(text, width), 20);
  int lines = KeepWrapped(WrapToCount(text, width, count));
  for (int i = 1; i <= lines; ++i) {
    Con().locate(std::nullopt, column);
    Con().print_line(WrappedLines[i]);
  }
  Settings.TextColour = remembered;
}

int WrapText(std::string text, int width, const std::string& too_long) {
  const int capacity = static_cast<int>(WrappedLines.size()) - 1;  // element 0 is unused
  int lines = KeepWrapped(WrapLines(text, width, capacity));
  if (!text.empty()) throw con::Failure(con::kSubscriptOutOfRange, too_long);
  return lines;
}

void Shuffle(std::vector<int>& order) {
  int last = static_cast<int>(order.size()) - 1;
  for (int i = 1; i <= last; ++i) {
    int j = static_cast<int>(Con().rnd() * last) + 1;
    std::swap(order[i], order[j]);
  }
}
