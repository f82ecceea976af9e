// vlmr-window-probe: the guide in its window, as vlmr runs it, telling what
// the window host does, for scripts/bench-window.sh and the window tests.
//
//   vlmr-window-probe [--trace FILE] [--sound FILE] [--let-sound-go SECONDS]
//
// --trace FILE  the display's refresh rate, then the host's key, delivery
//               and present times, the sound device's opening with its
//               fixed lead (from a tone's start to its first sample), its
//               tones, requests and closing, one a line
// --sound FILE  one line per tone the program asks for: start (host seconds),
//               frequency in Hz, duration in seconds, as vlmr-headless --sound
//               writes them
// --let-sound-go SECONDS  let the sound device go after this long without a
//               tone (the guide waits 30 s)
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "console/console.h"
#include "console/failure.h"
#include "hosts/sdl/sdl_host.h"
#include "vlmr/shared.h"

namespace {

constexpr const char* kUsage =
    "usage: vlmr-window-probe [--trace FILE] [--sound FILE] [--let-sound-go SECONDS]\n";

// A file written a line at a time, so that it can be read while the guide runs.
std::FILE* OpenLog(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (!file) {
    std::cerr << "vlmr-window-probe: cannot write " << path << "\n";
    std::exit(2);
  }
  std::setvbuf(file, nullptr, _IOLBF, 0);
  return file;
}

}  // namespace

int main(int argc, char** argv) {
  std::FILE* trace = nullptr;
  std::FILE* sound = nullptr;
  double let_sound_go_s = con::SdlHost::kAudioIdleClose_s;
  for (int i = 1; i < argc; i += 2) {
    std::string option = argv[i];
    if (i + 1 >= argc) option.clear();
    if (option == "--trace") {
      trace = OpenLog(argv[i + 1]);
    } else if (option == "--sound") {
      sound = OpenLog(argv[i + 1]);
    } else if (option == "--let-sound-go" && std::atof(argv[i + 1]) > 0) {
      let_sound_go_s = std::atof(argv[i + 1]);
    } else {
      std::cerr << kUsage;
      return 2;
    }
  }
  int status = 0;
  try {
    con::SdlHost host({.trace = trace,
                       .audio_trace = trace,
                       .sound_log = sound,
                       .audio_idle_close_s = let_sound_go_s});
    if (trace) std::fprintf(trace, "refresh %.3f\n", host.refresh_hz());
    con::Console console(host);
    console.set_clock_origin(con::LocalTimeOfDay_s());
    status = RunGuide(console);
  } catch (const con::NoWindow& error) {
    std::cerr << "vlmr-window-probe: no window could be opened (" << error.what() << ")\n";
    status = 1;
  } catch (const con::ProgramEnd& end) {
    status = end.status();
  }
  for (std::FILE* file : {trace, sound})
    if (file) std::fclose(file);
  return status;
}
