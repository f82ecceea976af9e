#include "tools/check/layout.h"

#include <regex>

#include "vlmr/shared.h"

namespace vlmr::check {

Wrapped WrapAsShown(std::string text, int width) {
  if (!text.empty() && text[0] == '*') text.erase(0, 1);
  int n = ShownLineCount(text, width);
  Wrapped out;
  out.lines = WrapLines(text, width, n);
  // Must be counted before the resize below, which pads lines to n and would make the difference
  // zero.
  out.blank_rows = n - static_cast<int>(out.lines.size());
  out.lines.resize(n, std::string(width, ' '));  // what ShowWrapped cuts from nothing
  out.lost = text;
  return out;
}

std::vector<std::string> SplitUntilEmpty(std::string text, int width) {
  return WrapLines(text, width);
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

bool StrandedRow(std::string row) {
  static const std::regex outer_blanks(R"(^\s+|\s+$)");
  row = std::regex_replace(row, outer_blanks, "");
  static const std::regex only_reference(
      R"(^\(?(((Ch|pp?)\. ?)?[\d-]*\d[\d-]*[ ,]*)+\)?[.,;:)]*$)");
  static const std::regex torn(R"((^|[\s(])(Ch|pp?)\.$|\((Miss|Mrs|Aunt|Mr|Dr)$)");
  return std::regex_match(row, only_reference) || std::regex_search(row, torn);
}

}  // namespace vlmr::check
