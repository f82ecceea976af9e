// The one seam between the console model and the world: time and waiting,
// keys in, tones out, printer bytes out, and frames (the host reads the
// console's Video whenever it presents one).
#pragma once

#include <string>
#include <string_view>

namespace con {

struct Video;

// The highest frequency a host sounds: a tone above it, such as the console's
// 32767 Hz pause, is silent.
inline constexpr double kHighestToneHz = 20000;

class Host {
 public:
  virtual ~Host() = default;

  // The console's video state, which the host presents while it waits.
  virtual void attach(const Video& video) = 0;
  // Seconds since the host started; on the scripted host it advances only by waits.
  virtual double now_s() = 0;
  // Idle for this long, presenting frames meanwhile.
  virtual void wait_s(double seconds) = 0;
  // The next key for the program if one is there now: one character, or
  // character 0 and a scan code; empty when there is none.
  virtual std::string take_key() = 0;
  // Drop the keys the user has typed ahead (a script's keys are never typed
  // ahead: they are delivered only to reads).
  virtual void discard_keys() = 0;
  // Whether keys the console has taken but not yet read count as typed ahead.
  // A script's keys do not: one taken to end a sleep stays for the next read.
  virtual bool types_ahead() const { return true; }
  // A tone that starts at start_s (host time) and sounds for duration_s.
  virtual void tone(double start_s, double frequency_hz, double duration_s) = 0;
  // Bytes for the printer, and the end of a printed sheet (one job).
  // Either may throw con::Failure (25 when there is no printer).
  virtual void printer_write(std::string_view bytes) = 0;
  virtual void printer_end_job() = 0;
  // The program sleeps until this host time unless a key comes first (it
  // polls meanwhile); a host that sleeps past a poll's deadline wakes by then.
  virtual void sleep_ends_at(double /*host_s*/) {}
  // The picture file now on the graphics screen, as the program named it, or
  // empty when the screen was cleared; for hosts that say what is shown.
  virtual void picture_shown(std::string_view /*name*/) {}
};

}  // namespace con
