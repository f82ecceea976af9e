// Reads the visible screen back as text. Graphics cells are matched against
// the 8x8 glyphs through a map from bitmap to code built once.
#include "console/screen_text.h"

#include <unordered_map>

#include "console/cp437.h"
#include "console/font.h"

namespace con {
namespace {

constexpr int kGraphicsColumns = 40;
constexpr int kCellPixels = 8;

std::uint64_t PackRows(const std::uint8_t rows[8]) {
  std::uint64_t packed = 0;
  for (int row = 0; row < 8; ++row) packed = packed << 8 | rows[row];
  return packed;
}

bool IsPrintableAscii(int code) { return code >= 32 && code <= 126; }

// Code shown by each 8x8 bitmap: printable ASCII first, then the lowest code.
const std::unordered_map<std::uint64_t, std::uint8_t>& GlyphCodes() {
  static const auto codes = [] {
    std::unordered_map<std::uint64_t, std::uint8_t> map;
    for (int code = 0; code < 256; ++code) {
      std::uint64_t bitmap = PackRows(kFont8x8[code]);
      auto [entry, added] = map.emplace(bitmap, static_cast<std::uint8_t>(code));
      if (!added && IsPrintableAscii(code) && !IsPrintableAscii(entry->second))
        entry->second = static_cast<std::uint8_t>(code);
    }
    return map;
  }();
  return codes;
}

void StripTrailingBlanks(std::string& line) {
  auto end = line.find_last_not_of(' ');
  line.erase(end == std::string::npos ? 0 : end + 1);
}

std::string TextRow(const Video& video, int row) {
  const int page = video.visible_page & (kTextPages - 1);
  std::string bytes;
  for (int col = 1; col <= video.columns; ++col)
    bytes += static_cast<char>(video.ram[video.cell_offset(page, row, col)]);
  return Cp437ToUtf8(bytes);
}

// The code shown by one graphics cell, or a blank when its lit pixels are
// not one colour or do not form a glyph.
std::uint8_t GraphicsCell(const Video& video, int row, int col) {
  std::uint8_t rows[8] = {};
  int ink = 0;
  for (int y = 0; y < kCellPixels; ++y) {
    for (int x = 0; x < kCellPixels; ++x) {
      int index = video.pixel(col * kCellPixels + x, row * kCellPixels + y);
      if (index == 0) continue;
      if (ink != 0 && index != ink) return ' ';
      ink = index;
      rows[y] |= static_cast<std::uint8_t>(0x80 >> x);
    }
  }
  if (ink == 0) return ' ';
  const auto& codes = GlyphCodes();
  auto found = codes.find(PackRows(rows));
  return found == codes.end() ? ' ' : found->second;
}

std::string GraphicsRow(const Video& video, int row) {
  std::string bytes;
  for (int col = 0; col < kGraphicsColumns; ++col)
    bytes += static_cast<char>(GraphicsCell(video, row, col));
  return Cp437ToUtf8(bytes);
}

}  // namespace

std::vector<std::string> ScreenText(const Video& video) {
  std::vector<std::string> lines;
  for (int row = 0; row < kTextRows; ++row) {
    std::string line =
        video.mode == ScreenMode::kGraphics ? GraphicsRow(video, row) : TextRow(video, row + 1);
    StripTrailingBlanks(line);
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace con
