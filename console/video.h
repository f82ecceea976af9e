// The display adapter's state, byte for byte: 16 KiB of video memory shared
// by the four text pages and the interlaced 320x200 four-colour screen.
#pragma once

#include <array>
#include <cstdint>

namespace con {

inline constexpr int kTextRows = 25;
inline constexpr int kTextPageBytes = 4096;
inline constexpr int kTextPages = 4;
inline constexpr int kVideoBytes = 16384;
inline constexpr int kGraphicsWidth = 320;
inline constexpr int kGraphicsHeight = 200;
inline constexpr int kFrameWidth = 640;
inline constexpr int kFrameHeight = 400;

enum class ScreenMode { kText, kGraphics };

struct Video {
  std::array<std::uint8_t, kVideoBytes> ram{};
  ScreenMode mode = ScreenMode::kText;
  int columns = 80;  // text width: 40 or 80 (the graphics grid is always 40)
  int active_page = 0;
  int visible_page = 0;
  int cursor_row = 1;  // 1-based
  int cursor_col = 1;
  bool cursor_visible = false;
  int palette = 1;              // graphics palette 0 or 1
  int graphics_background = 0;  // colour shown for pixel index 0
  int border = 0;

  // Offset of a text cell (1-based row and column) within video memory.
  int cell_offset(int page, int row, int col) const {
    return page * kTextPageBytes + 2 * ((row - 1) * columns + (col - 1));
  }
  // Pixel index 0..3 of the graphics screen.
  int pixel(int x, int y) const {
    int byte = ram[pixel_byte(x, y)];
    return (byte >> pixel_shift(x)) & 3;
  }
  void set_pixel(int x, int y, int index) {
    std::uint8_t& byte = ram[pixel_byte(x, y)];
    int shift = pixel_shift(x);
    byte = static_cast<std::uint8_t>((byte & ~(3 << shift)) | ((index & 3) << shift));
  }
  static int pixel_byte(int x, int y) { return 8192 * (y % 2) + 80 * (y / 2) + x / 4; }
  static int pixel_shift(int x) { return 6 - 2 * (x % 4); }
};

// The 16 colours as 0xRRGGBB.
inline constexpr std::array<std::uint32_t, 16> kColourRgb = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Colour numbers of pixel indices 1 to 3 in graphics palettes 0 and 1.
inline constexpr int kPaletteColours[2][3] = {{2, 4, 6}, {3, 5, 7}};

}  // namespace con
