// Text helpers: cutting a text at a word boundary, printing it word-wrapped,
// and shuffling a list of numbers.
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

void ShowWrapped(std::string& text, int column, int width) {
  double remembered = Settings.TextColour;
  if (!text.empty() && text[0] == '*') {
    Settings.TextColour = 15;
    text.erase(0, 1);
  }
  UseTextColours();
  int lines = static_cast<int>(text.size()) / width + 1;
  std::string rest;
  for (int i = 1; i <= lines && i <= 20; ++i) {
    SplitLine(text, rest, width);
    WrappedLines[i] = text;
    text = rest;
  }
  for (int i = 1; i <= lines && i <= 20; ++i) {
    Con().locate(std::nullopt, column);
    Con().print_line(WrappedLines[i]);
  }
  Settings.TextColour = remembered;
}

int WrapText(std::string text, int width, const std::string& too_long) {
  const int capacity = static_cast<int>(WrappedLines.size()) - 1;  // element 0 is unused
  std::string rest;
  int lines = 0;
  do {
    if (lines == capacity) throw con::Failure(con::kSubscriptOutOfRange, too_long);
    SplitLine(text, rest, width);
    WrappedLines[++lines] = text;
    text = rest;
  } while (!text.empty());
  return lines;
}

void Shuffle(std::vector<int>& order) {
  int last = static_cast<int>(order.size()) - 1;
  for (int i = 1; i <= last; ++i) {
    int j = static_cast<int>(Con().rnd() * last) + 1;
    std::swap(order[i], order[j]);
  }
}
