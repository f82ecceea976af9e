// The characters of the console's character set that the screens draw
// frames and marks with.
#pragma once

namespace con::glyph {

// Double-line frame.
inline constexpr char kTopLeft = '\xC9', kTopRight = '\xBB', kBottomLeft = '\xC8',
                      kBottomRight = '\xBC';
inline constexpr char kHorizontal = '\xCD', kVertical = '\xBA';
// A single-line rule across a double-line frame, with its tees.
inline constexpr char kTeeLeft = '\xC7', kTeeRight = '\xB6', kSingleHorizontal = '\xC4';
// The marks on the page frame's rules.
inline constexpr char kYen = '\x9D', kPhi = '\xE8';

}  // namespace con::glyph
