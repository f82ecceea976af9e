// Frame rasterisation cost: a full 80-column text page and a full graphics screen.
#include <benchmark/benchmark.h>

#include "console/raster.h"

namespace {

// Text and colours vary from cell to cell so that the measured frame is no run of equal cells.
void BM_RasteriseText80(benchmark::State& state) {
  con::Video video;
  for (int row = 1; row <= con::kTextRows; ++row)
    for (int col = 1; col <= 80; ++col) {
      int offset = video.cell_offset(0, row, col);
      // The cast keeps the low 8 bits: row 4, column 1 gives 321, stored as 65.
      video.ram[offset] = static_cast<std::uint8_t>(row * 80 + col);
      video.ram[offset + 1] = static_cast<std::uint8_t>(row * 7 + col * 13);
    }
  video.cursor_visible = true;
  con::FrameImage frame;
  double time_s = 0;
  for (auto _ : state) {
    con::Rasterise(video, time_s, frame);
    benchmark::DoNotOptimize(frame.data());
    time_s += 0.01;
  }
}
BENCHMARK(BM_RasteriseText80);

void BM_RasteriseGraphics(benchmark::State& state) {
  con::Video video;
  video.mode = con::ScreenMode::kGraphics;
  // 37 is odd, so every 256 bytes in a row hold each byte value once, and with them every mix of
  // four pixels.
  for (int i = 0; i < con::kVideoBytes; ++i) video.ram[i] = static_cast<std::uint8_t>(i * 37);
  con::FrameImage frame;
  for (auto _ : state) {
    con::Rasterise(video, 0.0, frame);
    benchmark::DoNotOptimize(frame.data());
  }
}
BENCHMARK(BM_RasteriseGraphics);

}  // namespace
