#include "hosts/sdl/sdl_host.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstring>

#include "console/console.h"
#include "console/failure.h"
#include "hosts/printer/lp_printer.h"
#include "hosts/sdl/sdl_keys.h"

namespace con {
namespace {

constexpr int kShownWidth = 640;  // the 640x400 image is shown 640x480 at scale 1: 4:3
constexpr int kShownHeight = 480;
constexpr double kDefaultRefreshHz = 60;
// Time that waits may make up after a present or other work has held them up;
// longer hold-ups are let go, so a pause after heavy work still pauses.
constexpr double kMaxCatchUp_s = 0.05;
constexpr double kLookInterval_s = 0.001;  // how often the screen is compared with the one shown
constexpr double kPumpInterval_s = 0.001;  // events are fetched at most this often between sleeps
constexpr int kSampleRate = 48000;
constexpr int kAudioBufferSamples = 512;
constexpr double kAudioIdlePause_s = 2.0;  // the device sleeps after this long without a tone
constexpr double kBlinkSteps = 8;          // blink and cursor phases change every 1/8 second

std::int64_t MonotonicNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

bool SameVideo(const Video& a, const Video& b) {
  return a.mode == b.mode && a.columns == b.columns && a.visible_page == b.visible_page &&
         a.active_page == b.active_page && a.cursor_row == b.cursor_row &&
         a.cursor_col == b.cursor_col && a.cursor_visible == b.cursor_visible &&
         a.palette == b.palette && a.graphics_background == b.graphics_background &&
         a.border == b.border && std::memcmp(a.ram.data(), b.ram.data(), a.ram.size()) == 0;
}

// The largest whole scale at which the window fits the display's usable area.
int StartScale(SDL_Window* window) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window), &usable) != 0) return 1;
  int scale = std::min((usable.w * 9 / 10) / kShownWidth, (usable.h * 9 / 10) / kShownHeight);
  return std::max(scale, 1);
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

SDL_Rect LetterboxRect(int window_w_px, int window_h_px) {
  // Compare w/h with 4/3 in integers: the limiting side fills the window.
  int w = window_w_px, h = window_h_px;
  if (static_cast<long>(w) * kShownHeight > static_cast<long>(h) * kShownWidth) {
    w = static_cast<int>(static_cast<long>(h) * kShownWidth / kShownHeight);
  } else {
    h = static_cast<int>(static_cast<long>(w) * kShownHeight / kShownWidth);
  }
  return SDL_Rect{(window_w_px - w) / 2, (window_h_px - h) / 2, w, h};
}

SdlHost::SdlHost() : frame_(kFrameWidth * kFrameHeight), shown_frame_(kFrameWidth * kFrameHeight) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // nearest neighbour
  // Only drivers that show something to someone: without a display, SDL would
  // otherwise settle for an off-screen window nobody sees.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland,kmsdrm");
  {
    QuietStderr quiet;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) throw NoWindow(std::string("SDL: ") + SDL_GetError());
  }
  window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kShownWidth,
                             kShownHeight,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
  if (window_ && !renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_)
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 kFrameWidth, kFrameHeight);
  if (!texture_) {
    std::string why = std::string("SDL: ") + SDL_GetError();
    release();
    throw NoWindow(why);
  }
  int scale = StartScale(window_);
  SDL_SetWindowSize(window_, kShownWidth * scale, kShownHeight * scale);
  SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  SDL_SetWindowMinimumSize(window_, kShownWidth / 2, kShownHeight / 2);
  SDL_ShowWindow(window_);
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) vsync_ = info.flags & SDL_RENDERER_PRESENTVSYNC;
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 &&
      mode.refresh_rate > 0)
    refresh_hz_ = mode.refresh_rate;
  else
    refresh_hz_ = kDefaultRefreshHz;
  frame_interval_s_ = 1.0 / refresh_hz_;
  SDL_StartTextInput();
  clock_origin_ns_ = MonotonicNs();
  open_audio();
}

SdlHost::~SdlHost() { release(); }

void SdlHost::release() {
  if (audio_) SDL_CloseAudioDevice(audio_);
  audio_ = 0;
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  SDL_Quit();
}

// ---- time and waiting ------------------------------------------------------

