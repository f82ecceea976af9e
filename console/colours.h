// Colours by name: the sixteen colours of the text screen, and the pixel
// values of the graphics screen's two palettes, which are other numbers.
#pragma once

namespace con {

// Text colours, as foreground and background numbers.
inline constexpr int kBlack = 0, kBlue = 1, kGreen = 2, kCyan = 3, kRed = 4, kMagenta = 5,
                     kBrown = 6, kWhite = 7, kGrey = 8, kLightBlue = 9, kLightGreen = 10,
                     kLightCyan = 11, kLightRed = 12, kLightMagenta = 13, kYellow = 14,
                     kBrightWhite = 15;

// Pixel values of the graphics screen; 0 is the background colour.
inline constexpr int kPixelBlack = 0;
// Palette 0.
inline constexpr int kPixelGreen = 1, kPixelRed = 2, kPixelBrown = 3;
// Palette 1.
inline constexpr int kPixelCyan = 1, kPixelMagenta = 2, kPixelWhite = 3;

}  // namespace con
