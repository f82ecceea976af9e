// Code page 437 glyphs, generated at build time from the system's VGA
// console faces (missing glyphs filled from GNU Unifont).
#pragma once

#include <cstdint>

namespace con {

// Row bytes of each glyph, top row first, bit 7 the leftmost pixel.
extern const std::uint8_t kFont8x16[256][16];
extern const std::uint8_t kFont8x8[256][8];

}  // namespace con