double SdlHost::clock_s() const { return (MonotonicNs() - clock_origin_ns_) * 1e-9; }

double SdlHost::now_s() {
  check_open();
  return clock_s();
}

void SdlHost::check_open() {
  if (closed_) throw ProgramEnd(0);
}

// Sleeps until when_s, or less when a window or key event comes first.
void SdlHost::sleep_until(double when_s) {
  double left_s = when_s - clock_s();
  if (left_s <= 0) return;
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, static_cast<int>(std::ceil(left_s * 1000)))) handle(event);
  last_pump_s_ = clock_s();
}

// Waits add up to a deadline in real time: when a present, a longer sleep or
// the program's own work has used part of a wait, the following waits are that
// much shorter, so a thousand 1 ms polls take one second whatever the display
// does. For a short wait such as a key poll the host therefore sleeps up to a
// display frame (waking at once for a key) and lets the polls that follow
// catch up, which keeps an idle key loop from waking the processor a thousand
// times a second; longer waits end on their deadline, so animations keep time.
void SdlHost::wait_s(double seconds) {
  check_open();
  double now = clock_s();
  deadline_s_ = std::max(deadline_s_, now - kMaxCatchUp_s) + std::max(seconds, 0.0);
  for (;;) {
    if (now - last_pump_s_ >= kPumpInterval_s) pump_events();
    check_open();
    maybe_present(now);
    now = clock_s();
    if (now >= deadline_s_) return;
    // With a key waiting the program gets it at the deadline; otherwise the
    // host may sleep past it, and wakes for a frame that is due.
    bool poll = seconds < frame_interval_s_;
    double wake =
        poll && keys_.empty() ? std::max(deadline_s_, now + frame_interval_s_) : deadline_s_;
    wake =
        std::min(wake, frame_pending_ ? std::max(next_present_s_, now) : now + frame_interval_s_);
    sleep_until(wake);
    check_open();
    now = clock_s();
  }
}

// The blink phase the frame depends on: it changes every eighth of a second
// while blinking text or the cursor is on show, and never otherwise.
long SdlHost::blink_phase(double now) const {
  const Video& video = *video_;
  if (video.mode != ScreenMode::kText) return 0;
  bool blinks = video.cursor_visible && video.visible_page == video.active_page;
  const std::uint8_t* cells =
      video.ram.data() + (video.visible_page & (kTextPages - 1)) * kTextPageBytes;
  for (int i = 1; !blinks && i < 2 * kTextRows * video.columns; i += 2) blinks = cells[i] & 0x80;
  return blinks ? static_cast<long>(std::floor(now * kBlinkSteps)) : 0;
}

bool SdlHost::frame_due(double now) const {
  return force_present_ || blink_phase(now) != shown_phase_ || !SameVideo(*video_, shown_video_);
}

// ---- frames ------------------------------------------------------------------

// Looks at the screen at most once a millisecond, and presents what changed,
// never sooner than one display frame after the last present.
// Nothing is drawn while the window is minimised: nobody sees it, and a
// synchronised present may then block for a long time.
void SdlHost::maybe_present(double now) {
  if (minimised_) frame_pending_ = false;
  if (!video_ || minimised_ || now < next_look_s_) return;
  next_look_s_ = now + kLookInterval_s;
  frame_pending_ = frame_due(now);
  if (!frame_pending_ || now < next_present_s_) return;
  frame_pending_ = false;
  shown_phase_ = blink_phase(now);
  shown_video_ = *video_;
  Rasterise(*video_, now, frame_);
  if (!force_present_ && frame_ == shown_frame_) return;  // the blink changed nothing here
  present(now);
}

