#include "hosts/sdl/sdl_host.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "console/console.h"
#include "console/failure.h"
#include "hosts/printer/lp_printer.h"
#include "hosts/sdl/sdl_keys.h"

namespace con {
namespace {

constexpr double kDefaultRefreshHz = 60;
// Time that waits may make up after a present or other work has held them up;
// longer hold-ups are let go, so a pause after heavy work still pauses.
constexpr double kMaxCatchUp_s = 0.05;
constexpr double kPumpInterval_s = 0.001;  // events are fetched at most this often between sleeps
constexpr int kPollsBeforeIdle = 3;  // key polls in a row that show the program waits for a key
// A program that has polled this long with nothing changing on the screen
// and no key waits for a key: longer than the longest change the program
// makes by counting polls alone (the gap marker of missing words, 720 polls
// at the slowest speed), so such a change is never held up. Then the host
// sleeps until a key, a window event or a moment it knows of, and at most
// this long, so that the polls it slept through still come in time.
constexpr double kQuietBeforeSleep_s = 1.0;
constexpr double kLongestSleep_s = 1.0;
// The last this much of a wait that must end on time is slept exactly.
constexpr double kExactSleep_s = 0.0015;
constexpr int kSampleRate = 48000;
// The buffer asked of the sound device, 5.3 ms: a power of two, as SDL's
// drivers expect (its dummy driver overruns its buffer otherwise), and no
// smaller, which a sound server on a busy machine would not keep fed. The
// device may grant another size; the lead follows the size granted.
constexpr int kAudioBufferSamples = 256;
// How long after the sound ends the device's thread is held, when no tone
// has come meanwhile: longer than the gaps between the tones of one sound
// (the dice's clicks, a tune, beeps at keys typed one after another), which
// it runs through, so that they keep their places to the sample. A device
// held has let its own queue run dry, so the first tone after it may sound
// sooner by that queue (a sound server's few milliseconds).
constexpr double kAudioHold_s = 1.0;
constexpr double kAudioHoldRetry_s = 0.05;  // while a device that runs behind still plays
// A request that comes within this part of a buffer's length after the one
// before, as a device starts, is the device filling its own queue.
constexpr double kQueueFillGap = 0.25;
// A tone's first sample is this far past the furthest the device can have
// asked for when the program asks for the tone: one device buffer and margin.
constexpr double kSoundLeadMargin_s = 0.0005;

std::int64_t MonotonicNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The largest whole scale at which the window fits the display's usable area.
int StartScale(SDL_Window* window) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window), &usable) != 0) return 1;
  int scale = std::min((usable.w * 9 / 10) / kShownWidth, (usable.h * 9 / 10) / kShownHeight);
  return std::max(scale, 1);
}

double RefreshHz(SDL_Window* window) {
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window), &mode) == 0 &&
      mode.refresh_rate > 0)
    return mode.refresh_rate;
  return kDefaultRefreshHz;
}

// Window surfaces whose pixels are 0x00RRGGBB words, as the frame's are.
bool FramePixelFormat(const SDL_Surface* surface) {
  return surface->format->format == SDL_PIXELFORMAT_RGB888 ||
         surface->format->format == SDL_PIXELFORMAT_ARGB8888;
}

// While it lives, stderr goes nowhere: the display and sound libraries under
// SDL describe every failed attempt there at length, and the guide reports
// what matters itself (no window: one line; no sound: it runs silent).
class QuietStderr {
 public:
  QuietStderr() : saved_(dup(STDERR_FILENO)) {
    int null_fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null_fd >= 0) dup2(null_fd, STDERR_FILENO);
    if (null_fd >= 0) close(null_fd);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_;
};

}  // namespace

