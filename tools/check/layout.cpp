#include "tools/check/layout.h"

#include "vlmr/shared.h"

namespace vlmr::check {

Wrapped WrapAsShown(std::string text, int width) {
  if (!text.empty() && text[0] == '*') text.erase(0, 1);
  int n = static_cast<int>(text.size()) / width + 1;
  Wrapped out;
  std::string rest;
  for (int i = 0; i < n; ++i) {
    if (i > 0 && text.empty()) ++out.blank_rows;
    SplitLine(text, rest, width);
    out.lines.push_back(text);
    text = rest;
  }
  out.lost = text;
  return out;
}

std::vector<std::string> SplitUntilEmpty(std::string text, int width) {
  std::vector<std::string> lines;
  std::string rest;
  do {
    SplitLine(text, rest, width);
    lines.push_back(text);
    text = rest;
  } while (!rest.empty());
  return lines;
}

std::vector<LaidOutLine> LayOutScreen(const std::vector<std::string>& lines) {
  std::vector<LaidOutLine> layout;
  int row = kFirstTextRow;
  for (const std::string& line : lines) {
    LaidOutLine laid{row, WrapAsShown(line, kTextWidth)};
    row += static_cast<int>(laid.wrapped.lines.size());
    layout.push_back(std::move(laid));
  }
  return layout;
}

int LastRow(const std::vector<LaidOutLine>& layout) {
  if (layout.empty()) return kFirstTextRow - 1;
  return layout.back().first_row + static_cast<int>(layout.back().wrapped.lines.size()) - 1;
}

}  // namespace vlmr::check
