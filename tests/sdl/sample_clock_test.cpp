// The sound device's sample positions on the host's clock, learnt from the
// times at which made-up devices ask for samples: devices that pace
// themselves, and sound servers that keep a queue and ask on a grid of their
// own, running and started again.
#include "hosts/sdl/sample_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

constexpr double kRate = 48000;
constexpr int kBuffer = 512;

// A device that asks for a buffer whenever it has played one: at its own pace,
// from `start_s` on, each request late by late_s(k) (a request is never early).
struct Device {
  double pace_hz = kRate;
  double start_s = 0;
  std::int64_t first = 0;
  std::function<double(int)> late_s = [](int) { return 0.0; };

  // The true place of the device on the host's clock.
  double position(double t_s) const { return first + (t_s - start_s) * pace_hz; }
  // Feeds the clock `count` requests from request number `from` on.
  void run(con::SampleClock& clock, int from, int count) const {
    for (int k = from; k < from + count; ++k) {
      std::int64_t at = first + static_cast<std::int64_t>(k) * kBuffer;
      clock.observe(start_s + k * kBuffer / pace_hz + late_s(k), at);
    }
  }
};

double MsOff(const con::SampleClock& clock, const Device& device, double t_s) {
  return (clock.position(t_s) - device.position(t_s)) / kRate * 1000;
}

TEST(SampleClock, FollowsTheDeviceWhateverItsRequestsDo) {
  struct Case {
    const char* name;
    Device device;
    double max_ms_off;
  } cases[] = {
      {"on time", Device{}, 0.01},
      {"every third request 4 ms late", Device{.late_s = [](int k) { return k % 3 ? 0 : 0.004; }},
       0.01},
      {"most requests a little late, some very",
       Device{.late_s = [](int k) { return 0.0002 * (k % 5) + (k % 17 == 0 ? 0.008 : 0); }}, 0.25},
      {"two buffers asked for at once now and then",
       Device{.late_s = [](int k) { return k % 10 == 9 ? kBuffer / kRate : 0.0; }}, 0.01},
      {"a device 0.5% fast", Device{.pace_hz = kRate * 1.005}, 0.05},
      {"a device 2% slow, late now and then",
       Device{.pace_hz = kRate * 0.98, .late_s = [](int k) { return k % 7 ? 0 : 0.003; }}, 0.05},
      {"a device that started late with its own count", Device{.start_s = 3.5, .first = 1234567},
       0.01},
  };
  for (const Case& c : cases) {
    con::SampleClock clock(kRate);
    const int requests = static_cast<int>(5 * c.device.pace_hz / kBuffer);  // five seconds
    c.device.run(clock, 0, requests);
    const double end_s = c.device.start_s + requests * kBuffer / c.device.pace_hz;
    for (double t : {end_s - 0.004, end_s, end_s + 0.011})
      EXPECT_NEAR(MsOff(clock, c.device, t), 0, c.max_ms_off) << c.name << " at " << t;
  }
}

TEST(SampleClock, NeverStandsBehindWhatTheDeviceHasAskedFor) {
  // A tone placed one buffer and more past position(now) is then never in a
  // buffer the device already has, however late its requests come.
  Device device{.late_s = [](int k) { return 0.001 * ((k * 7) % 11); }};
  con::SampleClock clock(kRate);
  for (int k = 0; k < 1000; ++k) {
    device.run(clock, k, 1);
    const double asked_s = k * kBuffer / kRate + device.late_s(k);
    ASSERT_GE(clock.position(asked_s), static_cast<double>(k) * kBuffer) << "request " << k;
  }
}

TEST(SampleClock, FollowsADeviceThatLostTimeOnceItsRequestsShowIt) {
  // A device with no queue of its own (a file writer) that wakes 5 ms late
  // goes on from there: its place on the clock moves back for good.
  Device device;
  con::SampleClock clock(kRate);
  device.run(clock, 0, 400);
  Device after = device;
  after.start_s += 0.005;
  after.run(clock, 400, 20);  // 0.2 s of requests from the later place
  const double end_s = after.start_s + 420 * kBuffer / kRate;
  EXPECT_NEAR(MsOff(clock, after, end_s), 0, 0.01);
}

