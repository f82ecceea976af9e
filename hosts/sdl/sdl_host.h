// The real host: a window that shows the rasterised screen at 4:3, keys from
// the keyboard, the tone speaker through the audio device, the printer
// through CUPS, and real time.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/host.h"
#include "console/raster.h"
#include "console/video.h"
#include "hosts/sdl/square_synth.h"

namespace con {

// No window could be opened; what() is SDL's reason.
class NoWindow : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where the 640x400 image goes in a window of this many pixels: as large as
// fits at 4:3 (shown 1.2 times taller than wide), centred, black bars around.
SDL_Rect LetterboxRect(int window_w_px, int window_h_px);

class SdlHost : public Host {
 public:
  static constexpr const char* kTitle = "Vellamore Study Guide";
  // Throws NoWindow when there is no display to open a window on.
  SdlHost();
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

  // For measurements: one line per key event ("key T"), key delivered to the
  // program ("take T"), frame begun ("frame T") and presented ("present T"), host seconds.
  void set_trace(std::FILE* trace) { trace_ = trace; }
  double refresh_hz() const { return refresh_hz_; }
  bool has_audio() const { return audio_ != 0; }

 private:
  double clock_s() const;
  bool frame_due(double now) const;
  long blink_phase(double now) const;
  void release();
  void check_open();
  void pump_events();
  void handle(const SDL_Event& event);
  void queue_key(std::string key);
  void maybe_present(double now);
  void present(double now);
  void sleep_until(double when_s);
  void open_audio();
  void open_audio_device();
  static void AudioCallback(void* self, Uint8* stream, int length);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  const Video* video_ = nullptr;
  std::int64_t clock_origin_ns_ = 0;
  bool closed_ = false;
  bool minimised_ = false;
  std::deque<std::string> keys_;
  char alt_symbol_ = 0;  // the letter or digit of the last Alt key, whose text is dropped

  // Pacing: the real-time moment the program's waits add up to, and frames.
  double deadline_s_ = 0;
  double last_pump_s_ = -1;
  double refresh_hz_ = 60;
  double frame_interval_s_ = 1.0 / 60;
  bool vsync_ = false;
  double next_present_s_ = 0;
  bool force_present_ = true;
  bool frame_pending_ = false;
  double next_look_s_ = 0;
  Video shown_video_{};
  long shown_phase_ = -1;
  FrameImage frame_, shown_frame_;

  // Sound: tones mapped from host time to sample positions of the device.
  SDL_AudioDeviceID audio_ = 0;
  std::unique_ptr<SquareSynth> synth_;
  double sample_offset_ = 0;  // sample position = start_s * rate + sample_offset_
  int lead_samples_ = 0;

  std::string printer_bytes_;
  std::FILE* trace_ = nullptr;
};

}  // namespace con
