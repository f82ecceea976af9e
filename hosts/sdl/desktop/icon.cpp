// vlmr-icon: the guide's desktop icon, drawn from the title picture: the
// tree by the house, a square of the picture as the screen shows it (4:3),
// scaled down with each icon pixel the average of the picture under it.
//
//   vlmr-icon TITLE.PIC SIZE OUT.png
#include <cstdint>
#include <string>

#include "tools/cli.h"
#include "tools/formats.h"

namespace {

constexpr int kTitlePalette = 1;  // the graphics screen starts in palette 1
// The square shown, in the 640x480 of the screen at scale 1.
constexpr double kLeft = 262, kTop = 98, kSide = 372;
constexpr int kSamples = 6;  // per icon pixel and direction

con::RgbImage Icon(const tools::IndexImage& picture, int size) {
  con::RgbImage icon{size, size, std::vector<std::uint32_t>(static_cast<std::size_t>(size) * size)};
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      int sum[3] = {0, 0, 0};
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          // a point of the icon pixel, on the screen, then in the picture
          double screen_x = kLeft + (x + (sx + 0.5) / kSamples) * kSide / size;
          double screen_y = kTop + (y + (sy + 0.5) / kSamples) * kSide / size;
          int px = static_cast<int>(screen_x * picture.width / 640);
          int py = static_cast<int>(screen_y * picture.height / 480);
          std::uint32_t rgb = tools::PaletteRgb(kTitlePalette, picture.at(px, py));
          for (int c = 0; c < 3; ++c) sum[c] += (rgb >> (16 - 8 * c)) & 0xFF;
        }
      std::uint32_t rgb = 0;
      for (int c = 0; c < 3; ++c)
        rgb = (rgb << 8) | static_cast<std::uint32_t>(sum[c] / (kSamples * kSamples));
      icon.pixels[static_cast<std::size_t>(y) * size + x] = rgb;
    }
  return icon;
}

}  // namespace

int main(int argc, char** argv) {
  return tools::RunTool("vlmr-icon", "vlmr-icon TITLE.PIC SIZE OUT.png", argc, argv,
                        [](const std::vector<std::string>& args) {
                          if (args.size() != 3)
                            throw tools::UsageError{"a picture, a size and an output are needed"};
                          int size = std::atoi(args[1].c_str());
                          if (size < 16 || size > 1024)
                            throw tools::UsageError{"the size is 16 to 1024 pixels"};
                          tools::IndexImage picture =
                              tools::PictureImage(tools::ReadWholeFile(args[0]), args[0]);
                          tools::WritePngAtomically(args[2], Icon(picture, size));
                        });
}