SdlHost::SdlHost(Options options)
    : frame_(kFrameWidth * kFrameHeight),
      shown_frame_(kFrameWidth * kFrameHeight),
      audio_idle_close_s_(options.audio_idle_close_s),
      trace_(options.trace),
      audio_trace_(options.audio_trace),
      sound_log_(options.sound_log) {
  // Only drivers that show something to someone: without a display, SDL would
  // otherwise settle for an off-screen window nobody sees.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland,kmsdrm");
  // The window's own pixels where the display has them (X): SDL would
  // otherwise start a graphics driver to find out whether to draw through it.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  {
    QuietStderr quiet;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) throw NoWindow(std::string("SDL: ") + SDL_GetError());
  }
  window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kShownWidth,
                             kShownHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (!window_ || !SDL_GetWindowSurface(window_)) {
    std::string why = std::string("SDL: ") + SDL_GetError();
    release();
    throw NoWindow(why);
  }
  full_screen_ = std::make_unique<FullScreen>(window_);
  int scale = StartScale(window_);
  SDL_SetWindowSize(window_, kShownWidth * scale, kShownHeight * scale);
  SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  SDL_SetWindowMinimumSize(window_, kShownWidth / 2, kShownHeight / 2);
  SDL_ShowWindow(window_);
  refresh_hz_ = RefreshHz(window_);
  SDL_StartTextInput();
  clock_origin_ns_ = MonotonicNs();
}

SdlHost::~SdlHost() { release(); }

void SdlHost::release() {
  if (audio_) close_audio();
  if (staging_) SDL_FreeSurface(staging_);
  staging_ = nullptr;
  full_screen_.reset();
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  SDL_Quit();
}

// ---- time and waiting ------------------------------------------------------

double SdlHost::clock_s() const { return (MonotonicNs() - clock_origin_ns_) * 1e-9; }

// The program's clock: real time, less the waits the host slept through
// that the program has not caught up with yet.
double SdlHost::now_s() {
  check_open();
  return clock_s() - owed_s_;
}

void SdlHost::check_open() {
  if (closed_) throw ProgramEnd(0);
}

// Sleeps until when_s, or less when a window or key event comes first.
// Waiting for events has millisecond steps; a wait that must end on time
// waits for events until a millisecond before and sleeps the rest exactly, so
// that what the program does next (a tone, a move) comes on time.
void SdlHost::sleep_until(double when_s, bool on_time) {
  double left_s = when_s - clock_s();
  if (left_s <= 0) return;
  if (on_time && left_s <= kExactSleep_s) {
    auto when_ns = clock_origin_ns_ + static_cast<std::int64_t>(when_s * 1e9);
    timespec at{static_cast<time_t>(when_ns / 1000000000), static_cast<long>(when_ns % 1000000000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
    return;
  }
  double wait_s = on_time ? left_s - kExactSleep_s : left_s;
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, std::max(1, static_cast<int>(std::ceil(wait_s * 1000)))))
    handle(event);
  pump_events();  // what came with it: a key's text follows its key event
}

// Waits add up to a deadline in real time: when a present, a longer sleep or
// the program's own work has used part of a wait, the following waits are that
// much shorter, so a thousand 1 ms polls take one second whatever the display
// does. Every wait looks at the screen first, and again after each sleep, so
// what the program drew is presented as soon as it waits, and a blink when it
// is due (looking costs a comparison of the video memory, a microsecond).
//
// A key poll may sleep past its deadline (wake_time): the program's clock
// then stays at the deadline, and the waits that follow end at once, each
// moving it on by its own length, until it is back to real time; so counts
// of polls keep their meaning in time however the host slept. A key ends
// such a sleep at once and is the program's at its next poll, at real time.
void SdlHost::wait_s(double seconds) {
  check_open();
  seconds = std::max(seconds, 0.0);
  const bool poll = seconds <= kPollInterval_s + 1e-9;
  polls_in_a_row_ = poll ? polls_in_a_row_ + 1 : 0;
  double now = clock_s();
  if (owed_s_ >= seconds) {  // slept through already
    owed_s_ -= seconds;
    look(now);
    return;
  }
  seconds -= owed_s_;
  owed_s_ = 0;
  deadline_s_ = std::max(deadline_s_, now - kMaxCatchUp_s) + seconds;
  for (;;) {
    if (now - last_pump_s_ >= kPumpInterval_s) pump_events();
    check_open();
    look(now);
    rest_audio_when_quiet(now);
    now = clock_s();
    if (now >= deadline_s_) break;
    Wake wake = wake_time(now);
    sleep_until(wake.at_s, wake.on_time);
    check_open();
    now = clock_s();
  }
  // What a poll slept past its deadline the program's clock has yet to see,
  // but for a poll of the program's sleep, whose polls nobody counts.
  if (poll && keys_.empty() && now > std::max(deadline_s_, sleep_end_s_) + kMaxCatchUp_s) {
    owed_s_ = now - std::max(deadline_s_, sleep_end_s_);
    deadline_s_ = now;
  }
}

