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

// For hosts that draw only what changed: whether two states show the same
// picture; whether blinking text or the cursor is on show; and the blink
// phase at time_s, which then changes every eighth of a second (0 otherwise).
bool SameScreen(const Video& a, const Video& b);
bool ShowsBlink(const Video& video);
long BlinkPhase(const Video& video, double time_s);
inline constexpr double kBlinkPhasesPerSecond = 8;  // blink phases a second
// The first moment after time_s at which the blinking on show changes the
// picture: every eighth of a second while the cursor shows, every quarter
// while only text blinks; infinity while nothing blinks.
double NextBlinkChange_s(const Video& video, double time_s);

}  // namespace con
