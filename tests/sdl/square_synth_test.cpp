// The tone speaker's voice, rendered offline through the same mixing code the
// audio callback uses.
#include "hosts/sdl/square_synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kRate = 48000;

std::vector<float> Render(con::SquareSynth& synth, double seconds) {
  std::vector<float> out(static_cast<std::size_t>(seconds * kRate));
  // in callback-sized pieces, as the device asks for them
  for (std::size_t at = 0; at < out.size(); at += 512)
    synth.render(std::span<float>(out.data() + at, std::min<std::size_t>(512, out.size() - at)));
  return out;
}

std::int64_t At(double seconds) { return std::llround(seconds * kRate); }

// Sign changes from negative to positive within [from, to).
int RisingCrossings(const std::vector<float>& s, std::int64_t from, std::int64_t to) {
  int count = 0;
  for (std::int64_t i = std::max<std::int64_t>(from, 1); i < to; ++i)
    if (s[i - 1] < 0 && s[i] >= 0) ++count;
  return count;
}

// First and last sample whose level is at least half the full amplitude.
std::pair<std::int64_t, std::int64_t> Sounding(const std::vector<float>& s, std::int64_t from,
                                               std::int64_t to) {
  std::int64_t first = -1, last = -1;
  for (std::int64_t i = from; i < to; ++i)
    if (std::fabs(s[i]) >= con::SquareSynth::kAmplitude / 2) {
      if (first < 0) first = i;
      last = i;
    }
  return {first, last};
}

TEST(SquareSynth, TonesSoundAtTheirPitchStartAndLength) {
  con::SquareSynth synth(kRate);
  // O2 A, O3 C and the beep, one after another with a rest between the last two
  synth.add(At(0.1), At(0.6), 440);
  synth.add(At(0.6), At(1.1), 523.25);
  synth.add(At(1.3), At(1.55), 800);
  std::vector<float> s = Render(synth, 1.8);

  EXPECT_EQ(Sounding(s, 0, At(0.1)).first, -1) << "silent before the first tone";
  // a whole number of cycles per second of tone, within one edge
  EXPECT_NEAR(RisingCrossings(s, At(0.1), At(0.6)), 220, 1);
  EXPECT_NEAR(RisingCrossings(s, At(0.6), At(1.1)), 261.6, 1);
  EXPECT_NEAR(RisingCrossings(s, At(1.3), At(1.55)), 200, 1);

  auto [first, last] = Sounding(s, 0, At(1.2));
  EXPECT_NEAR(first, At(0.1), con::SquareSynth::kRamp_s * kRate);
  EXPECT_NEAR(last, At(1.1), con::SquareSynth::kRamp_s * kRate);
  auto [beep_first, beep_last] = Sounding(s, At(1.2), At(1.8));
  EXPECT_NEAR((beep_last - beep_first) / double(kRate), 0.25, con::SquareSynth::kRamp_s);
  EXPECT_EQ(Sounding(s, At(1.57), At(1.8)).first, -1) << "silent after the last tone";
}

TEST(SquareSynth, PlaysAtAComfortableLevelWithoutClicks) {
  con::SquareSynth synth(kRate);
  synth.add(At(0.05), At(0.30), 1000);
  synth.add(At(0.30), At(0.55), 1500);  // legato: no dip where the notes meet
  std::vector<float> s = Render(synth, 0.6);
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  EXPECT_NEAR(20 * std::log10(peak), -12, 0.1);
  for (std::int64_t i = At(0.1); i < At(0.5); ++i)
    ASSERT_GE(std::fabs(s[i]), con::SquareSynth::kAmplitude * 0.999) << "a dip at sample " << i;
  // where the sound starts and stops its level moves one ramp step a sample, never in a jump
  const double ramp_step = con::SquareSynth::kAmplitude / (con::SquareSynth::kRamp_s * kRate);
  for (std::int64_t edge : {At(0.05), At(0.55)})
    for (std::int64_t i = edge - 5; i < edge + 2 * con::SquareSynth::kRamp_s * kRate; ++i)
      ASSERT_LE(std::fabs(std::fabs(s[i]) - std::fabs(s[i - 1])), ramp_step + 1e-6)
          << "sample " << i;
  EXPECT_EQ(s[At(0.55) + con::SquareSynth::kRamp_s * kRate + 1], 0.0f) << "quiet once faded";
}