// Whether the program waits for a key with nothing to do meanwhile: it
// polls, no key is waiting, and the screen has not changed for a while.
bool SdlHost::quiet(double now) const {
  return polls_in_a_row_ > kPollsBeforeIdle && keys_.empty() && !frame_pending_ &&
         now - last_change_s_ >= kQuietBeforeSleep_s;
}

// A program waiting in a loop of key polls sleeps up to a display frame at a
// poll (waking at once for a key) and lets the polls that follow catch up,
// which keeps an idle key loop from waking the processor a thousand times a
// second; once it is quiet, it sleeps until a key, a window event, the next
// blink or the end of the program's sleep, at most kLongestSleep_s. Any other
// wait, and the first polls after other work, end on their deadline, so
// animations and sounds that follow each other keep time. Every wait wakes
// for a frame that is due, the next blink and the sound device's next rest.
SdlHost::Wake SdlHost::wake_time(double now) const {
  double wake = deadline_s_;
  if (quiet(now)) {
    wake = std::max(deadline_s_, now + kLongestSleep_s);
  } else if (polls_in_a_row_ > kPollsBeforeIdle && keys_.empty()) {
    wake = std::max(deadline_s_, now + frame_interval_s());
  }
  if (audio_) {
    double rest_s = audio_held_ ? sound_until_s_ + audio_idle_close_s_ : hold_audio_at_s_;
    wake = std::min(wake, std::max(rest_s, now));
  }
  if (sleep_end_s_ > now) wake = std::min(wake, std::max(deadline_s_, sleep_end_s_));
  if (frame_pending_) wake = std::min(wake, std::max(next_present_s_, now));
  wake = std::min(wake, next_blink_s(now));
  return {wake, wake == deadline_s_ || wake == sleep_end_s_};
}

// The blink phase shown: it changes every eighth of a second while
// something blinks; 0 while nothing does.
long SdlHost::blink_phase(double now) const {
  return shown_blinks_ ? static_cast<long>(std::floor(now * kBlinkPhasesPerSecond)) + 1 : 0;
}

// When the blinking shown next changes the picture; never while nothing
// blinks or nobody sees it.
double SdlHost::next_blink_s(double now) const {
  if (!shown_blinks_ || minimised_) return std::numeric_limits<double>::infinity();
  return std::max(now, NextBlinkChange_s(shown_video_, (shown_phase_ - 1) / kBlinkPhasesPerSecond));
}

bool SdlHost::frame_due(double now) const {
  return force_present_ || !SameScreen(*video_, shown_video_) || blink_phase(now) != shown_phase_;
}

// ---- frames ------------------------------------------------------------------

// Presents the screen when it differs from the one shown, at most once a
// display frame: a change that comes sooner is presented when that frame
// has passed. Nothing is drawn while the window is minimised: nobody sees it.
void SdlHost::look(double now) {
  frame_pending_ = false;
  if (!video_ || minimised_ || !frame_due(now)) return;
  if (now < next_present_s_) {
    frame_pending_ = true;
    return;
  }
  if (force_present_ || !SameScreen(*video_, shown_video_)) last_change_s_ = now;
  shown_video_ = *video_;
  shown_blinks_ = ShowsBlink(shown_video_);
  shown_phase_ = blink_phase(now);
  Rasterise(*video_, now, frame_);
  present(now);
}