TEST(SampleClock, RunsOnAtTheLastPaceWhileTheDeviceAsksForNothing) {
  Device device{.pace_hz = kRate * 1.01};
  con::SampleClock clock(kRate);
  EXPECT_DOUBLE_EQ(clock.position(2.0), 2.0 * kRate) << "before any request, the nominal rate";
  device.run(clock, 0, 600);
  EXPECT_NEAR(clock.pace_hz(), device.pace_hz, 1);
  // Ten seconds without a request: where the device would be.
  EXPECT_NEAR(MsOff(clock, device, 600 * kBuffer / device.pace_hz + 10), 0, 0.2);
}

TEST(SampleClock, DoesNotBelieveAPaceFarFromTheNominalRate) {
  Device device{.pace_hz = kRate * 1.5};  // requests that cannot be a device at this rate
  con::SampleClock clock(kRate);
  device.run(clock, 0, 800);
  EXPECT_DOUBLE_EQ(clock.pace_hz(), kRate);
}

// A sound server: it plays at its pace, keeps `queue` samples asked for ahead
// of what it plays, a buffer at a time, and asks for them on a grid of its own, every `grid`
// samples from grid_phase(t) on (and late_steps(t) steps later), so that a
// request comes late by a part of a grid step. Started again, its queue
// empty, it asks at once for half as much again as its queue, then plays
// from its start.
struct Server {
  double pace_hz = kRate;
  int buffer = 128;
  std::int64_t queue = 384;
  int grid = 96;
  std::function<double(double)> grid_phase = [](double) { return 0.0; };
  std::function<int(double)> late_steps = [](double) { return 0; };
  double plays_from_s = 0;  // it plays sample plays_first then
  std::int64_t plays_first = -384;
  std::int64_t next = 0;  // the first sample of its next request

  // Where it stands: what it would ask for at t_s, on time.
  double position(double t_s) const { return plays_first + queue + (t_s - plays_from_s) * pace_hz; }
  double asks_at(std::int64_t first) const {
    const double on_time_s = plays_from_s + (first - queue - plays_first) / pace_hz;
    const double to_tick = std::fmod(grid_phase(on_time_s) - first + 1e9 * grid, grid);
    return on_time_s + (to_tick + late_steps(on_time_s) * grid) / pace_hz;
  }
  // Asks for buffers until host time until_s.
  void run(con::SampleClock& clock, double until_s) {
    for (; asks_at(next) < until_s; next += buffer) clock.observe(asks_at(next), next);
  }
  // Started again at t_s, playing from its start after holds_s: returns
  // where the clock started it.
  std::int64_t start(con::SampleClock& clock, double t_s, double holds_s = 0) {
    const std::int64_t start = clock.restart(t_s, next);
    plays_from_s = t_s + holds_s;
    plays_first = start;
    for (next = start + buffer; next - start < queue * 3 / 2; next += buffer)
      clock.observe(t_s + 1e-5 * static_cast<double>((next - start) / buffer), next);
    return start;
  }
};

double MsOff(const con::SampleClock& clock, const Server& server, double t_s) {
  return (clock.position(t_s) - server.position(t_s)) / kRate * 1000;
}

