// vlmr: the study guide in a window, with sound and the printer.
#include <ctime>
#include <iostream>

#include "console/console.h"
#include "console/failure.h"
#include "hosts/sdl/sdl_host.h"
#include "vlmr/shared.h"

namespace {

// The local time of day, which the guide's clock reads from.
double SecondsSinceMidnight() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
}

}  // namespace

int main() {
  try {
    con::SdlHost host;
    con::Console console(host);
    console.set_clock_origin(SecondsSinceMidnight());
    return RunGuide(console);
  } catch (const con::NoWindow& error) {
    std::cerr << "vlmr: no window could be opened (" << error.what()
              << "); run it in a desktop session, or use vlmr-headless to drive it without one\n";
    return 1;
  } catch (const con::ProgramEnd& end) {
    return end.status();
  }
}
