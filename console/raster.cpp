// Text and graphics screens to the 640x400 frame. Glyph rows are expanded
// through a table of per-pixel masks, so each pixel is a select without a
// branch: colour = background ^ ((foreground ^ background) & mask).
#include "console/raster.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "console/font.h"

namespace con {
namespace {

constexpr int kGlyphRows = 16;
constexpr int kCursorFirstRow = 14;
// Blinking text shows for the first half of each period, the cursor likewise.
constexpr double kTextBlinkPeriod_s = 0.5;
constexpr double kCursorBlinkPeriod_s = 0.25;

// Per-pixel masks of a row byte: 8 pixels wide, or 16 with each doubled.
template <int kScale>
struct RowMasks {
  std::array<std::array<std::uint32_t, 8 * kScale>, 256> mask{};
  // Bit 7 is the leftmost pixel. Byte 0xA0 sets pixels 0 and 2 at scale 1; at scale 2, where x / 2
  // picks the bit, it sets pixels 0, 1, 4 and 5.
  RowMasks() {
    for (int byte = 0; byte < 256; ++byte)
      for (int x = 0; x < 8 * kScale; ++x)
        mask[byte][x] = (byte & (0x80 >> (x / kScale))) ? 0xFFFFFFFFu : 0u;
  }
};

// Whether t falls in the first half of its period.
bool InFirstHalf(double time_s, double period) {
  // fmod keeps the sign of the time, so a negative result is moved up by one period: -0.1 with
  // period 0.5 becomes 0.4, in the second half.
  double phase = std::fmod(time_s, period);
  if (phase < 0) phase += period;
  return phase < period / 2;
}

struct TextCell {
  std::uint8_t code;
  std::uint32_t foreground;
  std::uint32_t background;
  bool hidden;  // blinking and in its off phase
  bool cursor;
};

// Draws one cell, with row and col counted from 0; out must already have its full frame size, as
// nothing here checks bounds.
template <int kScale>
void DrawCell(const TextCell& cell, int row, int col, FrameImage& out) {
  // One table for each scale, built when the first cell of that scale is drawn.
  static const RowMasks<kScale> masks;
  constexpr int kWidth = 8 * kScale;
  const std::uint8_t* glyph = kFont8x16[cell.code];
  std::uint32_t ink = cell.foreground ^ cell.background;
  // At scale 1, row 2 and column 3 start at 2 * 16 * 640 + 3 * 8 = 20504.
  std::uint32_t* top = out.data() + row * kGlyphRows * kFrameWidth + col * kWidth;
  for (int y = 0; y < kGlyphRows; ++y) {
    // Zero bits leave just the background. The cursor is applied afterwards, so it also shows on a
    // cell whose character is blinked off.
    std::uint8_t bits = cell.hidden ? 0 : glyph[y];
    if (cell.cursor && y >= kCursorFirstRow) bits = 0xFF;
    const auto& mask = masks.mask[bits];
    std::uint32_t* line = top + y * kFrameWidth;
    for (int x = 0; x < kWidth; ++x) line[x] = cell.background ^ (ink & mask[x]);
  }
}

template <int kScale>
void RasteriseText(const Video& video, double time_s, FrameImage& out) {
  constexpr int kColumns = 80 / kScale;
  const int page = video.visible_page & (kTextPages - 1);
  const bool blink_on = InFirstHalf(time_s, kTextBlinkPeriod_s);
  const bool cursor_shown = video.cursor_visible && video.visible_page == video.active_page &&
                            InFirstHalf(time_s, kCursorBlinkPeriod_s);
  const std::uint8_t* cells = video.ram.data() + page * kTextPageBytes;
  for (int row = 0; row < kTextRows; ++row) {
    for (int col = 0; col < kColumns; ++col) {
      const std::uint8_t* cell = cells + 2 * (row * kColumns + col);
      std::uint8_t attribute = cell[1];
      bool cursor = cursor_shown && video.cursor_row == row + 1 && video.cursor_col == col + 1;
      TextCell text{cell[0], kColourRgb[attribute & 0x0F], kColourRgb[(attribute >> 4) & 7],
                    (attribute & 0x80) && !blink_on, cursor};
      DrawCell<kScale>(text, row, col, out);
    }
  }
}

// Each graphics byte holds four pixels; each becomes a 2x2 block.
void RasteriseGraphics(const Video& video, FrameImage& out) {
  const int palette = video.palette & 1;
  const std::array<std::uint32_t, 4> colours = {
      kColourRgb[video.graphics_background & 15], kColourRgb[kPaletteColours[palette][0]],
      kColourRgb[kPaletteColours[palette][1]], kColourRgb[kPaletteColours[palette][2]]};
  for (int y = 0; y < kGraphicsHeight; ++y) {
    // Even rows lie in the first 8 KiB and odd rows in the second, so row 1 starts at byte 8192
    // and row 2 at byte 80.
    const std::uint8_t* bytes = video.ram.data() + Video::pixel_byte(0, y);
    std::uint32_t* upper = out.data() + 2 * y * kFrameWidth;
    std::uint32_t* lower = upper + kFrameWidth;
    for (int i = 0; i < kGraphicsWidth / 4; ++i) {
      for (int p = 0; p < 4; ++p) {
        // The leftmost pixel sits in the top two bits: 0x1B gives indices 0, 1, 2, 3.
        std::uint32_t colour = colours[(bytes[i] >> Video::pixel_shift(p)) & 3];
        int x = 8 * i + 2 * p;
        upper[x] = upper[x + 1] = lower[x] = lower[x + 1] = colour;
      }
    }
  }
}

}  // namespace

void Rasterise(const Video& video, double time_s, FrameImage& out) {
  // No clearing is needed, since both text widths and the graphics screen write all the pixels. A
  // caller that reuses the buffer avoids a new allocation.
  out.resize(static_cast<std::size_t>(kFrameWidth) * kFrameHeight);
  if (video.mode == ScreenMode::kGraphics) {
    RasteriseGraphics(video, out);
  } else if (video.columns == 40) {
    RasteriseText<2>(video, time_s, out);
  } else {
    RasteriseText<1>(video, time_s, out);
  }
}

namespace {

// The video memory the picture is made of: the visible page's cells in
// text mode, the whole screen in graphics mode.
std::pair<std::size_t, std::size_t> ShownBytes(const Video& video) {
  if (video.mode != ScreenMode::kText) return {0, video.ram.size()};
  std::size_t page = static_cast<std::size_t>(video.visible_page & (kTextPages - 1));
  // A page uses 4000 of its 4096 bytes at 80 columns and 2000 at 40; the bytes after those are not
  // on show.
  return {page * kTextPageBytes, static_cast<std::size_t>(2 * kTextRows * video.columns)};
}

}  // namespace

// The comparison is strict: a difference in a field that is not on show, such as the position of a
// hidden cursor, also gives false.
bool SameScreen(const Video& a, const Video& b) {
  if (a.mode != b.mode || a.columns != b.columns || a.visible_page != b.visible_page ||
      a.active_page != b.active_page || a.cursor_row != b.cursor_row ||
      a.cursor_col != b.cursor_col || a.cursor_visible != b.cursor_visible ||
      a.palette != b.palette || a.graphics_background != b.graphics_background ||
      a.border != b.border)
    return false;
  // Mode, page and width are equal by now, so the range taken from a holds for b too.
  auto [from, count] = ShownBytes(a);
  return std::memcmp(a.ram.data() + from, b.ram.data() + from, count) == 0;
}

bool ShowsBlink(const Video& video) {
  if (video.mode != ScreenMode::kText) return false;
  if (video.cursor_visible && video.visible_page == video.active_page) return true;
  auto [from, count] = ShownBytes(video);
  // Starts at the first attribute byte and steps over the character codes.
  for (std::size_t i = from + 1; i < from + count; i += 2)
    if (video.ram[i] & 0x80) return true;
  return false;
}

// Text flips every quarter second and the cursor every eighth, so a step of an eighth catches
// both. Time 0.3 gives floor(2.4) = 2.
long BlinkPhase(const Video& video, double time_s) {
  return ShowsBlink(video) ? static_cast<long>(std::floor(time_s * kBlinkPhasesPerSecond)) : 0;
}

double NextBlinkChange_s(const Video& video, double time_s) {
  if (!ShowsBlink(video)) return std::numeric_limits<double>::infinity();
  const bool cursor = video.cursor_visible && video.visible_page == video.active_page;
  const double change_s = (cursor ? kCursorBlinkPeriod_s : kTextBlinkPeriod_s) / 2;
  return (std::floor(time_s / change_s) + 1) * change_s;
}

}  // namespace con
