// The sound device's sample positions on the host's clock. The device asks
// for samples when it needs them, a buffer at a time, and a request can come
// late but never early; so the requests that came soonest show where the
// device stands, and the rate at which its positions advance shows its pace.
// Pure: the window host feeds it the audio callback's times, tests feed it
// made-up ones.
#pragma once

#include <cstdint>
#include <deque>

namespace con {

class SampleClock {
 public:
  static constexpr double kEdgeWindow_s = 0.06;  // requests that show where the device stands
  static constexpr double kPaceWindow_s = 8.0;   // requests that show its pace
  static constexpr double kMaxPaceError =
      0.1;  // a pace further off the nominal rate is not believed

  explicit SampleClock(double nominal_rate_hz);

  // The device asked for the samples from position `first` on at host time t_s.
  void observe(double t_s, std::int64_t first);
  // The position the device would ask for at host time t_s, had it asked
  // then; before any request, 0 at time 0. Between requests and across a
  // pause it runs on at the last pace seen.
  double position(double t_s) const { return edge_ + pace_hz_ * t_s; }
  double pace_hz() const { return pace_hz_; }

 private:
  struct Request {
    double t_s;
    std::int64_t first;
  };
  // A request with the position at host time 0 it shows at the nominal
  // rate: the sooner it came, the larger.
  struct Remembered : Request {
    double nominal_edge;
  };
  void update_pace();
  void update_edge();

  double nominal_hz_;
  double pace_hz_;
  double edge_ = 0;                  // position at host time 0, from the requests that came soonest
  std::deque<Remembered> requests_;  // in the order they came, over kPaceWindow_s
};

}  // namespace con