void SdlHost::present(double now) {
  RowSpan rows = force_present_ ? RowSpan{0, kFrameHeight} : ChangedRows(frame_, shown_frame_);
  if (rows.first == rows.end) return;  // a blink or a change that shows nothing new
  if (trace_) std::fprintf(trace_, "frame %.6f\n", now);
  if (!draw_into_window(rows, force_present_)) {
    force_present_ = true;  // draw it whole once the window has a surface again
    return;
  }
  std::swap(shown_frame_, frame_);
  force_present_ = false;
  next_present_s_ = now + frame_interval_s();
  if (trace_) std::fprintf(trace_, "present %.6f\n", clock_s());
}

// Scales the frame rows into the window's surface and shows the rows drawn;
// a new window size lays the picture out again and draws it whole. A surface
// in another pixel format than the frame's is drawn through a staging copy.
bool SdlHost::draw_into_window(RowSpan rows, bool whole) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return false;
  if (surface->w != picture_.window_w() || surface->h != picture_.window_h()) {
    picture_.resize(surface->w, surface->h);
    whole = true;
  }
  SDL_Surface* target = surface;
  if (!FramePixelFormat(surface)) {
    if (!staging_ || staging_->w != surface->w || staging_->h != surface->h) {
      if (staging_) SDL_FreeSurface(staging_);
      staging_ =
          SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_RGB888);
      if (!staging_) return false;
    }
    target = staging_;
  }
  if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
  SDL_Rect drawn = picture_.draw(frame_, rows, whole, static_cast<std::uint32_t*>(target->pixels),
                                 target->pitch / static_cast<int>(sizeof(std::uint32_t)));
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  if (target != surface) {
    SDL_Rect to = drawn;
    SDL_BlitSurface(staging_, &drawn, surface, &to);
  }
  return SDL_UpdateWindowSurfaceRects(window_, &drawn, 1) == 0;
}

// ---- events and keys -----------------------------------------------------------

void SdlHost::pump_events() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event);
  last_pump_s_ = clock_s();
}

void SdlHost::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      closed_ = true;
      break;
    case SDL_WINDOWEVENT:
      handle_window(event.window);
      break;
    case SDL_AUDIODEVICEREMOVED:
      // The sound device went away: the guide goes on silent, with the same timing.
      if (audio_ && !event.adevice.iscapture && event.adevice.which == audio_) {
        close_audio();
        audio_available_ = false;
      }
      break;
    case SDL_KEYDOWN:
      handle_key(event.key);
      break;
    case SDL_TEXTINPUT: {
      std::string_view text = event.text.text;
      bool alt_echo = alt_symbol_ && text.size() == 1 && std::tolower(text[0]) == alt_symbol_;
      alt_symbol_ = 0;
      if (alt_echo) break;
      for (std::string& key : KeysFromText(text)) queue_key(std::move(key));
      break;
    }
    default:
      break;
  }
}

void SdlHost::handle_window(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      closed_ = true;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      minimised_ = true;
      break;
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
      refresh_hz_ = RefreshHz(window_);
      force_present_ = true;
      break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      minimised_ = false;
      force_present_ = true;
      break;
    default:
      force_present_ = true;  // resized, moved, focus: draw again, laid out for the new size
      break;
  }
}

void SdlHost::handle_key(const SDL_KeyboardEvent& event) {
  SDL_Keycode key = event.keysym.sym;
  Uint16 modifiers = event.keysym.mod;
  if (IsFullScreenToggle(key, modifiers)) {
    if (!event.repeat) full_screen_->toggle();
    force_present_ = true;
    return;
  }
  KeyPress press = PressFromSdl(key, modifiers);
  std::string code = KeyFromPress(press);
  // An Alt+letter or Alt+digit is its extended key; the text the desktop
  // may also send for it is not a key of its own.
  alt_symbol_ = press.alt && press.symbol && !code.empty() ? press.symbol : 0;
  if (!code.empty()) queue_key(std::move(code));
}

