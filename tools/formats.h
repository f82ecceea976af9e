// The file formats the data-set tools convert: full-screen pictures (.PIC),
// sprite arrays in sprite files (.IMG), and PNG images in the four colours of
// a graphics palette.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/video.h"
#include "hosts/headless/png.h"

namespace tools {

// Bad input: the message names the file and the place.
class ToolError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Pixel indices 0..3, row by row.
struct IndexImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
  int at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// 0xRRGGBB of pixel indices 0..3 in palette 0 or 1 (index 0 black).
std::uint32_t PaletteRgb(int palette, int index);
// Maps every pixel to the nearest colour of the palette; a pixel far from all
// four (squared RGB distance over kMaxColourDistance) is an error naming it.
inline constexpr int kMaxColourDistance = 3 * 40 * 40;
IndexImage ToIndices(const con::RgbImage& image, int palette, const std::string& file);
con::RgbImage ToRgb(const IndexImage& image, int palette);

// A full-screen picture: a memory image of the whole graphics memory (offset 0, length 16384).
std::string PictureFile(const con::Video& video);
std::string PictureFile(const IndexImage& image, const std::string& file);  // 320x200
IndexImage PictureImage(std::string_view bytes, const std::string& file);

// Sprite arrays as the console captures and places them.
std::vector<std::uint16_t> SpriteWords(const IndexImage& image, int word_count,
                                       const std::string& file);
IndexImage SpriteImage(const std::vector<std::uint16_t>& words, const std::string& file);
// Words a sprite of this size needs, header included.
int SpriteWordsNeeded(int width_px, int height_px);
// The sprite file: one signed 16-bit integer per word, 10 to a line, CR LF.
std::string SpriteFileText(const std::vector<std::uint16_t>& words);
std::vector<std::uint16_t> ReadSpriteFile(std::string_view bytes, int word_count,
                                          const std::string& file);

// Reads a whole file; a file that cannot be read is a ToolError.
std::string ReadWholeFile(const std::string& path);
// Writes a PNG beside its final name and renames it into place.
void WritePngAtomically(const std::string& path, const con::RgbImage& image);
// A PNG in the palette's four colours as pixel indices, and back.
IndexImage ReadIndexPng(const std::string& path, int palette);
void WriteIndexPng(const std::string& path, const IndexImage& image, int palette);

}  // namespace tools
