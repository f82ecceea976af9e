// The browser host: the rasterised screen on a canvas at 4:3, keys from the
// page's key events through the window's key table, the tone speaker through
// Web Audio, printed sheets through the print dialog, the screen as text for
// screen readers with a live region of what changed, taps on the screen as
// the keys they stand for, and real time.
//
// The program's waits keep its clock in real time without handing control to
// the browser at every 1 ms poll (a browser timer is coarser than that): the
// waits add up to a deadline, and the host sleeps in the browser only when the
// deadline is ahead. A key poll sleeps for a frame or, after a quiet second,
// for a longer idle step that a key (or the end of the program's sleep) ends
// at once; the polls that follow catch up, so counts of polls keep their
// meaning in time. Control goes back to the browser at
// least once a frame and right after a frame is shown, so it appears at once.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "console/host.h"
#include "console/raster.h"
#include "console/video.h"
#include "hosts/web/browser_keys.h"
#include "hosts/web/page.h"
#include "hosts/web/screen_words.h"

namespace con {

class WebHost : public Host {
 public:
  static constexpr double kFrame_s = 1.0 / 60;
  // Lateness of the browser's timers that later waits make up; beyond it a
  // hold-up is let go, so a pause after a long stall still pauses.
  static constexpr double kMaxCatchUp_s = 0.25;
  static constexpr double kQuietBeforeIdle_s = 1.0;  // no change, no key: idle steps
  static constexpr double kIdleStep_s = 0.2;         // the sleep of an idle key poll
  static constexpr double kLookInterval_s = 0.001;   // how often the screen is compared
  static constexpr double kTimerSlack_s = 0.004;     // a browser timer's clamp and lateness
  // Tones start this far ahead of the audio clock, which the page carries on
  // between its steps: more than one render callback (about 10 ms), so that
  // a tone is never scheduled in a block the browser has already rendered.
  static constexpr double kSoundLead_s = 0.015;

  explicit WebHost(Page& page);

  void attach(const Video& video) override { video_ = &video; }
  double now_s() override;
  void wait_s(double seconds) override;
  std::string take_key() override;
  void discard_keys() override { keys_.clear(); }
  void tone(double start_s, double frequency_hz, double duration_s) override;
  void printer_write(std::string_view bytes) override { printer_bytes_.append(bytes); }
  void printer_end_job() override;
  void picture_shown(std::string_view name) override;
  void sleep_ends_at(double host_s) override { sleep_end_s_ = host_s; }

  // A key event of the page, as it arrives; says what the page does with it.
  BrowserKeyResult key_event(const BrowserKey& event);
  // A tap at this point of the shown screen (fractions of its width and
  // height): the keys it stands for go to the program, as typed. While keys
  // typed before it wait to be read, the screen may be about to change, so
  // the tap is no key. Returns the number of keys.
  int tap(double x_fraction, double y_fraction);
  // The canvas must be drawn again (resized, shown again).
  void redraw() { force_present_ = true; }

 private:
  double real_s() const;  // seconds since the host started
  bool frame_due(double now) const;
  void maybe_present(double now, bool look_now);
  void present(double now);
  void update_mirror();
  void queue_key(std::string key);
  double poll_step(double now) const;
  double next_blink_s(double now) const;
  void hand_over(double seconds, bool wake_on_key);

  Page& page_;
  const Video* video_ = nullptr;
  double origin_s_ = 0;
  std::deque<std::string> keys_;

  // Pacing: the real-time moment the program's waits add up to.
  double deadline_s_ = 0;
  double last_yield_s_ = 0;
  double last_activity_s_ = 0;  // the screen changed or a key came
  double sleep_end_s_ = 0;      // the end of the program's sleep, which a poll wakes for
  bool yield_due_ = false;      // a frame was drawn and the browser has not shown it yet

  // Frames.
  double next_look_s_ = 0;
  double next_present_s_ = 0;
  bool force_present_ = true;
  bool frame_pending_ = false;
  Video shown_video_{};
  long shown_phase_ = -1;
  FrameImage frame_, shown_frame_;
  std::vector<std::uint8_t> rgba_;

  // The text mirror.
  std::string picture_;
  bool mirror_stale_ = true;
  Video mirrored_video_{};
  std::string mirrored_text_;
  ScreenGist announced_;

  // Sound: host time plus this offset is audio time, fixed while tones follow each other.
  double audio_offset_s_ = 0;
  double sound_end_audio_s_ = -1;

  std::string printer_bytes_;
};

}  // namespace con