// The keyboard buffer holds so many keys; the ones typed past it are lost.
void SdlHost::queue_key(std::string key) {
  last_change_s_ = clock_s();
  if (trace_) std::fprintf(trace_, "key %.6f\n", last_change_s_);
  if (static_cast<int>(keys_.size()) < kTypeAheadKeys) keys_.push_back(std::move(key));
}

std::string SdlHost::take_key() {
  check_open();
  if (clock_s() - last_pump_s_ >= kPumpInterval_s) pump_events();
  check_open();
  if (keys_.empty()) return {};
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  polls_in_a_row_ = 0;  // the program has something to do
  owed_s_ = 0;          // and sees the key when it came
  sleep_end_s_ = 0;     // a key ends a sleep
  if (trace_) std::fprintf(trace_, "take %.6f\n", clock_s());
  return key;
}

void SdlHost::discard_keys() {
  check_open();
  pump_events();
  keys_.clear();
}

// ---- sound ---------------------------------------------------------------------

// Opens the audio subsystem and a device, paused until the first tone is
// placed; false, with nothing left open, where there is no sound.
bool SdlHost::open_audio() {
  if (trace_) std::fprintf(trace_, "audio-open %.6f\n", clock_s());
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (open_audio_device()) return true;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

// The buffer is asked for and the size granted taken as it is: the lead
// follows it. The first request the device makes is taken to be where the
// sample clock stands then, so a device opened again goes on from the same
// clock as the one let go.
bool SdlHost::open_audio_device() {
  SDL_AudioSpec want{}, have{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = kAudioBufferSamples;
  want.callback = &SdlHost::AudioCallback;
  want.userdata = this;
  audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                               SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (!audio_) return false;
  if (!synth_ || synth_->sample_rate() != have.freq) {
    synth_ = std::make_unique<SquareSynth>(have.freq);
    sample_clock_ = std::make_unique<SampleClock>(have.freq);
  }
  lead_samples_ = have.samples + static_cast<int>(std::ceil(kSoundLeadMargin_s * have.freq));
  audio_starting_ = true;
  if (trace_) std::fprintf(trace_, "lead %.6f %.6f\n", clock_s(), sound_lead_s());
  return true;
}

// The device, and with it the audio subsystem and any thread it keeps.
void SdlHost::close_audio() {
  if (audio_held_) let_audio_on();  // its thread must see that it is closed
  SDL_CloseAudioDevice(audio_);
  audio_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (trace_) std::fprintf(trace_, "audio-close %.6f\n", clock_s());
}

double SdlHost::sound_lead_s() const {
  return synth_ ? static_cast<double>(lead_samples_) / synth_->sample_rate() : 0;
}

// The device asks for the next samples: the time it asks shows where it
// stands on the host's clock. A device just opened or let on starts the
// synthesiser where that clock stands now; a tone asked for too soon for it
// to reach is moved there, and so is the rest of its sound. Such a device
// starts with its own queue empty, and what it asks for at once, one buffer
// after another, fills that queue: the tones waiting are moved later by it,
// so that they sound when they would have from a device that ran on.
void SdlHost::render_audio(std::span<float> out) {
  const double now = clock_s();
  std::int64_t moved = 0;
  if (audio_starting_) {
    moved = synth_->start_at(std::llround(sample_clock_->position(now)));
    moved_samples_ += moved;
    audio_starting_ = false;
    audio_filling_ = true;
  } else if (audio_filling_ && now - last_request_s_ < kQueueFillGap *
                                                           static_cast<double>(out.size()) /
                                                           synth_->sample_rate()) {
    synth_->delay_waiting(static_cast<std::int64_t>(out.size()));
    moved = static_cast<std::int64_t>(out.size());
  } else {
    audio_filling_ = false;
  }
  last_request_s_ = now;
  if (audio_trace_ && moved)
    std::fprintf(audio_trace_, "moved %.6f %lld\n", now, static_cast<long long>(moved));
  sample_clock_->observe(now, synth_->rendered());
  if (audio_trace_)
    std::fprintf(audio_trace_, "request %.6f %lld\n", now,
                 static_cast<long long>(synth_->rendered()));
  synth_->render(out);
}

void SdlHost::AudioCallback(void* self, Uint8* stream, int length) {
  static_cast<SdlHost*>(self)->render_audio(std::span<float>(
      reinterpret_cast<float*>(stream), static_cast<std::size_t>(length) / sizeof(float)));
}

// The device's thread waits for its lock from its next request on, and the
// device, no longer fed, stops or plays silence by itself; but not before
// it has taken the whole sound, to the end of its fade (a device may run
// behind the host's clock).
void SdlHost::hold_audio() {
  SDL_LockAudioDevice(audio_);
  if (!synth_->idle()) {
    SDL_UnlockAudioDevice(audio_);
    hold_audio_at_s_ = clock_s() + kAudioHoldRetry_s;
    return;
  }
  audio_held_ = true;
  if (trace_) std::fprintf(trace_, "audio-hold %.6f\n", clock_s());
}

// The device's thread goes on; its first request, like a new device's,
// starts the synthesiser where the sample clock stands then.
void SdlHost::let_audio_on() {
  audio_starting_ = true;
  audio_held_ = false;
  SDL_UnlockAudioDevice(audio_);
  if (trace_) std::fprintf(trace_, "audio-on %.6f\n", clock_s());
}

// An open device wakes for every buffer, even for silence: once the sound
// has ended its thread is held, and after a long quiet it is let go.
void SdlHost::rest_audio_when_quiet(double now) {
  if (!audio_) return;
  if (now >= sound_until_s_ + audio_idle_close_s_) {
    close_audio();
  } else if (!audio_held_ && now >= hold_audio_at_s_) {
    hold_audio();
  }
}

// The device's sample at host time t_s, one fixed lead later; with the audio
// device locked (or closed).
std::int64_t SdlHost::sample_at(double t_s) const {
  return std::llround(sample_clock_->position(t_s)) + lead_samples_ + moved_samples_;
}

// Each tone is placed at the sample the device reaches at its start, one
// fixed lead later: the same for every tone, so tones keep their spacing to
// the sample whenever the program asks for them. A tone after silence opens
// the device if it was let go, and is placed before the device starts.
void SdlHost::tone(double start_s, double frequency_hz, double duration_s) {
  check_open();
  if (sound_log_) std::fprintf(sound_log_, "%.6f %.2f %.6f\n", start_s, frequency_hz, duration_s);
  if (!audio_available_) return;
  if (!audio_ && !open_audio()) {
    audio_available_ = false;  // no sound: the same timing, silent
    return;
  }
  SDL_LockAudioDevice(audio_);
  if (start_s >= sound_until_s_) moved_samples_ = 0;  // a new sound, at the lead again
  const std::int64_t first = sample_at(start_s);
  synth_->add(first, sample_at(start_s + duration_s), frequency_hz);
  SDL_UnlockAudioDevice(audio_);
  if (trace_) std::fprintf(trace_, "tone %.6f %lld\n", start_s, static_cast<long long>(first));
  sound_until_s_ = std::max(sound_until_s_, start_s + duration_s);
  hold_audio_at_s_ = sound_until_s_ + kAudioHold_s;
  if (audio_held_) let_audio_on();
  if (SDL_GetAudioDeviceStatus(audio_) == SDL_AUDIO_PAUSED) SDL_PauseAudioDevice(audio_, 0);
}

// ---- printer ---------------------------------------------------------------------

void SdlHost::printer_write(std::string_view bytes) {
  check_open();
  printer_bytes_.append(bytes);
}

void SdlHost::printer_end_job() {
  check_open();
  if (printer_bytes_.empty()) return;
  std::string sheet = PrinterSheetText(printer_bytes_);
  printer_bytes_.clear();
  SubmitPrintJob(sheet);
}

}  // namespace con
