#include "hosts/web/js_page.h"

#include <emscripten.h>

// The page's side is the VlmrPage object of page.js; FS is emscripten's file
// system, whose working folder is mounted on the browser's IndexedDB.
EM_JS(double, vlmr_page_now_ms, (), { return performance.now(); });
EM_ASYNC_JS(void, vlmr_page_sleep, (double ms, int wake_on_key),
            { await VlmrPage.sleep(ms, wake_on_key != 0); });
EM_JS(void, vlmr_page_show, (const unsigned char* rgba, int size),
      { VlmrPage.show(HEAPU8.subarray(rgba, rgba + size)); });
EM_JS(void, vlmr_page_mirror, (const char* text), { VlmrPage.mirror(UTF8ToString(text)); });
EM_JS(void, vlmr_page_announce, (const char* words), { VlmrPage.announce(UTF8ToString(words)); });
EM_JS(double, vlmr_page_audio_now, (), { return VlmrPage.audioNow(); });
EM_JS(void, vlmr_page_tone, (double start_s, double when_s, double hz, double duration_s),
      { VlmrPage.tone(start_s, when_s, hz, duration_s); });
EM_JS(void, vlmr_page_print, (const char* sheet), { VlmrPage.print(UTF8ToString(sheet)); });
EM_JS(void, vlmr_page_key_taken, (const unsigned char* bytes, int length),
      { VlmrPage.keyTaken(Array.from(HEAPU8.subarray(bytes, bytes + length))); });
EM_ASYNC_JS(void, vlmr_page_store, (), { await VlmrPage.store(FS); });
EM_JS(void, vlmr_page_store_soon, (), { VlmrPage.storeSoon(FS); });
EM_JS(void, vlmr_page_started, (), { VlmrPage.started(); });
EM_JS(void, vlmr_page_ended, (int status), { VlmrPage.ended(status); });

namespace con {

double JsPage::now_s() { return vlmr_page_now_ms() / 1000; }

void JsPage::sleep_s(double seconds, bool wake_on_key) {
  vlmr_page_sleep(seconds * 1000, wake_on_key ? 1 : 0);
}

void JsPage::show(const std::vector<std::uint8_t>& rgba) {
  vlmr_page_show(rgba.data(), static_cast<int>(rgba.size()));
}

void JsPage::mirror(const std::string& text) { vlmr_page_mirror(text.c_str()); }

void JsPage::announce(const std::string& words) { vlmr_page_announce(words.c_str()); }

double JsPage::audio_now_s() { return vlmr_page_audio_now(); }

void JsPage::tone(double start_s, double when_s, double frequency_hz, double duration_s) {
  vlmr_page_tone(start_s, when_s, frequency_hz, duration_s);
}

void JsPage::print(const std::string& sheet) { vlmr_page_print(sheet.c_str()); }

void JsPage::key_taken(std::string_view key) {
  vlmr_page_key_taken(reinterpret_cast<const unsigned char*>(key.data()),
                      static_cast<int>(key.size()));
}

void StoreWorkingFolder() { vlmr_page_store(); }

void StoreWorkingFolderSoon() { vlmr_page_store_soon(); }

void ReportStart() { vlmr_page_started(); }

void ReportEnd(int status) { vlmr_page_ended(status); }

}  // namespace con
