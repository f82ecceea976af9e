// The real host: a window that shows the rasterised screen at 4:3, keys from
// the keyboard, the tone speaker through the audio device, the printer
// through CUPS, and real time. The window is a plain surface of pixels that
// the host scales the frame into itself: a 640x400 picture needs no graphics
// driver, its memory or its threads.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/host.h"
#include "console/raster.h"
#include "console/video.h"
#include "hosts/sdl/full_screen.h"
#include "hosts/sdl/sample_clock.h"
#include "hosts/sdl/square_synth.h"
#include "hosts/sdl/window_picture.h"

namespace con {

// No window could be opened; what() is SDL's reason.
class NoWindow : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SdlHost : public Host {
 public:
  static constexpr const char* kTitle = "Vellamore Study Guide";
  // A sound device wakes for every buffer, even of silence. Once the sound
  // has ended and no tone is due, its thread is held (it waits for the
  // device's lock, waking for nothing) and let on again for the next tone,
  // which it reaches within its lead; after this long quiet the device and
  // the audio subsystem, with its own threads, are let go, and the next
  // tone opens them again (whose start may then move by the device's own
  // start-up).
  static constexpr double kAudioIdleClose_s = 30.0;
  // What the host tells about itself, for measurements and tests (vlmr
  // itself tells nothing).
  struct Options {
    // One line per key event ("key T"), key delivered to the program ("take
    // T"), frame begun ("frame T") and presented ("present T"), sound device
    // opening ("audio-open T") and opened with its fixed lead in seconds
    // ("lead T LEAD"), tone placed at its first sample ("tone T FIRST"), and
    // device held ("audio-hold T") and let on ("audio-on T"), and device and
    // audio subsystem let go ("audio-close T"), host seconds.
    std::FILE* trace = nullptr;
    // One line per request of the sound device: when it asked ("request T
    // FIRST") for the samples from FIRST on, and, as a device starts, how far
    // the tones waiting were moved ("moved T SAMPLES": they came too soon
    // for its first request, or it asked for more at once to fill its own
    // queue); written by the audio thread.
    std::FILE* audio_trace = nullptr;
    // One line per tone the program asks for, as the headless runner's sound
    // log has it: start (host seconds), frequency in Hz, duration in seconds.
    std::FILE* sound_log = nullptr;
    double audio_idle_close_s = kAudioIdleClose_s;
  };
  // Throws NoWindow when there is no display to open a window on.
  explicit SdlHost(Options options);
  SdlHost() : SdlHost(Options{}) {}
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  void attach(const Video& video) override { video_ = &video; }
  double now_s() override;
  void wait_s(double seconds) override;
  std::string take_key() override;
  void discard_keys() override;
  void tone(double start_s, double frequency_hz, double duration_s) override;
  void printer_write(std::string_view bytes) override;
  void printer_end_job() override;

  void sleep_ends_at(double host_s) override { sleep_end_s_ = host_s; }

  double refresh_hz() const { return refresh_hz_; }
  // Whether tones are heard: no sound device has failed to open or gone away.
  bool has_audio() const { return audio_available_; }
  bool audio_open() const { return audio_ != 0; }
  // From a tone's start on the host's clock to its first sample, fixed while
  // a device is open: its buffer and a margin; 0 before a device has opened.
  double sound_lead_s() const;

 private:
  // When the host next sleeps to, and whether it must wake exactly then.
  struct Wake {
    double at_s;
    bool on_time;
  };
  double clock_s() const;
  double frame_interval_s() const { return 1.0 / refresh_hz_; }
  long blink_phase(double now) const;
  double next_blink_s(double now) const;
  bool frame_due(double now) const;
  void release();
  void check_open();
  void pump_events();
  void handle(const SDL_Event& event);
  void handle_window(const SDL_WindowEvent& event);
  void handle_key(const SDL_KeyboardEvent& event);
  void queue_key(std::string key);
  bool quiet(double now) const;
  Wake wake_time(double now) const;
  void look(double now);
  void present(double now);
  bool draw_into_window(RowSpan rows, bool whole);
  void sleep_until(double when_s, bool on_time);
  bool open_audio();
  bool open_audio_device();
  void close_audio();
  void hold_audio();
  void let_audio_on();
  void rest_audio_when_quiet(double now);
  std::int64_t sample_at(double t_s) const;
  void render_audio(std::span<float> out);
  static void AudioCallback(void* self, Uint8* stream, int length);

  SDL_Window* window_ = nullptr;
  std::unique_ptr<FullScreen> full_screen_;
  SDL_Surface* staging_ = nullptr;  // the frame's pixel format, for window surfaces in another
  WindowPicture picture_;
  const Video* video_ = nullptr;
  std::int64_t clock_origin_ns_ = 0;
  bool closed_ = false;
  bool minimised_ = false;
  std::deque<std::string> keys_;
  char alt_symbol_ = 0;  // the letter or digit of the last Alt key, whose text is dropped

  // Pacing: the real-time moment the program's waits add up to, and frames.
  double deadline_s_ = 0;
  // Waits of the program the host has already slept through (past the end
  // of a key poll, while nothing could change): the program's clock is this
  // far behind real time, and the waits that follow end at once until it
  // has caught up.
  double owed_s_ = 0;
  double sleep_end_s_ = 0;    // the end of the program's sleep, which a poll wakes for
  double last_change_s_ = 0;  // the screen's contents changed or a key came
  double last_pump_s_ = -1;
  int polls_in_a_row_ = 0;  // waits of one key poll, one after another
  double refresh_hz_ = 60;
  double next_present_s_ = 0;  // presents are at least a display frame apart
  bool force_present_ = true;
  bool frame_pending_ = false;
  Video shown_video_{};
  bool shown_blinks_ = false;
  long shown_phase_ = -1;
  FrameImage frame_, shown_frame_;

  // Sound: tones placed at the device's sample positions for their start on
  // the host's clock, one fixed lead ahead. The device and the audio
  // subsystem are opened for a tone and let go when the sound is quiet.
  bool audio_available_ = true;  // until a device fails to open or goes away
  SDL_AudioDeviceID audio_ = 0;  // the open device, 0 while let go
  std::unique_ptr<SquareSynth> synth_;
  std::unique_ptr<SampleClock> sample_clock_;
  int lead_samples_ = 0;
  // Samples the tones of the sound now playing were moved by, when the
  // device opened for its first tone took longer than the lead.
  std::int64_t moved_samples_ = 0;
  bool audio_starting_ = false;  // the device's first request sets where the synthesiser is
  bool audio_held_ = false;      // this thread holds the device's lock: its thread waits
  bool audio_filling_ = false;   // the device, just started, asks to fill its own queue
  double last_request_s_ = 0;    // when the device asked last
  double sound_until_s_ = 0;     // when the last tone asked for ends
  double hold_audio_at_s_ = 0;   // when the device's thread is held, no tone coming first
  double audio_idle_close_s_;

  std::string printer_bytes_;
  std::FILE* trace_;
  std::FILE* audio_trace_;
  std::FILE* sound_log_;
};

}  // namespace con
