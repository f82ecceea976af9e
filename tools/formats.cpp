/*
 * Converts pictures and sprites between their data files, pixel indices 0 to 3 and PNG colours.
 * IndexImage is the meeting point: the PNG side matches colours to a palette, the picture side
 * goes through a con::Video, and the sprite side draws on a private console and captures or places
 * there. Sprites take a further step, from words to signed decimal text and back. Input that
 * breaks a format's limits is refused with a ToolError before its pixels are converted.
 */
#include "tools/formats.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "console/console.h"
#include "console/datafile.h"
#include "console/failure.h"
#include "console/memory_image.h"
#include "tools/idle_host.h"

namespace tools {
namespace {

// Six digits and the closing zero take 7 of the 8 bytes; the mask keeps a value with high bits set
// from needing more digits.
std::string Hex(std::uint32_t rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "%06X", rgb & 0xFFFFFF);
  return text;
}

int Distance2(std::uint32_t a, std::uint32_t b) {
  int d = 0;
  for (int shift : {16, 8, 0}) {
    // Each channel becomes an int before the subtraction, so a negative difference does not wrap.
    // The largest sum, 3 * 255 * 255 = 195075, fits an int.
    int delta = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    d += delta * delta;
  }
  return d;
}

// A console on the graphics screen, for packing and unpacking sprites with
// the same code that captures and places them in the program.
struct Screen {
  // Must stay above console: members are built in this order, and the console is built on the
  // host.
  IdleHost host;
  con::Console console{host};
  Screen() { console.set_graphics_mode(); }
};

}  // namespace

// Neither argument is checked: palette must be 0 or 1 and index 0 to 3. The table holds only
// colours 1 to 3, hence index - 1.
std::uint32_t PaletteRgb(int palette, int index) {
  if (index == 0) return 0x000000;
  return con::kColourRgb[con::kPaletteColours[palette][index - 1]];
}

IndexImage ToIndices(const con::RgbImage& image, int palette, const std::string& file) {
  IndexImage out{image.width, image.height, {}};
  out.pixels.reserve(image.pixels.size());
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      std::uint32_t rgb = image.pixels[static_cast<std::size_t>(y) * image.width + x];
      // Starts from black and moves only to a strictly nearer colour, so a tie goes to the lower
      // index.
      int best = 0;
      for (int i = 1; i < 4; ++i)
        if (Distance2(rgb, PaletteRgb(palette, i)) < Distance2(rgb, PaletteRgb(palette, best)))
          best = i;
      // The limit is 4800 and is itself accepted: 40 off in each channel gives 4800 and passes, 41
      // off gives 5043 and is refused.
      if (Distance2(rgb, PaletteRgb(palette, best)) > kMaxColourDistance)
        throw ToolError(file + ": pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                        "): colour " + Hex(rgb) + " is not a colour of palette " +
                        std::to_string(palette));
      out.pixels.push_back(static_cast<std::uint8_t>(best));
    }
  }
  return out;
}

con::RgbImage ToRgb(const IndexImage& image, int palette) {
  con::RgbImage out{image.width, image.height, {}};
  out.pixels.reserve(image.pixels.size());
  // The mask keeps the index inside the palette table; a stray 5 would be drawn as colour 1.
  for (std::uint8_t index : image.pixels) out.pixels.push_back(PaletteRgb(palette, index & 3));
  return out;
}

std::string PictureFile(const con::Video& video) {
  // Saves the whole video memory, including the bytes that belong to no pixel: 320x200 at two bits
  // a pixel uses 16000 of the 16384.
  return con::EncodeMemoryImage(
      0, std::string_view(reinterpret_cast<const char*>(video.ram.data()), con::kVideoBytes));
}

std::string PictureFile(const IndexImage& image, const std::string& file) {
  if (image.width != con::kGraphicsWidth || image.height != con::kGraphicsHeight)
    throw ToolError(file + ": the image is " + std::to_string(image.width) + "x" +
                    std::to_string(image.height) + " pixels; a picture is 320x200");
  // Only pixels are set here, so bytes outside the visible picture keep what a new Video holds. A
  // picture file turned into an image and back does not carry over its own.
  con::Video video;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) video.set_pixel(x, y, image.at(x, y));
  return PictureFile(video);
}

IndexImage PictureImage(std::string_view bytes, const std::string& file) {
  con::MemoryImage picture = con::DecodeMemoryImage(bytes);
  if (picture.fault != con::ImageFault::kNone)
    throw ToolError(file + ": byte 0: not a memory image (0xFD expected)");
  if (picture.length != con::kVideoBytes)
    throw ToolError(file + ": header length " + std::to_string(picture.length) +
                    ": a picture holds 16384 bytes");
  // The header's length is only a claim, so the bytes present are compared with it too. The copy
  // below reads kVideoBytes from the body and would run past a shorter one.
  if (picture.body.size() != picture.length)
    throw ToolError(file + ": " + std::to_string(bytes.size()) + " bytes; a picture file is 16391");
  con::Video video;
  std::memcpy(video.ram.data(), picture.body.data(), con::kVideoBytes);
  IndexImage image{con::kGraphicsWidth, con::kGraphicsHeight, {}};
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      image.pixels.push_back(static_cast<std::uint8_t>(video.pixel(x, y)));
  return image;
}

