#include "hosts/sdl/square_synth.h"

#include <algorithm>

namespace con {

SquareSynth::SquareSynth(int sample_rate)
    : sample_rate_(sample_rate), ramp_step_(1.0 / (kRamp_s * sample_rate)) {}

void SquareSynth::add(std::int64_t first, std::int64_t end, double frequency_hz) {
  first = std::max(first, rendered_);
  if (end <= first) return;
  if (!(frequency_hz > 0 && frequency_hz <= kHighestToneHz)) return;  // silent, a pause
  auto at = std::upper_bound(tones_.begin(), tones_.end(), first,
                             [](std::int64_t f, const Tone& t) { return f < t.first; });
  tones_.insert(at, Tone{first, end, frequency_hz});
}

// The envelope slews by one ramp step a sample: a tone rises from its first
// sample and falls from its end, so its length at half level is exact, notes
// that follow each other join without a dip, and the wave keeps its phase
// across a change of pitch and while it fades: nothing jumps, nothing clicks.
void SquareSynth::render(std::span<float> out) {
  if (envelope_ == 0 && (tones_.empty() || tones_.front().first >=
                                               rendered_ + static_cast<std::int64_t>(out.size()))) {
    std::fill(out.begin(), out.end(), 0.0f);  // silence, cheaply: nothing sounds or fades here
    rendered_ += static_cast<std::int64_t>(out.size());
    phase_ = 0;
    return;
  }
  for (float& sample : out) {
    const std::int64_t n = rendered_++;
    while (!tones_.empty() && tones_.front().end <= n) tones_.pop_front();
    const bool sounding = !tones_.empty() && tones_.front().first <= n;
    if (sounding) {
      last_hz_ = tones_.front().frequency_hz;
      envelope_ = std::min(1.0, envelope_ + ramp_step_);
    } else {
      envelope_ = std::max(0.0, envelope_ - ramp_step_);
    }
    if (envelope_ > 0) {
      phase_ += last_hz_ / sample_rate_;
      phase_ -= static_cast<int>(phase_);
    } else {
      phase_ = 0;  // a tone after silence starts at the beginning of a cycle
    }
    const double wave = phase_ < 0.5 ? 1.0 : -1.0;
    sample = static_cast<float>(kAmplitude * envelope_ * wave);
  }
}

std::int64_t SquareSynth::start_at(std::int64_t position) {
  position = std::max(position, rendered_);
  rendered_ = position;
  envelope_ = 0;
  phase_ = 0;
  if (tones_.empty() || tones_.front().first >= position) return 0;
  const std::int64_t moved = position - tones_.front().first;
  for (Tone& tone : tones_) {
    tone.first += moved;
    tone.end += moved;
  }
  return moved;
}

void SquareSynth::delay_waiting(std::int64_t samples) {
  for (Tone& tone : tones_) {
    if (tone.first < rendered_) continue;
    tone.first += samples;
    tone.end += samples;
  }
}

}  // namespace con
