// vlmr-icon: a square PNG icon of a full-screen picture, as the guide shows
// it (graphics palette 1, the 4:3 screen), fitted whole into the square with
// black above and below; each icon pixel is the average of the screen pixels
// it covers, so small icons stay legible.
#include <cstdlib>
#include <string>

#include "tools/cli.h"
#include "tools/formats.h"

namespace {

constexpr int kSamples = 4;  // samples a side for every icon pixel
constexpr int kMinSize = 16, kMaxSize = 1024;

int SizeArgument(const std::string& text) {
  char* end = nullptr;
  long size = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || size < kMinSize || size > kMaxSize)
    throw tools::UsageError{"SIZE must be a whole number of pixels from 16 to 1024"};
  return static_cast<int>(size);
}

// The picture in palette 1, as the guide's graphics screen first shows it.
con::RgbImage PictureScreen(const std::string& path) {
  return tools::ToRgb(tools::PictureImage(tools::ReadWholeFile(path), path), 1);
}

// The average colour of the picture over the icon pixel (x, y) of a picture
// drawn width x height pixels.
std::uint32_t AveragePixel(const con::RgbImage& picture, int x, int y, int width, int height) {
  int sum[3] = {0, 0, 0};
  for (int sy = 0; sy < kSamples; ++sy)
    for (int sx = 0; sx < kSamples; ++sx) {
      int px = ((x * kSamples + sx) * picture.width + picture.width / 2) / (width * kSamples);
      int py = ((y * kSamples + sy) * picture.height + picture.height / 2) / (height * kSamples);
      std::uint32_t rgb = picture.pixels[static_cast<std::size_t>(py) * picture.width + px];
      for (int c = 0; c < 3; ++c) sum[c] += (rgb >> (16 - 8 * c)) & 0xFF;
    }
  std::uint32_t out = 0;
  for (int c = 0; c < 3; ++c)
    out = (out << 8) |
          static_cast<std::uint32_t>((sum[c] + kSamples * kSamples / 2) / (kSamples * kSamples));
  return out;
}

con::RgbImage SquareIcon(const con::RgbImage& picture, int size) {
  con::RgbImage icon{size, size, std::vector<std::uint32_t>(static_cast<std::size_t>(size) * size)};
  int height = size * 3 / 4;  // the 4:3 screen across the whole width
  int top = (size - height) / 2;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < size; ++x)
      icon.pixels[static_cast<std::size_t>(top + y) * size + x] =
          AveragePixel(picture, x, y, size, height);
  return icon;
}

}  // namespace

int main(int argc, char** argv) {
  return tools::RunTool("vlmr-icon", "vlmr-icon PICTURE OUT.png SIZE", argc, argv,
                        [](const std::vector<std::string>& args) {
                          if (args.size() != 3)
                            throw tools::UsageError{"a picture, an output file and a size"};
                          int size = SizeArgument(args[2]);
                          tools::WritePngAtomically(args[1],
                                                    SquareIcon(PictureScreen(args[0]), size));
                        });
}