TEST(SampleClock, FindsWhereASoundServerStandsThoughItsRequestsComeLateOnItsOwnGrid) {
  // Its grid, a quarter of its buffer, has a phase that wanders slowly, so
  // that for tens of milliseconds at a time every request is late by much
  // the same part of a step; and for half a second every request may be a
  // step later still.
  auto wanders = [](double t) { return 64 * std::fmod(t / 0.09, 1.0); };
  struct Case {
    const char* name;
    std::function<int(double)> late_steps;
  } cases[] = {
      {"a phase that wanders", [](double) { return 0; }},
      {"and a stretch a step late", [](double t) { return t > 4 && t < 4.5; }},
  };
  for (const Case& c : cases) {
    Server server{.buffer = 256, .grid = 64, .grid_phase = wanders, .late_steps = c.late_steps};
    con::SampleClock clock(kRate, con::SampleClock::kSteadyEdgeWindow_s);
    con::SampleClock followed_closely(kRate);
    double worst_ms = 0, worst_closely_ms = 0;
    for (; server.asks_at(server.next) < 6; server.next += server.buffer) {
      const double t = server.asks_at(server.next);
      clock.observe(t, server.next);
      followed_closely.observe(t, server.next);
      if (t < 3) continue;  // its pace measured, and seconds of its requests seen
      worst_ms = std::max(worst_ms, std::fabs(MsOff(clock, server, t)));
      worst_closely_ms = std::max(worst_closely_ms, std::fabs(MsOff(followed_closely, server, t)));
    }
    EXPECT_LT(worst_ms, 0.05) << c.name;
    EXPECT_GT(worst_closely_ms, 0.3) << c.name << ": the grid shows in a short look back";
  }
}

TEST(SampleClock, StartsAServerItsQueueBehindSoThatItGoesOnAsIfItHadRunOn) {
  Server server;
  con::SampleClock clock(kRate, con::SampleClock::kSteadyEdgeWindow_s, 256);  // guessed short
  const std::int64_t stands = std::llround(clock.position(1));
  EXPECT_EQ(server.start(clock, 1), stands - 256) << "opened: its guessed queue behind";
  server.run(clock, 3);
  // Held for three seconds, longer than it is looked back on: it stops
  // asking and plays its queue out. Started again, its queue learnt, it
  // fills its queue at once, and for its first half second asks a grid step
  // late; the clock stands where a server that ran on would, while it
  // fills, while it is late and after.
  const Server ran_on = server;
  server.late_steps = [](double t) { return t < 6.5; };
  EXPECT_EQ(server.start(clock, 6), std::llround(ran_on.position(6)) - server.queue);
  EXPECT_EQ(clock.queue(), server.queue);
  EXPECT_NEAR(MsOff(clock, ran_on, 6.001), 0, 0.01) << "while it fills its queue";
  for (double t : {6.1, 7.0, 9.0}) {
    server.run(clock, t);
    EXPECT_NEAR(MsOff(clock, ran_on, t), 0, 0.01) << "at " << t;
  }
}

TEST(SampleClock, LearnsNoQueueFromAServerHeldBackByItsOwnStartUp) {
  // Opened, it fills its queue, then plays nothing for a tenth of a second
  // (its sink's start-up); it asks late by that once it plays.
  Server server;
  con::SampleClock clock(kRate, con::SampleClock::kSteadyEdgeWindow_s, 256);
  server.start(clock, 1, 0.1);
  server.run(clock, 3);
  clock.restart(4, server.next);
  EXPECT_EQ(clock.queue(), 256);
}

TEST(SampleClock, ADeviceThatFillsNoQueueAsItStartsIsStartedWhereItStands) {
  // SDL's file writer, 5% fast by its sleeps, its pace not measured yet:
  // started again, it asks on from where it stands, one buffer at a time,
  // and keeps no queue to learn.
  Device device{.pace_hz = kRate * 1.05};
  con::SampleClock clock(kRate);
  device.run(clock, 0, 40);
  Device after{.pace_hz = device.pace_hz, .start_s = 0.5};
  const std::int64_t stands = std::llround(clock.position(after.start_s));
  after.first = clock.restart(after.start_s, 40 * kBuffer);
  EXPECT_EQ(after.first, stands);
  after.run(clock, 1, 30);
  const std::int64_t stands_later = std::llround(clock.position(1.0));
  EXPECT_EQ(clock.restart(1.0, 0), stands_later);
  EXPECT_EQ(clock.queue(), 0);
}

}  // namespace
