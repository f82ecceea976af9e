// vlmr-art: draws one of the package's pictures and saves the graphics
// screen as a full-screen picture file, or draws a sprite and saves it as a
// sprite file: vlmr-art NAME OUT.
#include <functional>
#include <map>

#include "tools/art/art.h"
#include "tools/art/game_art.h"
#include "tools/cli.h"
#include "tools/formats.h"
#include "tools/idle_host.h"

int main(int argc, char** argv) {
  const std::map<std::string, std::function<void(con::Console&)>> pictures = {
      {"mosshall", art::DrawMossHall}, {"treasure", art::DrawTreasure},
      {"street", art::DrawStreet},     {"sulvane", art::DrawSulvane},
      {"board", art::DrawBoard},       {"boardwin", art::DrawBoardWin},
      {"hangman", art::DrawHangman}};
  // A sprite is drawn at the top-left corner, captured and padded to its word count.
  struct Sprite {
    std::function<void(con::Console&)> draw;
    int width_px, height_px, words;
  };
  const std::map<std::string, Sprite> sprites = {
      {"tamsy", {art::DrawTamsy, art::kTamsySize, art::kTamsySize, art::kTamsyWords}},
      {"dance", {art::DrawDancePose, art::kDanceWidth, art::kDanceHeight, art::kDanceWords}}};
  return tools::RunTool(
      "vlmr-art",
      "vlmr-art mosshall|treasure|street|sulvane|board|boardwin|hangman OUT.PIC | tamsy|dance "
      "OUT.IMG",
      argc, argv, [&](const std::vector<std::string>& args) {
        if (args.size() != 2 || !(pictures.contains(args[0]) || sprites.contains(args[0])))
          throw tools::UsageError{"a picture or sprite name and an output file are needed"};
        tools::IdleHost host;
        con::Console console(host);
        console.set_graphics_mode();
        if (sprites.contains(args[0])) {
          const Sprite& sprite = sprites.at(args[0]);
          sprite.draw(console);
          std::vector<std::uint16_t> words =
              console.get_sprite(0, 0, sprite.width_px - 1, sprite.height_px - 1);
          words.resize(sprite.words, 0);
          return tools::WriteOutput(args[1], tools::SpriteFileText(words));
        }
        pictures.at(args[0])(console);
        tools::WriteOutput(args[1], tools::PictureFile(console.video()));
      });
}
