// The sound device's sample positions on the host's clock. The device asks
// for samples when it needs them, a buffer at a time, and a request can come
// late but never early; so the requests that came soonest show where the
// device stands, and the rate at which its positions advance shows its pace.
//
// How far back the soonest requests are looked for depends on the device. One
// that paces itself by sleeping (SDL's file writer) has no clock but its
// requests and drifts with every late wake-up, so it is followed closely. A
// sound server answers on a grid of its own, coarser than the buffer: its
// requests come late by a part of a grid step that wanders over hundreds of
// milliseconds, so its soonest requests are looked for over seconds, once its
// pace is known (a line taken from so long ago at a pace not yet measured
// would be off).
//
// A device that starts again (opened, or let on after a rest) starts with its
// own queue empty and asks at once for the samples that fill it, one request
// right after another; those requests show its queue, not where it stands.
// Once it runs steadily it asks its queue ahead of the samples it plays. So
// it is started its queue behind where it stands: it then asks, and plays,
// as a device that ran on would. The queue is learnt from how far ahead of
// its start a device that filled a queue settles.
//
// Pure: the window host feeds it the audio callback's times, tests feed it
// made-up ones.
#pragma once

#include <cstdint>
#include <deque>

namespace con {

class SampleClock {
 public:
  static constexpr double kEdgeWindow_s = 0.06;       // for a device followed closely
  static constexpr double kSteadyEdgeWindow_s = 2.0;  // for one with a clock of its own
  static constexpr double kPaceWindow_s = 8.0;        // requests that show its pace
  static constexpr double kMaxPaceError =
      0.1;  // a pace further off the nominal rate is not believed

  // steady_edge_window_s: how far back the soonest requests are looked for
  // once the pace is known (kEdgeWindow_s before, and never less);
  // queue_guess: the device's queue in samples until it has shown it.
  explicit SampleClock(double nominal_rate_hz, double steady_edge_window_s = kEdgeWindow_s,
                       std::int64_t queue_guess = 0);

  // The device asked for the samples from position `first` on at host time t_s.
  void observe(double t_s, std::int64_t first);
  // The device starts again at host time t_s, asking from a position no
  // sooner than not_before: returns the position to start it at, its queue
  // behind where it stands (or not_before, if that is further on).
  std::int64_t restart(double t_s, std::int64_t not_before);
  // The position the device would ask for at host time t_s, had it asked
  // then; before any request, 0 at time 0. Between requests and across a
  // pause it runs on at the last pace seen.
  double position(double t_s) const { return edge_ + pace_hz_ * t_s; }
  double pace_hz() const { return pace_hz_; }
  // How far ahead of its start a device started again settles, in samples.
  std::int64_t queue() const { return queue_; }

 private:
  struct Request {
    double t_s;
    std::int64_t first;
  };
  // A request kept for the pace and the edge, with the position at host
  // time 0 it shows at the nominal rate: the sooner it came, the larger.
  struct Remembered : Request {
    double nominal_edge;
  };
  bool filling(double t_s, std::int64_t first) const;
  void remember(Request request);
  void learn_queue(double t_s, std::int64_t first);
  void update_pace();
  void update_edge();

  double nominal_hz_;
  double steady_edge_window_s_;
  double pace_hz_;
  bool pace_measured_ = false;
  double edge_ = 0;  // position at host time 0, from the requests that came soonest
  // In the order they came, over kPaceWindow_s.
  std::deque<Remembered> requests_;
  Request last_{0, 0};  // the last request, whether it showed where the device stands or not
  bool asked_ = false;  // whether there has been one

  std::int64_t queue_;
  Request start_{0, 0};              // where the device last started again
  bool filling_from_start_ = false;  // every request since has come right after the one before
  bool filled_ = false;              // it filled a queue as it started
  bool held_back_ = false;           // it asked for nothing for a while as it settled
  double settled_ = 0;               // how far ahead of its start it has settled, the furthest seen
  bool settled_seen_ = false;
};

}  // namespace con
