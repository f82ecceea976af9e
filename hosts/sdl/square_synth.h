// The tone speaker's voice: a square wave that plays scheduled tones at exact
// sample positions. Pure: the SDL host feeds its audio callback from it, and
// tests render into a buffer.
#pragma once

#include <cstdint>
#include <deque>
#include <span>

#include "console/host.h"

namespace con {

class SquareSynth {
 public:
  static constexpr double kAmplitude = 0.25;  // -12 dBFS
  static constexpr double kRamp_s = 0.0015;   // fade in and out, so notes do not click

  explicit SquareSynth(int sample_rate);

  int sample_rate() const { return sample_rate_; }
  // Samples rendered so far: the position of the next sample render() writes.
  std::int64_t rendered() const { return rendered_; }
  // True when nothing sounds, fades or waits at the render position.
  bool idle() const { return tones_.empty() && envelope_ == 0; }
  // A tone from sample first to sample end (exclusive). Tones are kept in
  // order of start; one that starts before what is already rendered starts now.
  void add(std::int64_t first, std::int64_t end, double frequency_hz);
  // The next samples, in -1..1.
  void render(std::span<float> out);
  // Moves the render position on to `position` without rendering, as if
  // silence had been played up to it (a device just opened starts there).
  // Tones that would start before it wait for it, all moved by the same
  // number of samples so that they keep their spacing; returns that number.
  std::int64_t start_at(std::int64_t position);
  // Moves the tones that have not begun this many samples later.
  void delay_waiting(std::int64_t samples);

 private:
  struct Tone {
    std::int64_t first, end;
    double frequency_hz;
  };
  int sample_rate_;
  double ramp_step_;
  std::int64_t rendered_ = 0;
  std::deque<Tone> tones_;
  double phase_ = 0;     // of the square wave, in cycles (0..1)
  double last_hz_ = 0;   // the pitch that sounds, or fades
  double envelope_ = 0;  // 0..1, slewing towards the sounding tone's level
};

}  // namespace con
