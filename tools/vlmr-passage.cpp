// vlmr-passage: builds a missing-words passage set (.MWD) from its readable
// source (see passage_build.h for the source form).
#include "tools/cli.h"
#include "tools/formats.h"
#include "tools/passage_build.h"

int main(int argc, char** argv) {
  return tools::RunTool("vlmr-passage", "vlmr-passage SOURCE.txt OUT.MWD", argc, argv,
                        [](const std::vector<std::string>& args) {
                          if (args.size() != 2)
                            throw tools::UsageError{"a source file and an output name are needed"};
                          auto screens =
                              tools::ParsePassages(tools::ReadWholeFile(args[0]), args[0]);
                          tools::WriteOutput(args[1], tools::PassageFile(screens));
                        });
}
