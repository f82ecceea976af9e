// A page for the web host's tests: a virtual clock that moves only when the
// host sleeps (by what it asked, plus the lateness a browser's timers have),
// keys that arrive at set times and end a sleep that waits for them, and a
// record of everything the host showed, played, printed and read.
#pragma once

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "hosts/web/page.h"
#include "hosts/web/web_host.h"

namespace con::testing {

class FakePage : public Page {
 public:
  struct Sleep {
    double at_s, asked_s;
    bool wake_on_key;
  };
  struct Tone {
    double start_s, when_s, frequency_hz, duration_s;
  };
  struct TimedKey {
    double at_s;
    BrowserKey key;
  };

  // The shortest real sleep (browsers clamp nested timers) and how late every
  // timer fires.
  double min_sleep_s = 0.004;
  double lateness_s = 0.0005;
  double audio_clock_offset_s = -1;  // audio time = page time + this; negative: no sound

  WebHost* host = nullptr;  // receives the keys
  std::deque<TimedKey> keys_to_come;
  std::vector<Sleep> sleeps;
  std::vector<double> shows_at;
  std::vector<std::string> mirrors;
  std::vector<std::string> announced;
  std::vector<Tone> tones;
  std::vector<std::string> printed;
  std::vector<std::string> taken;

  double now_s() override { return now_; }
  void sleep_s(double seconds, bool wake_on_key) override {
    sleeps.push_back({now_, seconds, wake_on_key});
    double until = now_ + (seconds > 0 ? std::max(seconds, min_sleep_s) : 0) + lateness_s;
    if (wake_on_key && !keys_to_come.empty() && keys_to_come.front().at_s <= until)
      until = std::max(now_, keys_to_come.front().at_s);
    now_ = until;
    while (!keys_to_come.empty() && keys_to_come.front().at_s <= now_) {
      if (host) host->key_event(keys_to_come.front().key);
      keys_to_come.pop_front();
    }
  }
  void show(const std::vector<std::uint8_t>& rgba) override {
    shows_at.push_back(now_);
    last_frame = rgba;
  }
  void mirror(const std::string& text) override { mirrors.push_back(text); }
  void announce(const std::string& words) override { announced.push_back(words); }
  double audio_now_s() override {
    return audio_clock_offset_s < 0 ? -1 : now_ + audio_clock_offset_s;
  }
  void tone(double start_s, double when_s, double frequency_hz, double duration_s) override {
    tones.push_back({start_s, when_s, frequency_hz, duration_s});
  }
  void print(const std::string& sheet) override { printed.push_back(sheet); }
  void key_taken(std::string_view key) override { taken.emplace_back(key); }

  // Work of the program between waits.
  void advance(double seconds) { now_ += seconds; }

  std::vector<std::uint8_t> last_frame;

 private:
  double now_ = 100;  // the page has been open a while
};

}  // namespace con::testing