TEST(SquareSynth, PausesAndInaudiblePitchesAreSilent) {
  con::SquareSynth synth(kRate);
  synth.add(At(0.0), At(0.2), 32767);  // the pause frequency
  synth.add(At(0.2), At(0.4), 20001);
  synth.add(At(0.4), At(0.5), 0);
  std::vector<float> s = Render(synth, 0.5);
  for (float v : s) ASSERT_EQ(v, 0.0f);
  EXPECT_TRUE(synth.idle());
}

TEST(SquareSynth, ALateToneStartsAtOnceAndKeepsItsEnd) {
  con::SquareSynth synth(kRate);
  Render(synth, 0.1);
  synth.add(At(0.05), At(0.2), 500);  // half of it is already past
  std::vector<float> s = Render(synth, 0.2);
  auto [first, last] = Sounding(s, 0, static_cast<std::int64_t>(s.size()));
  EXPECT_NEAR(first, 0, con::SquareSynth::kRamp_s * kRate);
  EXPECT_NEAR(last, At(0.1), con::SquareSynth::kRamp_s * kRate);
}

TEST(SquareSynth, ADeviceStartingLateMovesTheWaitingSoundWholeAndOnTimeMovesNothing) {
  // A device just opened starts at 0.2 s; the sound waiting for it was asked
  // for at 0.18 s (too soon for it) or at 0.25 s (in time).
  struct Case {
    const char* name;
    double first_s;
    double moved_s;
  } cases[] = {{"too soon", 0.18, 0.02}, {"in time", 0.25, 0.0}};
  for (const Case& c : cases) {
    con::SquareSynth synth(kRate);
    synth.add(At(c.first_s), At(c.first_s + 0.1), 600);
    synth.add(At(c.first_s + 0.15), At(c.first_s + 0.25), 500);  // after a rest
    EXPECT_EQ(synth.start_at(At(0.2)), At(c.moved_s)) << c.name;
    EXPECT_EQ(synth.rendered(), At(0.2)) << c.name;
    EXPECT_EQ(synth.start_at(At(0.1)), 0) << c.name << ": never back";
    EXPECT_EQ(synth.rendered(), At(0.2)) << c.name;
    std::vector<float> s = Render(synth, 0.5);  // from 0.2 s on
    const double first_s = c.first_s + c.moved_s - 0.2;
    auto [first, last] = Sounding(s, 0, At(first_s + 0.12));
    EXPECT_NEAR(first, At(first_s) + con::SquareSynth::kRamp_s * kRate / 2, 1) << c.name;
    EXPECT_NEAR(last, At(first_s + 0.1), con::SquareSynth::kRamp_s * kRate) << c.name;
    EXPECT_NEAR(RisingCrossings(s, At(first_s), At(first_s + 0.1)), 60, 1) << c.name << ": whole";
    auto [next, next_last] = Sounding(s, At(first_s + 0.12), At(0.5));
    EXPECT_NEAR(next, At(first_s + 0.15) + con::SquareSynth::kRamp_s * kRate / 2, 1)
        << c.name << ": the rest keeps its place after the first";
    EXPECT_NEAR(next_last, At(first_s + 0.25), con::SquareSynth::kRamp_s * kRate) << c.name;
  }
}

TEST(SquareSynth, DelayingMovesOnlyTheTonesNotBegun) {
  con::SquareSynth synth(kRate);
  synth.add(At(0.0), At(0.1), 600);  // begun when the delay comes
  synth.add(At(0.2), At(0.3), 500);  // waiting
  Render(synth, 0.05);
  synth.delay_waiting(At(0.01));
  std::vector<float> s = Render(synth, 0.35);  // from 0.05 s on
  EXPECT_NEAR(Sounding(s, 0, At(0.1)).second, At(0.05), con::SquareSynth::kRamp_s * kRate)
      << "the tone sounding ends where it did";
  auto [next, next_last] = Sounding(s, At(0.1), At(0.35));
  EXPECT_NEAR(next, At(0.16) + con::SquareSynth::kRamp_s * kRate / 2, 1);
  EXPECT_NEAR(next_last, At(0.26), con::SquareSynth::kRamp_s * kRate);
}

}  // namespace
