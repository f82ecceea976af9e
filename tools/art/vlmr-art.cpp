// vlmr-art: draws one of the package's pictures and saves the graphics
// screen as a full-screen picture file: vlmr-art NAME OUT.
#include <functional>
#include <map>

#include "tools/art/art.h"
#include "tools/cli.h"
#include "tools/formats.h"
#include "tools/idle_host.h"

int main(int argc, char** argv) {
  const std::map<std::string, std::function<void(con::Console&)>> pictures = {
      {"mosshall", art::DrawMossHall}, {"treasure", art::DrawTreasure}};
  return tools::RunTool("vlmr-art", "vlmr-art mosshall|treasure OUT.PIC", argc, argv,
                        [&](const std::vector<std::string>& args) {
    if (args.size() != 2 || !pictures.contains(args[0])) throw tools::UsageError{"a picture name and an output file are needed"};
    tools::IdleHost host;
    con::Console console(host);
    console.set_graphics_mode();
    pictures.at(args[0])(console);
    tools::WriteOutput(args[1], tools::PictureFile(console.video()));
  });
}
