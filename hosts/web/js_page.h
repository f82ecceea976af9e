// The page of the browser the guide runs in, through its JavaScript (page.js).
#pragma once

#include "hosts/web/page.h"

namespace con {

class JsPage : public Page {
 public:
  double now_s() override;
  void sleep_s(double seconds, bool wake_on_key) override;
  void show(const std::vector<std::uint8_t>& rgba) override;
  void mirror(const std::string& text) override;
  void announce(const std::string& words) override;
  double audio_now_s() override;
  void tone(double start_s, double when_s, double frequency_hz, double duration_s) override;
  void print(const std::string& sheet) override;
  void key_taken(std::string_view key) override;
};

// Stores the working folder in the browser's storage and waits until it is
// kept; or only starts storing it (stores keep their order).
void StoreWorkingFolder();
void StoreWorkingFolderSoon();
// Tells the page that the guide takes keys from now on.
void ReportStart();
// Tells the page that the guide has ended with this status.
void ReportEnd(int status);

}  // namespace con
