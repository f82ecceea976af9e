// vlmr-icon: the guide's square icon, drawn from the title picture as the
// guide shows it (graphics palette 1, the 4:3 screen): a square of the screen
// around the oak, each icon pixel the average of the screen under it, so
// small icons stay legible.
//
//   vlmr-icon PICTURE OUT.png SIZE
#include <cstdlib>
#include <string>

#include "tools/cli.h"
#include "tools/formats.h"

namespace {

constexpr int kSamples = 6;  // samples a side for every icon pixel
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

// The square of the screen (640x480, the 4:3 picture at scale 1) that the
// icon shows: the oak by the house, below the title's lettering.
constexpr double kLeft_px = 280, kTop_px = 128, kSide_px = 352;

// The average colour of the screen under the icon pixel (x, y).
std::uint32_t AveragePixel(const con::RgbImage& picture, int x, int y, int size) {
  int sum[3] = {0, 0, 0};
  for (int sy = 0; sy < kSamples; ++sy)
    for (int sx = 0; sx < kSamples; ++sx) {
      double screen_x = kLeft_px + (x + (sx + 0.5) / kSamples) * kSide_px / size;
      double screen_y = kTop_px + (y + (sy + 0.5) / kSamples) * kSide_px / size;
      int px = static_cast<int>(screen_x * picture.width / 640);
      int py = static_cast<int>(screen_y * picture.height / 480);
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
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      icon.pixels[static_cast<std::size_t>(y) * size + x] = AveragePixel(picture, x, y, size);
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
