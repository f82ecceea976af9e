// A host that does nothing: the tools drive the console model only to draw
// into its video memory and read it back, with no window, keys or sound.
#pragma once

#include <string>
#include <string_view>

#include "console/host.h"

namespace tools {

class IdleHost : public con::Host {
 public:
  void attach(const con::Video&) override {}
  double now_s() override { return now_s_; }
  void wait_s(double seconds) override { now_s_ += seconds; }
  std::string take_key() override { return {}; }
  void discard_keys() override {}
  void tone(double, double, double) override {}
  void printer_write(std::string_view) override {}
  void printer_end_job() override {}

 private:
  double now_s_ = 0;
};

}  // namespace tools
