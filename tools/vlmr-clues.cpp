// vlmr-clues: the competition's clue file from five plain clue lines (the
// count of clues seen starts at 0), and back.
#include "tools/cli.h"
#include "tools/clue_codec.h"
#include "tools/formats.h"

int main(int argc, char** argv) {
  return tools::RunTool(
      "vlmr-clues", "vlmr-clues encode PLAIN.txt OUT\n       vlmr-clues decode CLUES OUT.txt", argc,
      argv, [](const std::vector<std::string>& args) {
        if (args.size() != 3 || (args[0] != "encode" && args[0] != "decode"))
          throw tools::UsageError{"encode or decode and two files are needed"};
        std::string bytes = tools::ReadWholeFile(args[1]);
        if (args[0] == "encode") {
          tools::WriteOutput(args[2], tools::ClueFile(tools::ParsePlainClues(bytes, args[1])));
        } else {
          tools::Clues clues = tools::ReadClueFile(bytes, args[1]);
          tools::WriteOutput(args[2], tools::PlainClues(clues));
          std::cout << args[1] << ": " << clues.seen << " clues seen\n";
        }
      });
}
