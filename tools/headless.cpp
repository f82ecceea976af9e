// vlmr-headless: runs the guide on the scripted host (see README).
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "console/console.h"
#include "console/failure.h"
#include "hosts/headless/scripted_host.h"
#include "vlmr/shared.h"

namespace {

constexpr const char* kUsage =
    "usage: vlmr-headless [--dir DIR] [--printer FILE] [--sound FILE] [--clock SECONDS] SCRIPT";

// An empty string means the argument was not given. The default clock, 36000 seconds after
// midnight, is 10:00.
struct Arguments {
  std::string dir, printer, sound, script;
  double clock_s = 36000;
};

// Does not return, so callers need no error path. It leaves through exit, which skips the
// destructors of locals; main calls it only before the host and console exist.
[[noreturn]] void Usage(const std::string& message) {
  std::cerr << "vlmr-headless: " << message << "\n" << kUsage << "\n";
  std::exit(2);
}

// Resolves against the current folder, so it must run before main changes folder. An empty path
// stays empty, which keeps "not given" recognisable.
std::string Absolute(const std::string& path) {
  return path.empty() ? path : std::filesystem::absolute(path).string();
}

Arguments Parse(int argc, char** argv) {
  Arguments args;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) Usage(arg + " needs a value");
      // Advances the loop's own index, so the value is not read again as an option. It may start
      // with a dash: "--clock -5" reaches the range test and fails there.
      return argv[++i];
    };
    if (arg == "--dir")
      args.dir = value();
    else if (arg == "--printer")
      args.printer = Absolute(value());
    else if (arg == "--sound")
      args.sound = Absolute(value());
    else if (arg == "--clock") {
      std::string text = value();
      char* end = nullptr;
      args.clock_s = std::strtod(text.c_str(), &end);
      // Text after the number is refused, as in "12x". The range test is written as a negation so
      // that NaN, which fails every comparison, is refused too.
      if (*end != '\0' || !(args.clock_s >= 0 && args.clock_s < 86400))
        Usage("--clock needs seconds since midnight (0 to 86399)");
    } else if (arg == "--help" || arg == "-h") {
      std::cout << kUsage << "\n";
      std::exit(0);
    } else if (!arg.empty() && arg[0] == '-')
      Usage("unknown option " + arg);
    else if (args.script.empty())
      args.script = arg;
    else
      Usage("only one script");
  }
  if (args.script.empty()) Usage("no script");
  return args;
}

}  // namespace

int main(int argc, char** argv) {
  Arguments args = Parse(argc, argv);
  // Opened before the change of folder, so a relative script name counts from the starting folder.
  std::ifstream in(args.script, std::ios::binary);
  if (!in) Usage("cannot read the script " + args.script);
  std::stringstream text;
  text << in.rdbuf();
  std::vector<con::ScriptCommand> script;
  try {
    script = con::ParseScript(text.str());
  } catch (const con::ScriptError& error) {
    std::cerr << "vlmr-headless: " << args.script << ": " << error.what() << "\n";
    return 2;
  }
  // png paths in the script are taken from the folder the runner started in
  for (auto& command : script)
    if (command.kind == con::ScriptCommand::Kind::kPng) command.path = Absolute(command.path);
  // From here on relative names are looked up in the new folder, so the script and the output
  // paths must be settled by now.
  if (!args.dir.empty() && chdir(args.dir.c_str()) != 0)
    Usage("cannot enter the folder " + args.dir);
  try {
    con::ScriptedHost host(std::move(script), {args.printer, args.sound}, std::cout);
    con::Console console(host);
    console.set_clock_origin(args.clock_s);
    try {
      // Both ways the guide can end give the exit status: its return value, or the status carried
      // by ProgramEnd. The inner handler takes ProgramEnd before the general one can turn it into
      // status 2.
      return RunGuide(console);
    } catch (const con::ProgramEnd& end) {
      return end.status();
    }
  } catch (const std::exception& error) {
    std::cerr << "vlmr-headless: " << error.what() << "\n";
    return 2;
  }
}
