/*
 * Turns letter counts into figure corners and screens the loaded texts; MoveFigure keeps no record
 * of positions, so the caller must pass the corner where the figure now stands.
 */
#include "vlmgames/danger_rules.h"

#include <set>

#include "vlmr/shared.h"

bool DangerWordFits(const std::string& word) {
  if (word.empty() || word.size() > kLongestDangerWord) return false;
  for (char letter : word)
    if (letter < 'A' || letter > 'Z') return false;
  return true;
}

bool DangerDefinitionFits(const std::string& definition) {
  std::string text = definition;
  if (!text.empty() && text[0] == '*') text.erase(0, 1);
  int lines = ShownLineCount(text, kDefinitionWidth);
  if (lines > kDefinitionRows) return false;
  // The count above goes by length, but breaks between words can need more room; text left over
  // here means the end would not show.
  WrapLines(text, kDefinitionWidth, lines);
  return text.empty();
}

int DistinctLetters(const std::string& word) {
  return static_cast<int>(std::set<char>(word.begin(), word.end()).size());
}

FigurePoint RescuePoint(int steps, int distinct) {
  // Whole division: 7 distinct letters give steps of 18, so 3 right letters lead to {162, 54}. A
  // zero count would divide by zero.
  int step_down = 130 / distinct;
  return {183 - 7 * steps, step_down * steps};
}

FigurePoint DangerPoint(int wrong) { return {16 + 4 * wrong, 18 * wrong}; }

void MoveFigure(const std::vector<std::uint16_t>& figure, FigurePoint from, FigurePoint to) {
  auto& c = Con();
  c.put_sprite(from.x, from.y, figure, con::PutMode::kXor);
  c.paint(from.x, from.y, 1, 1);
  c.put_sprite(to.x, to.y, figure, con::PutMode::kReplace);
}
