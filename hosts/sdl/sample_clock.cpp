#include "hosts/sdl/sample_clock.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace con {
namespace {

constexpr double kMinPaceSpan_s = 1.5;  // the pace is measured over at least this long

}  // namespace

SampleClock::SampleClock(double nominal_rate_hz)
    : nominal_hz_(nominal_rate_hz), pace_hz_(nominal_rate_hz) {}

void SampleClock::observe(double t_s, std::int64_t first) {
  requests_.push_back({{t_s, first}, first - nominal_hz_ * t_s});
  while (t_s - requests_.front().t_s > kPaceWindow_s) requests_.pop_front();
  update_pace();
  update_edge();
}

// The soonest request near each end of the window, judged at the nominal
// rate (a few per mille off changes nothing in which one that is), give the
// pace; a late request there would only shift its end by its lateness. This
// runs at every request on the audio thread, over seconds of requests: each
// request is judged once, as it comes, and the ends of the window are found
// by bisection, the requests being in time order.
void SampleClock::update_pace() {
  const double span_s = requests_.back().t_s - requests_.front().t_s;
  if (span_s < kMinPaceSpan_s) return;
  const double quarter_s = span_s / 4;
  auto soonest = [](auto from, auto to) {
    return *std::ranges::max_element(from, to, {}, &Remembered::nominal_edge);
  };
  const double old_end_s = requests_.front().t_s + quarter_s;
  const double new_begin_s = requests_.back().t_s - quarter_s;
  auto old_end = std::ranges::partition_point(
      requests_, [&](double t_s) { return t_s <= old_end_s; }, &Request::t_s);
  auto new_begin = std::ranges::partition_point(
      requests_, [&](double t_s) { return t_s < new_begin_s; }, &Request::t_s);
  const Request a = soonest(requests_.begin(), old_end);
  const Request b = soonest(new_begin, requests_.end());
  const double pace_hz = (b.first - a.first) / (b.t_s - a.t_s);
  if (std::fabs(pace_hz / nominal_hz_ - 1) <= kMaxPaceError) pace_hz_ = pace_hz;
}

void SampleClock::update_edge() {
  double edge = -std::numeric_limits<double>::infinity();
  for (auto r = requests_.rbegin(); r != requests_.rend(); ++r) {
    if (requests_.back().t_s - r->t_s > kEdgeWindow_s) break;
    edge = std::max(edge, r->first - pace_hz_ * r->t_s);
  }
  edge_ = edge;
}

}  // namespace con
