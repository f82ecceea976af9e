// The sound device's sample positions on the host's clock, learnt from the
// times at which made-up devices ask for samples.
#include "hosts/sdl/sample_clock.h"

#include <gtest/gtest.h>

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

}  // namespace
