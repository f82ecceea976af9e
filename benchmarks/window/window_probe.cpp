// vlmr-window-probe: the guide in its window, as vlmr runs it, writing the
// host's key, delivery and present times to the file named by its argument
// (for scripts/bench-window.sh).
#include <cstdio>
#include <ctime>
#include <iostream>

#include "console/console.h"
#include "console/failure.h"
#include "hosts/sdl/sdl_host.h"
#include "vlmr/shared.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: vlmr-window-probe TRACE_FILE\n";
    return 2;
  }
  std::FILE* trace = std::fopen(argv[1], "w");
  if (!trace) {
    std::cerr << "vlmr-window-probe: cannot write " << argv[1] << "\n";
    return 2;
  }
  std::setvbuf(trace, nullptr, _IOLBF, 0);
  int status = 0;
  try {
    con::SdlHost host;
    host.set_trace(trace);
    std::fprintf(trace, "refresh %.3f\n", host.refresh_hz());
    con::Console console(host);
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    console.set_clock_origin(local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec);
    status = RunGuide(console);
  } catch (const con::NoWindow& error) {
    std::cerr << "vlmr-window-probe: no window could be opened (" << error.what() << ")\n";
    status = 1;
  } catch (const con::ProgramEnd& end) {
    status = end.status();
  }
  std::fclose(trace);
  return status;
}
