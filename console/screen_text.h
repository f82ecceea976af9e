// The visible screen as text: text mode cell by cell, the graphics screen as
// the 40-column text grid read back from its pixels.
#pragma once

#include <string>
#include <vector>

#include "console/video.h"

namespace con {

// 25 lines of UTF-8, trailing blanks removed. A graphics cell shows the
// character whose 8x8 glyph its pixels show in one colour on index 0; a cell
// that matches no glyph shows as a blank.
std::vector<std::string> ScreenText(const Video& video);

}  // namespace con
