// Turns the visible screen into the 640x400 image that the window shows
// and that screenshots save: text mode in 8x16 glyphs (16x16 at 40 columns)
// with blink and cursor, the graphics screen doubled in both directions.
#pragma once

#include <cstdint>
#include <vector>

#include "console/video.h"

namespace con {

// One pixel per element, 0xRRGGBB, row by row, kFrameWidth x kFrameHeight.
using FrameImage = std::vector<std::uint32_t>;

// time_s chooses the blink phase: blinking text is shown for the first quarter
// second of every half second, the cursor for the first eighth of every quarter.
void Rasterise(const Video& video, double time_s, FrameImage& out);

}  // namespace con
