// Flood fill of the whole graphics screen, the worst case of a paint.
#include <benchmark/benchmark.h>

#include "console/console.h"
#include "tools/idle_host.h"

namespace {

void BM_FullScreenPaint(benchmark::State& state) {
  tools::IdleHost host;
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
