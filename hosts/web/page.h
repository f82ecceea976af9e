// The browser page as the web host sees it: its clock, handing control to
// the browser for a while, the canvas, the text mirror and the live region,
// Web Audio, the print dialog and test records. The real one calls the page's JavaScript; tests
// give the host one of their own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace con {

class Page {
 public:
  virtual ~Page() = default;
  // Milliseconds-precise seconds since the page opened (performance.now).
  virtual double now_s() = 0;
  // Hands control to the browser for this long (0: just long enough for it
  // to run what is waiting); a key event ends it early when wake_on_key.
  virtual void sleep_s(double seconds, bool wake_on_key) = 0;
  // The 640x400 image as RGBA bytes, for the canvas.
  virtual void show(const std::vector<std::uint8_t>& rgba) = 0;
  // The whole screen as text, for screen readers to read and students to copy.
  virtual void mirror(const std::string& text) = 0;
  // What changed on the screen in a few words, for the live region.
  virtual void announce(const std::string& words) = 0;
  // The audio clock in seconds, or a negative number while there is no
  // sound (before the first key, or where the browser has none).
  virtual double audio_now_s() = 0;
  // A tone the program asked for at host time start_s, to sound at audio
  // time when_s (negative: not played, only recorded).
  virtual void tone(double start_s, double when_s, double frequency_hz, double duration_s) = 0;
  // One printed sheet as text: one print dialog.
  virtual void print(const std::string& sheet) = 0;
  // A key the program has read, for tests.
  virtual void key_taken(std::string_view key) = 0;
};

}  // namespace con
