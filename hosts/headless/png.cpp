// PNG reading and writing through libpng's simplified interface. Images
// travel as 0xRRGGBB; any PNG that is read, indexed, grey or true colour, with
// or without alpha, is converted to that form (alpha composited on black).
#include "hosts/headless/png.h"

#include <png.h>

#include <stdexcept>

namespace con {
namespace {

// The message is held in the png_image itself, so pass the same struct that the failed call used.
[[noreturn]] void Fail(const std::string& what, const std::string& path, const png_image& png) {
  throw std::runtime_error(what + " " + path + ": " + png.message);
}

// libpng requires a zeroed struct with the version set before its first simplified call.
png_image NewImage() {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  return png;
}

}  // namespace

void WritePng(const std::string& path, const RgbImage& image) {
  // The writer takes its row lengths from width and height, so a pixel vector that is too short
  // would be read past its end.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * image.height)
    throw std::runtime_error("cannot write " + path + ": image size does not match its pixels");
  std::vector<png_byte> rgb;
  rgb.reserve(image.pixels.size() * 3);
  // Splits each pixel into red, green and blue bytes, the order of PNG_FORMAT_RGB: 0x123456
  // becomes 12 34 56.
  for (std::uint32_t pixel : image.pixels) {
    rgb.push_back(static_cast<png_byte>(pixel >> 16));
    rgb.push_back(static_cast<png_byte>(pixel >> 8));
    rgb.push_back(static_cast<png_byte>(pixel));
  }
  png_image png = NewImage();
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGB;
  if (!png_image_write_to_file(&png, path.c_str(), 0, rgb.data(), 0, nullptr))
    Fail("cannot write", path, png);
}

RgbImage ReadPng(const std::string& path) {
  png_image png = NewImage();
  if (!png_image_begin_read_from_file(&png, path.c_str())) Fail("cannot read", path, png);
  // Must come after the header is read and before PNG_IMAGE_SIZE, which computes the buffer size
  // from this format and the header's dimensions.
  png.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(png));
  png_color black{0, 0, 0};
  // Stride 0 means rows packed without padding, which the loop below relies on when it steps three
  // bytes at a time.
  if (!png_image_finish_read(&png, &black, rgb.data(), 0, nullptr)) {
    // Releases what the begin call allocated; the message stays in the struct for Fail.
    png_image_free(&png);
    Fail("cannot read", path, png);
  }
  RgbImage image{static_cast<int>(png.width), static_cast<int>(png.height), {}};
  image.pixels.reserve(static_cast<std::size_t>(image.width) * image.height);
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
    image.pixels.push_back(static_cast<std::uint32_t>(rgb[i]) << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
  return image;
}

}  // namespace con
