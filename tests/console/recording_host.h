// A host for console tests: a virtual clock that moves only by waits, keys
// queued by the test, and a record of every tone, wait and printed byte.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "console/host.h"

namespace con::testing {

struct Tone {
  double start_s, frequency_hz, duration_s;
};

class RecordingHost : public Host {
 public:
  void attach(const Video&) override {}
  double now_s() override { return now_s_; }
  void wait_s(double seconds) override {
    if (seconds > 0) now_s_ += seconds;
    ++waits;
    // A key that the test said arrives at a given time becomes available then.
    while (!timed_keys.empty() && timed_keys.front().first <= now_s_) {
      keys.push_back(timed_keys.front().second);
      timed_keys.pop_front();
    }
  }
  std::string take_key() override {
    ++key_polls;
    if (keys.empty()) return {};
    std::string key = keys.front();
    keys.pop_front();
    return key;
  }
  void discard_keys() override { keys.clear(); }
  void tone(double start_s, double frequency_hz, double duration_s) override {
    tones.push_back({start_s, frequency_hz, duration_s});
  }
  void printer_write(std::string_view bytes) override { printed += bytes; }
  void printer_end_job() override { ++jobs; }

  std::deque<std::string> keys;
  std::deque<std::pair<double, std::string>> timed_keys;  // (arrival time, key)
  std::vector<Tone> tones;
  std::string printed;
  int jobs = 0;
  int waits = 0;
  int key_polls = 0;

 private:
  double now_s_ = 0;
};

}  // namespace con::testing
