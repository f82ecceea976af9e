// vlmr: the study guide in a window, with sound and the printer.
#include <iostream>

#include "console/console.h"
#include "console/failure.h"
#include "hosts/sdl/sdl_host.h"
#include "vlmr/shared.h"

int main() {
  try {
    con::SdlHost host;
    con::Console console(host);
    console.set_clock_origin(con::LocalTimeOfDay_s());
    return RunGuide(console);
  } catch (const con::NoWindow& error) {
    std::cerr << "vlmr: no window could be opened (" << error.what()
              << "); run it in a desktop session, or use vlmr-headless to drive it without one\n";
    return 1;
  } catch (const con::ProgramEnd& end) {
    return end.status();
  }
}
