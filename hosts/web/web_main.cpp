// vlmr-web: the study guide in a web page. The page (page.js) has mounted the
// working folder from the browser's storage and, on the first visit, after
// `?reset` or when the site brings a new data set, fetched that data set
// into the bundle folder; the guide brings the working folder up to date
// from it, stores it, and runs there.
#include <emscripten.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>

#include "console/console.h"
#include "console/failure.h"
#include "console/save_hook.h"
#include "hosts/web/js_page.h"
#include "hosts/web/web_host.h"
#include "hosts/web/working_folder.h"
#include "vlmr/shared.h"

namespace {

constexpr const char* kWorkingFolder = "/vellamore";
constexpr const char* kBundleFolder = "/bundle";
constexpr int kKeyTextBytes = 64;

con::WebHost* web_host = nullptr;
char key_text[2 * kKeyTextBytes];  // the event's key, then its code, each NUL-terminated

// The modifier bits of vlmr_key_event, as page.js sends them.
enum Modifier { kShift = 1, kCtrl = 2, kAlt = 4, kAltGraph = 8, kMeta = 16 };
// What vlmr_key_event returns: bits the page acts on.
enum KeyAnswer { kBrowserDefault = 1, kFullScreen = 2 };

void UpdateFromBundle() {
  std::error_code ec;
  if (!std::filesystem::is_directory(kBundleFolder, ec)) return;
  try {
    con::UpdateWorkingFolder(kBundleFolder, kWorkingFolder);
  } catch (const std::exception& error) {
    std::cerr << "vlmr-web: the working folder could not be brought up to date: " << error.what()
              << "\n";
  }
  std::filesystem::remove_all(kBundleFolder, ec);
  // Nothing of the student's is at stake yet: the guide starts while the
  // folder is stored, and a save later waits for it.
  con::StoreWorkingFolderSoon();
}

}  // namespace

// The page writes a key event's key and code here before calling vlmr_key_event.
extern "C" EMSCRIPTEN_KEEPALIVE char* vlmr_key_text() { return key_text; }

extern "C" EMSCRIPTEN_KEEPALIVE int vlmr_key_event(int modifiers) {
  if (!web_host) return kBrowserDefault;
  key_text[kKeyTextBytes - 1] = key_text[2 * kKeyTextBytes - 1] = '\0';
  con::BrowserKey event;
  event.key = key_text;
  event.code = key_text + kKeyTextBytes;
  event.shift = modifiers & kShift;
  event.ctrl = modifiers & kCtrl;
  event.alt = modifiers & kAlt;
  event.alt_graph = modifiers & kAltGraph;
  event.meta = modifiers & kMeta;
  con::BrowserKeyResult result = web_host->key_event(event);
  return (result.browser_default ? kBrowserDefault : 0) | (result.full_screen ? kFullScreen : 0);
}

// A tap on the screen at fractions of its width and height; the number of
// keys it gave the guide.
extern "C" EMSCRIPTEN_KEEPALIVE int vlmr_tap(double x_fraction, double y_fraction) {
  return web_host ? web_host->tap(x_fraction, y_fraction) : 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE void vlmr_redraw() {
  if (web_host) web_host->redraw();
}

int main() {
  UpdateFromBundle();
  if (chdir(kWorkingFolder) != 0) {
    std::cerr << "vlmr-web: no working folder\n";
    con::ReportEnd(1);
    return 1;
  }
  con::SetSavedHook(&con::StoreWorkingFolder);
  con::JsPage page;
  con::WebHost host(page);
  web_host = &host;
  con::ReportStart();
  int status = 0;
  try {
    con::Console console(host);
    console.set_clock_origin(con::LocalTimeOfDay_s());
    status = RunGuide(console);
  } catch (const con::ProgramEnd& end) {
    status = end.status();
  }
  web_host = nullptr;
  con::ReportEnd(status);
  return status;
}
