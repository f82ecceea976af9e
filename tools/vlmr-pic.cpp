// vlmr-pic: full-screen pictures (.PIC) from and to 320x200 PNG images in
// the four colours of a graphics palette.
#include "tools/cli.h"
#include "tools/formats.h"

int main(int argc, char** argv) {
  return tools::RunTool(
      "vlmr-pic",
      "vlmr-pic to-pic IN.png OUT.PIC --palette 0|1\n"
      "       vlmr-pic to-png IN.PIC OUT.png --palette 0|1",
      argc, argv, [](const std::vector<std::string>& args) {
        if (args.size() != 5 || (args[0] != "to-pic" && args[0] != "to-png"))
          throw tools::UsageError{"to-pic or to-png, two files and a palette are needed"};
        int palette = tools::PaletteArgument(args, 3);
        if (args[0] == "to-pic") {
          tools::IndexImage image = tools::ReadIndexPng(args[1], palette);
          tools::WriteOutput(args[2], tools::PictureFile(image, args[1]));
        } else {
          tools::IndexImage image = tools::PictureImage(tools::ReadWholeFile(args[1]), args[1]);
          tools::WriteIndexPng(args[2], image, palette);
        }
      });
}