int SpriteWordsNeeded(int width_px, int height_px) {
  // Rows take two bits a pixel, rounded up to whole bytes, and the total is rounded up to whole
  // words after two header words. For 10x5: (20 + 7) / 8 = 3 bytes a row, 15 bytes in all, 8
  // words, and 10 with the header.
  int row_bytes = (2 * width_px + 7) / 8;
  return 2 + (row_bytes * height_px + 1) / 2;
}

std::vector<std::uint16_t> SpriteWords(const IndexImage& image, int word_count,
                                       const std::string& file) {
  if (image.width < 1 || image.height < 1 || image.width > con::kGraphicsWidth ||
      image.height > con::kGraphicsHeight)
    throw ToolError(file + ": a sprite of " + std::to_string(image.width) + "x" +
                    std::to_string(image.height) + " pixels does not fit the screen");
  int needed = SpriteWordsNeeded(image.width, image.height);
  if (needed > word_count)
    throw ToolError(file + ": a sprite of " + std::to_string(image.width) + "x" +
                    std::to_string(image.height) + " pixels needs " + std::to_string(needed) +
                    " words; the file holds " + std::to_string(word_count));
  Screen screen;
  // Draws the image pixel by pixel in the top left corner, where the capture below takes it. The
  // size check above keeps it on the screen.
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) screen.console.fill_box(x, y, x, y, image.at(x, y));
  std::vector<std::uint16_t> words =
      screen.console.get_sprite(0, 0, image.width - 1, image.height - 1);
  // The file has a fixed number of words, so a smaller sprite is followed by zeros.
  words.resize(word_count, 0);
  return words;
}

IndexImage SpriteImage(const std::vector<std::uint16_t>& words, const std::string& file) {
  // The size test comes first because the others read words 0 and 1. The width is in bits, two a
  // pixel, so it must be even and at least 2.
  if (words.size() < 2 || words[0] < 2 || words[0] % 2 != 0 || words[1] < 1)
    throw ToolError(file + ": words 0 and 1: not a sprite header (width in bits, height)");
  int width = words[0] / 2, height = words[1];
  if (width > con::kGraphicsWidth || height > con::kGraphicsHeight)
    throw ToolError(file + ": words 0 and 1: a sprite of " + std::to_string(width) + "x" +
                    std::to_string(height) + " pixels does not fit the screen");
  // Keeps a header from claiming more pixels than the words hold: 20 and 5 mean 10x5 pixels, which
  // need 10 words. It must pass before the sprite is placed.
  if (SpriteWordsNeeded(width, height) > static_cast<int>(words.size()))
    throw ToolError(file + ": a sprite of " + std::to_string(width) + "x" + std::to_string(height) +
                    " pixels needs " + std::to_string(SpriteWordsNeeded(width, height)) +
                    " words; the file holds " + std::to_string(words.size()));
  Screen screen;
  screen.console.put_sprite(0, 0, words, con::PutMode::kReplace);
  IndexImage image{width, height, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.pixels.push_back(static_cast<std::uint8_t>(screen.console.point(x, y)));
  return image;
}

std::string SpriteFileText(const std::vector<std::uint16_t>& words) {
  std::string text;
  for (std::size_t i = 0; i < words.size(); ++i) {
    // Words from 32768 up are written as negative numbers: 65535 becomes -1 and 40000 becomes
    // -25536.
    text += std::to_string(static_cast<std::int16_t>(words[i]));
    // A line ends after every tenth word and after the last, so 12 words make lines of 10 and 2.
    // No words give an empty text.
    text += (i % 10 == 9 || i + 1 == words.size()) ? "\r\n" : ",";
  }
  return text;
}

std::vector<std::uint16_t> ReadSpriteFile(std::string_view bytes, int word_count,
                                          const std::string& file) {
  con::FieldReader reader = con::FieldReader::FromBytes(bytes);
  std::vector<std::uint16_t> words;
  // Reads exactly word_count values; whatever follows them is not looked at.
  for (int i = 0; i < word_count; ++i) {
    if (reader.at_end())
      throw ToolError(file + ": word " + std::to_string(i) + ": the file ends; it must hold " +
                      std::to_string(word_count) + " words");
    double value = reader.read_number();
    if (value != std::floor(value) || value < -32768 || value > 32767)
      throw ToolError(file + ": word " + std::to_string(i) + ": " + std::to_string(value) +
                      " is not a whole number from -32768 to 32767");
    // Undoes the signed form: -1 becomes 65535.
    words.push_back(static_cast<std::uint16_t>(static_cast<std::int32_t>(value) & 0xFFFF));
  }
  return words;
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ToolError(path + ": cannot be read: " + std::strerror(errno));
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WritePngAtomically(const std::string& path, const con::RgbImage& image) {
  // The temporary file lies in the same folder as the target, so the rename stays within one file
  // system.
  std::string temp = path + ".part.png";
  try {
    con::WritePng(temp, image);
    std::filesystem::rename(temp, path);
  } catch (const std::exception& e) {
    std::error_code ec;
    // The error_code form does not throw, so a failed clean-up cannot hide the error reported
    // below.
    std::filesystem::remove(temp, ec);
    throw ToolError(path + ": cannot be written: " + e.what());
  }
}

IndexImage ReadIndexPng(const std::string& path, int palette) {
  return ToIndices(con::ReadPng(path), palette, path);
}

void WriteIndexPng(const std::string& path, const IndexImage& image, int palette) {
  WritePngAtomically(path, ToRgb(image, palette));
}

}  // namespace tools
