// What a tap on the screen means: only ever keys a student could have
// pressed. A tap on a menu item is the arrows from the highlighted item to
// it (the shorter way round) and Enter; a tap on a lettered choice types its
// letter; anywhere else a tap is no key.
#pragma once

#include <string>
#include <vector>

#include "console/video.h"
#include "hosts/web/screen_layout.h"

namespace con {

struct TapTarget {
  CellArea area;
  std::vector<std::string> keys;  // the guide's key strings, in order
};

std::vector<TapTarget> TapTargets(const Video& video);

// The keys of a tap at x, y in cell units of the shown screen (see CellArea).
std::vector<std::string> KeysForTap(const Video& video, double x, double y);

}  // namespace con
