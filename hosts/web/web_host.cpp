#include "hosts/web/web_host.h"

#include <algorithm>
#include <cmath>

#include "console/console.h"
#include "hosts/printer/sheet_text.h"
#include "hosts/web/screen_taps.h"

namespace con {

WebHost::WebHost(Page& page)
    : page_(page),
      origin_s_(page.now_s()),
      frame_(kFrameWidth * kFrameHeight),
      shown_frame_(kFrameWidth * kFrameHeight),
      rgba_(static_cast<std::size_t>(kFrameWidth) * kFrameHeight * 4, 0xFF) {}

double WebHost::real_s() const { return page_.now_s() - origin_s_; }

// The program's clock is the time its waits add up to, never more than a
// frame behind real time: a wait that ends a little late does not make what
// follows it late, so a phrase of tones keeps its rhythm, and a sleep
// measured from it is not cut short by more than a frame.
double WebHost::now_s() { return std::max(deadline_s_, real_s() - kFrame_s); }

void WebHost::hand_over(double seconds, bool wake_on_key) {
  page_.sleep_s(std::max(seconds, 0.0), wake_on_key);
  last_yield_s_ = real_s();
  yield_due_ = false;
}

// A key poll sleeps a frame, or the longer idle step once nothing has
// happened for a while; blinking text still changes on time, and the
// program's sleep ends on time.
double WebHost::poll_step(double now) const {
  double step = now - last_activity_s_ >= kQuietBeforeIdle_s ? kIdleStep_s : kFrame_s;
  if (sleep_end_s_ > now) step = std::min(step, sleep_end_s_ - now);
  return std::min(step, std::max(next_blink_s(now) - now, 0.0));
}

double WebHost::next_blink_s(double now) const {
  if (!video_ || !ShowsBlink(*video_)) return now + kIdleStep_s;
  return (std::floor(now * kBlinkPhasesPerSecond) + 1) / kBlinkPhasesPerSecond;
}

// Only a key poll (or a clock read) may sleep past its deadline, and polls
// make up what the host overslept for them; any other wait ends on its
// deadline and makes up no more than a frame, so a pause or the rest of a
// tone after idle polls is not cut short or drawn out.
void WebHost::wait_s(double seconds) {
  double now = real_s();
  // The console's key polls and clock reads wait exactly this long; the
  // rest of a longer wait may be as short but is no poll.
  const bool poll = seconds == kPollInterval_s || seconds == kClockRead_s;
  deadline_s_ =
      std::max(deadline_s_, now - (poll ? kMaxCatchUp_s : kFrame_s)) + std::max(seconds, 0.0);
  for (;;) {
    maybe_present(now, false);
    now = real_s();
    if (now >= deadline_s_) {
      if (yield_due_ || now - last_yield_s_ >= kFrame_s) hand_over(0, false);
      return;
    }
    maybe_present(now, true);  // what changed goes with this hand-over, not the next
    // A poll with no key waiting may sleep past its deadline: the polls that
    // follow return at once until the clock is caught up.
    double wake = deadline_s_;
    if (poll && keys_.empty()) wake = std::max(deadline_s_, now + poll_step(now));
    if (frame_pending_) wake = std::min(wake, std::max(next_present_s_, now));
    // A browser's timer fires late and no sooner than its clamp: a deadline
    // is met by a timer that ends short of it, then by handing over briefly
    // until it has come. A poll's wake-up needs no such care.
    double left = wake - now;
    if (!poll) left = left > kTimerSlack_s ? left - kTimerSlack_s : 0;
    hand_over(left, true);
    now = real_s();
  }
}

// ---- frames -------------------------------------------------------------------

bool WebHost::frame_due(double now) const {
  return force_present_ || BlinkPhase(*video_, now) != shown_phase_ ||
         !SameScreen(*video_, shown_video_);
}

// Looks at the screen at most once a millisecond (or now, before the host
// sleeps) and draws what changed, at most once a frame.
void WebHost::maybe_present(double now, bool look_now) {
  if (!video_ || (now < next_look_s_ && !look_now)) return;
  next_look_s_ = now + kLookInterval_s;
  frame_pending_ = frame_due(now);
  if (!frame_pending_ || now < next_present_s_) return;
  frame_pending_ = false;
  bool changed = force_present_ || !SameScreen(*video_, shown_video_);
  shown_phase_ = BlinkPhase(*video_, now);
  shown_video_ = *video_;
  Rasterise(*video_, now, frame_);
  if (!force_present_ && frame_ == shown_frame_) return;  // the blink changed nothing here
  present(now);
  if (changed) last_activity_s_ = now;
}

void WebHost::present(double now) {
  for (std::size_t i = 0; i < frame_.size(); ++i) {
    std::uint32_t rgb = frame_[i];
    rgba_[4 * i] = static_cast<std::uint8_t>(rgb >> 16);
    rgba_[4 * i + 1] = static_cast<std::uint8_t>(rgb >> 8);
    rgba_[4 * i + 2] = static_cast<std::uint8_t>(rgb);
  }
  page_.show(rgba_);
  update_mirror();
  std::swap(shown_frame_, frame_);
  force_present_ = false;
  next_present_s_ = now + kFrame_s;
  yield_due_ = true;
}

// The text mirror and the live region change only when the words on the
// screen do.
void WebHost::update_mirror() {
  if (!mirror_stale_ && SameScreen(*video_, mirrored_video_)) return;
  mirror_stale_ = false;
  mirrored_video_ = *video_;
  ScreenGist gist = GistOf(*video_, picture_);
  std::string news = Announcement(announced_, gist);
  announced_ = std::move(gist);
  if (!news.empty()) page_.announce(news);
  std::string text = MirrorText(*video_, picture_);
  if (text == mirrored_text_) return;
  mirrored_text_ = std::move(text);
  page_.mirror(mirrored_text_);
}

void WebHost::picture_shown(std::string_view name) {
  picture_ = name;
  mirror_stale_ = true;
  force_present_ = true;
}

// ---- keys -------------------------------------------------------------------------

void WebHost::queue_key(std::string key) {
  if (static_cast<int>(keys_.size()) < kTypeAheadKeys) keys_.push_back(std::move(key));
}

BrowserKeyResult WebHost::key_event(const BrowserKey& event) {
  BrowserKeyResult result = KeysFromBrowser(event);
  for (std::string& key : result.keys) queue_key(std::move(key));
  if (!result.keys.empty() || result.full_screen) last_activity_s_ = real_s();
  if (result.full_screen) force_present_ = true;
  return result;
}

int WebHost::tap(double x_fraction, double y_fraction) {
  if (!keys_.empty() || shown_phase_ < 0) return 0;
  std::vector<std::string> keys =
      KeysForTap(shown_video_, x_fraction * GridColumns(shown_video_), y_fraction * kTextRows);
  for (std::string& key : keys) queue_key(std::move(key));
  if (!keys.empty()) last_activity_s_ = real_s();
  return static_cast<int>(keys.size());
}

std::string WebHost::take_key() {
  if (keys_.empty()) return {};
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  page_.key_taken(key);
  return key;
}

// ---- sound and printer ---------------------------------------------------------------

// Tones keep the program's spacing exactly: a phrase is mapped from host time
// to audio time once, when the sound before it has ended, a fixed lead ahead.
void WebHost::tone(double start_s, double frequency_hz, double duration_s) {
  double audio_now = page_.audio_now_s();
  if (audio_now < 0 || !(frequency_hz > 0 && frequency_hz <= kHighestToneHz) || duration_s <= 0) {
    page_.tone(start_s, -1, frequency_hz, duration_s);
    return;
  }
  if (audio_now >= sound_end_audio_s_) audio_offset_s_ = audio_now + kSoundLead_s - now_s();
  double when = start_s + audio_offset_s_;
  sound_end_audio_s_ = std::max(sound_end_audio_s_, when + duration_s);
  page_.tone(start_s, when, frequency_hz, duration_s);
}

// One print dialog a sheet. Whether a printer was chosen or the dialog
// cancelled is the student's business, never a failure of the guide.
void WebHost::printer_end_job() {
  if (printer_bytes_.empty()) return;
  std::string sheet = PrinterSheetText(printer_bytes_);
  printer_bytes_.clear();
  page_.print(sheet);
}

}  // namespace con
