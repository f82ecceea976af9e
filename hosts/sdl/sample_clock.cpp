#include "hosts/sdl/sample_clock.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace con {
namespace {

constexpr double kMinPaceSpan_s = 1.5;  // the pace is measured over at least this long
// A request that comes within this part of its buffer's length after the one
// before is the device filling its queue.
constexpr double kFillGap = 0.25;
// The requests from this long after a start to kLearnUntil_s show how far
// ahead of its start a device that filled a queue settles, unless it asked
// for nothing for longer than kSettle_s meanwhile: it was held back by its
// own start-up (a sound server adjusting its sink), not playing its queue.
constexpr double kSettle_s = 0.03;
constexpr double kLearnUntil_s = 0.15;

}  // namespace

SampleClock::SampleClock(double nominal_rate_hz, double steady_edge_window_s,
                         std::int64_t queue_guess)
    : nominal_hz_(nominal_rate_hz),
      steady_edge_window_s_(std::max(steady_edge_window_s, kEdgeWindow_s)),
      pace_hz_(nominal_rate_hz),
      queue_(queue_guess) {}

void SampleClock::observe(double t_s, std::int64_t first) {
  const bool fill = filling(t_s, first);
  held_back_ = held_back_ || (t_s - last_.t_s > kSettle_s && t_s - start_.t_s <= kLearnUntil_s);
  last_ = {t_s, first};
  asked_ = true;
  filling_from_start_ = filling_from_start_ && fill;
  if (fill) {
    filled_ = filled_ || filling_from_start_;
    return;
  }
  learn_queue(t_s, first);
  remember({t_s, first});
  update_pace();
  update_edge();
}

// The device has its queue behind where it stands; the request it starts
// with is where it stood, as a request on its line, so that it is not lost
// while the device fills its queue and settles.
std::int64_t SampleClock::restart(double t_s, std::int64_t not_before) {
  if (filled_ && !held_back_ && settled_seen_) queue_ = std::llround(settled_);
  const std::int64_t stands = std::llround(position(t_s));
  const std::int64_t start = std::max(stands - queue_, not_before);
  remember({t_s, stands});
  start_ = last_ = {t_s, start};
  asked_ = true;
  filling_from_start_ = true;
  filled_ = held_back_ = settled_seen_ = false;
  return start;
}

bool SampleClock::filling(double t_s, std::int64_t first) const {
  return asked_ && first > last_.first &&
         t_s - last_.t_s < kFillGap * static_cast<double>(first - last_.first) / nominal_hz_;
}

void SampleClock::remember(Request request) {
  requests_.push_back({request, request.first - nominal_hz_ * request.t_s});
  while (request.t_s - requests_.front().t_s > kPaceWindow_s) requests_.pop_front();
}

// The furthest ahead of its start the device asks, at its pace, once it has
// settled: requests late by a grid step only ask less far ahead.
void SampleClock::learn_queue(double t_s, std::int64_t first) {
  const double since_s = t_s - start_.t_s;
  if (since_s < kSettle_s || since_s > kLearnUntil_s) return;
  const double ahead = static_cast<double>(first - start_.first) - pace_hz_ * since_s;
  settled_ = settled_seen_ ? std::max(settled_, ahead) : ahead;
  settled_seen_ = true;
}

// The soonest request near each end of the window, judged at the nominal
// rate (a few per mille off changes nothing in which one that is), give the
// pace; a late request there would only shift its end by its lateness. This
// runs at every request on the audio thread, over seconds of requests: each
// request's judgement is made once, as it is remembered, and the ends of the
// window are found by bisection, the requests being in time order.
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
  if (std::fabs(pace_hz / nominal_hz_ - 1) > kMaxPaceError) return;
  pace_hz_ = pace_hz;
  pace_measured_ = true;
}

void SampleClock::update_edge() {
  const double window_s = pace_measured_ ? steady_edge_window_s_ : kEdgeWindow_s;
  double edge = -std::numeric_limits<double>::infinity();
  for (auto r = requests_.rbegin(); r != requests_.rend(); ++r) {
    if (requests_.back().t_s - r->t_s > window_s) break;
    edge = std::max(edge, r->first - pace_hz_ * r->t_s);
  }
  edge_ = edge;
}

}  // namespace con
