// vlmr-sprite: sprite files (.IMG, one integer per word of the sprite array)
// from and to PNG images in the four colours of a graphics palette.
#include "tools/cli.h"
#include "tools/formats.h"

namespace {

int WordsArgument(const std::string& flag, const std::string& value) {
  if (flag != "--words") throw tools::UsageError{"--words N is needed"};
  try {
    std::size_t used = 0;
    // std::stoi stops at the first character that is not part of a number, so "12x" would pass as
    // 12; comparing the count it used (2) with the length (3) turns it down.
    int words = std::stoi(value, &used);
    if (used == value.size() && words >= 3 && words <= 32768) return words;
  } catch (const std::exception&) {
  }
  // Reached by a value out of range, by trailing text and, through the empty catch, by text that
  // stoi cannot convert, so all give one message.
  throw tools::UsageError{"--words needs a whole number from 3 to 32768"};
}

}  // namespace

int main(int argc, char** argv) {
  return tools::RunTool(
      "vlmr-sprite",
      "vlmr-sprite to-img IN.png OUT.IMG --words N --palette 0|1\n"
      "       vlmr-sprite to-png IN.IMG OUT.png --words N --palette 0|1",
      argc, argv, [](const std::vector<std::string>& args) {
        // The count is tested first because it guards the args[0] lookups.
        if (args.size() != 7 || (args[0] != "to-img" && args[0] != "to-png"))
          throw tools::UsageError{
              "to-img or to-png, two files, a word count and a palette are needed"};
        // Both flags are parsed before a file is opened, so a bad one leaves the output untouched.
        // Their order is fixed: --words, then the palette.
        int words = WordsArgument(args[3], args[4]);
        int palette = tools::PaletteArgument(args, 5);
        if (args[0] == "to-img") {
          tools::IndexImage image = tools::ReadIndexPng(args[1], palette);
          tools::WriteOutput(args[2],
                             tools::SpriteFileText(tools::SpriteWords(image, words, args[1])));
        } else {
          auto array = tools::ReadSpriteFile(tools::ReadWholeFile(args[1]), words, args[1]);
          tools::WriteIndexPng(args[2], tools::SpriteImage(array, args[1]), palette);
        }
      });
}