void SdlHost::present(double now) {
  if (trace_) std::fprintf(trace_, "frame %.6f\n", now);
  SDL_UpdateTexture(texture_, nullptr, frame_.data(), kFrameWidth * sizeof(std::uint32_t));
  int w_px = 0, h_px = 0;
  SDL_GetRendererOutputSize(renderer_, &w_px, &h_px);
  SDL_Rect shown = LetterboxRect(w_px, h_px);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &shown);
  SDL_RenderPresent(renderer_);
  std::swap(shown_frame_, frame_);
  force_present_ = false;
  next_present_s_ = now + frame_interval_s_;
  if (trace_) std::fprintf(trace_, "present %.6f\n", clock_s());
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
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          closed_ = true;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          minimised_ = true;
          break;
        case SDL_WINDOWEVENT_DISPLAY_CHANGED: {
          SDL_DisplayMode mode;
          if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 &&
              mode.refresh_rate > 0) {
            refresh_hz_ = mode.refresh_rate;
            frame_interval_s_ = 1.0 / refresh_hz_;
          }
          force_present_ = true;
          break;
        }
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          minimised_ = false;
          force_present_ = true;
          break;
        default:
          force_present_ = true;  // resized, moved, focus: draw again
          break;
      }
      break;
    case SDL_AUDIODEVICEREMOVED:
      // The sound device went away: the guide goes on silent, with the same timing.
      if (audio_ && !event.adevice.iscapture && event.adevice.which == audio_) {
        SDL_CloseAudioDevice(audio_);
        audio_ = 0;
      }
      break;
    case SDL_KEYDOWN: {
      SDL_Keycode key = event.key.keysym.sym;
      Uint16 modifiers = event.key.keysym.mod;
      if (IsFullScreenToggle(key, modifiers)) {
        if (!event.key.repeat) {
          bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
          SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
          force_present_ = true;
        }
        break;
      }
      KeyPress press = PressFromSdl(key, modifiers);
      std::string code = KeyFromPress(press);
      // An Alt+letter or Alt+digit is its extended key; the text the desktop
      // may also send for it is not a key of its own.
      alt_symbol_ = press.alt && press.symbol && !code.empty() ? press.symbol : 0;
      if (!code.empty()) queue_key(std::move(code));
      break;
    }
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

// The keyboard buffer holds so many keys; the ones typed past it are lost.
void SdlHost::queue_key(std::string key) {
  if (trace_) std::fprintf(trace_, "key %.6f\n", clock_s());
  if (static_cast<int>(keys_.size()) < kTypeAheadKeys) keys_.push_back(std::move(key));
}

std::string SdlHost::take_key() {
  check_open();
  if (clock_s() - last_pump_s_ >= kPumpInterval_s) pump_events();
  check_open();
  if (keys_.empty()) return {};
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  if (trace_) std::fprintf(trace_, "take %.6f\n", clock_s());
  return key;
}

void SdlHost::discard_keys() {
  check_open();
  pump_events();
  keys_.clear();
}

// ---- sound ---------------------------------------------------------------------

void SdlHost::open_audio() {
  QuietStderr quiet;
  open_audio_device();
}

void SdlHost::open_audio_device() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;  // no sound: the same timing, silent
  SDL_AudioSpec want{}, have{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = kAudioBufferSamples;
  want.callback = &SdlHost::AudioCallback;
  want.userdata = this;
  audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (!audio_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);  // and its device-watching thread
    return;
  }
  synth_ = std::make_unique<SquareSynth>(have.freq);
  // Tones asked for now start this far ahead of what the callback has
  // rendered, so they are never already late: two device buffers and 5 ms.
  lead_samples_ = 2 * have.samples + have.freq / 200;
  SDL_PauseAudioDevice(audio_, 0);
}

void SdlHost::AudioCallback(void* self, Uint8* stream, int length) {
  auto* host = static_cast<SdlHost*>(self);
  auto* out = reinterpret_cast<float*>(stream);
  host->synth_->render(std::span<float>(out, static_cast<std::size_t>(length) / sizeof(float)));
}

void SdlHost::tone(double start_s, double frequency_hz, double duration_s) {
  check_open();
  if (!audio_) return;
  SDL_LockAudioDevice(audio_);
  const double rate = synth_->sample_rate();
  // Sound that has gone quiet is mapped afresh from host time to samples, so
  // the device's clock and ours never drift apart by more than one phrase.
  if (synth_->idle()) sample_offset_ = synth_->rendered() + lead_samples_ - clock_s() * rate;
  auto first = static_cast<std::int64_t>(std::llround(start_s * rate + sample_offset_));
  auto end =
      static_cast<std::int64_t>(std::llround((start_s + duration_s) * rate + sample_offset_));
  synth_->add(first, end, frequency_hz);
  SDL_UnlockAudioDevice(audio_);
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
