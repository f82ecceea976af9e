// Flood fill of the whole graphics screen, the worst case of a paint.
#include <benchmark/benchmark.h>

#include "console/console.h"
#include "console/host.h"

namespace {

class IdleHost : public con::Host {
 public:
  void attach(const con::Video&) override {}
  double now_s() override { return now_; }
  void wait_s(double seconds) override { now_ += seconds; }
  std::string take_key() override { return {}; }
  void discard_keys() override {}
  void tone(double, double, double) override {}
  void printer_write(std::string_view) override {}
  void printer_end_job() override {}

 private:
  double now_ = 0;
};

void BM_FullScreenPaint(benchmark::State& state) {
  IdleHost host;
  con::Console console(host);
  console.set_graphics_mode();
  int fill = 1;
  for (auto _ : state) {
    console.paint(160, 100, fill, 3);
    fill = fill == 1 ? 2 : 1;
  }
}
BENCHMARK(BM_FullScreenPaint);

}  // namespace
