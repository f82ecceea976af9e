#include "hosts/web/screen_taps.h"

#include "console/keys.h"

namespace con {
namespace {

// A menu item's band: its row and half the blank row on either side, inside the frame.
CellArea MenuItemArea(int index) {
  double row = MenuItemRow(index) - 1;
  return {1, row - 0.5, 79, row + 1.5};
}

// The arrows that bring the bar from one item to another, the shorter way round.
std::vector<std::string> ArrowsBetween(int from, int to, int count) {
  int down = ((to - from) % count + count) % count;
  int up = count - down;
  if (down == 0) return {};
  bool go_down = down <= up;
  return std::vector<std::string>(go_down ? down : up,
                                  ExtendedKey(go_down ? scan::kDown : scan::kUp));
}

}  // namespace

std::vector<TapTarget> TapTargets(const Video& video) {
  std::vector<TapTarget> targets;
  if (std::optional<MenuOnScreen> menu = FindMenu(video)) {
    int count = static_cast<int>(menu->items.size());
    for (int i = 0; i < count; ++i) {
      std::vector<std::string> keys = ArrowsBetween(menu->highlighted, i, count);
      keys.emplace_back(1, keys::kEnter);
      targets.push_back({MenuItemArea(i), std::move(keys)});
    }
  }
  for (const LetterChoice& choice : FindLetterChoices(GridOf(video)))
    targets.push_back(
        {choice.area, {std::string(1, static_cast<char>(choice.letter - 'A' + 'a'))}});
  return targets;
}

std::vector<std::string> KeysForTap(const Video& video, double x, double y) {
  for (TapTarget& target : TapTargets(video))
    if (target.area.contains(x, y)) return std::move(target.keys);
  return {};
}

}  // namespace con
