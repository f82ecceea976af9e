// vlmr-page: a saved text page (such as the notes page frame "screen") drawn
// as the window would show it, with the real fonts, into a PNG.
#include "console/console.h"
#include "console/memory_image.h"
#include "console/raster.h"
#include "tools/cli.h"
#include "tools/formats.h"
#include "tools/idle_host.h"

int main(int argc, char** argv) {
  return tools::RunTool(
      "vlmr-page", "vlmr-page IN OUT.png", argc, argv, [](const std::vector<std::string>& args) {
        if (args.size() != 2) throw tools::UsageError{"a page file and a PNG name are needed"};
        std::string bytes = tools::ReadWholeFile(args[0]);
        con::MemoryImage page = con::DecodeMemoryImage(bytes);
        if (page.fault != con::ImageFault::kNone || page.body.size() != con::kTextPageBytes)
          throw tools::ToolError(args[0] + ": " + std::to_string(bytes.size()) +
                                 " bytes; a saved page is 0xFD, a 6-byte header and 4096 bytes");
        tools::IdleHost host;
        con::Console console(host);
        console.set_text_mode();
        console.load_page(0, args[0]);
        console.set_page(0);
        con::FrameImage frame;
        con::Rasterise(console.video(), 0, frame);
        tools::WritePngAtomically(args[1], {con::kFrameWidth, con::kFrameHeight, frame});
      });
}
