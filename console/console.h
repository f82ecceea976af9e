// The console services: a software model of the PC colour console that the
// application drives (text pages, graphics screen, keyboard, tone speaker,
// clock, random numbers, printer) and its data files. Every wait goes
// through the host.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/datafile.h"
#include "console/host.h"
#include "console/keys.h"
#include "console/music.h"
#include "console/video.h"

namespace con {

// Timing constants of the whole system.
inline constexpr double kPollInterval_s = 0.001;  // cost of a key poll that finds nothing
inline constexpr double kPauseUnit_s = 0.00022;   // one unit of a counted pause
inline constexpr double kTicksPerSecond = 18.2;   // clock ticks of tone durations
inline constexpr double kClockRead_s = 0.001;     // reading the clock takes this long
inline constexpr int kTypeAheadKeys = 15;         // keys the keyboard buffer holds
inline constexpr double kSilentHz = 32767;        // a tone of this frequency is a silent pause

// The local time of day in seconds since midnight: where the window and the
// browser start the program's clock.
double LocalTimeOfDay_s();

enum class PutMode { kReplace, kXor };

// A sprite array: its width in bits (two to a pixel) and its height in rows,
// then the rows, each in whole bytes, two bytes to a word, low byte first.
inline int SpriteRowBytes(int width_bits) { return (width_bits + 7) / 8; }
// The words an array needs for a sprite of that width and height.
inline std::size_t SpriteWords(int width_bits, int height) {
  return 2 + (static_cast<std::size_t>(SpriteRowBytes(width_bits)) * height + 1) / 2;
}

// The number form of printed numbers: a leading blank (or minus), the digits
// with no decimal point for whole values, and a trailing blank.
std::string NumberForm(double value);

class Console {
 public:
  explicit Console(Host& host);
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  const Video& video() const { return video_; }

  // ---- screen -----------------------------------------------------------
  void set_text_mode();         // the 80-column text screen
  void set_graphics_mode();     // 320x200, four colours, 40-column text grid, palette 1
  void set_width(int columns);  // 40 or 80 (text mode)
  void cls();                   // clear the active page (or the graphics screen)
  // Row and column 1-based; nullopt leaves that coordinate unchanged.
  void locate(std::optional<int> row, std::optional<int> col,
              std::optional<bool> cursor_visible = std::nullopt);
  void locate(int row, int col) { locate(std::optional<int>(row), std::optional<int>(col)); }
  void print(std::string_view text);       // cursor stays after the text
  void print_line(std::string_view text);  // then ends the line
  void new_line();
  void print_number(double value) { print(NumberForm(value)); }
  void print_spaces(int count) { print(std::string(count > 0 ? count : 0, ' ')); }
  // The cursor's column; after a character in the last column it stays there
  // until the next character wraps.
  int column() const {
    return video_.cursor_col > video_.columns ? video_.columns : video_.cursor_col;
  }
  int row() const { return video_.cursor_row; }
  // Foreground 0..31 (16 and above blink), background 0..15 (8..15 show 8 lower).
  void color(std::optional<int> foreground, std::optional<int> background,
             std::optional<int> border = std::nullopt);
  void color(int foreground, int background) {
    color(std::optional<int>(foreground), std::optional<int>(background));
  }
  int foreground() const { return foreground_; }
  int background() const { return background_; }
  void set_pages(int active, int visible);
  void set_page(int page) { set_pages(page, page); }  // active, and visible too
  void copy_page(int from, int to);
  void key_line_off() {}  // no function-key line is ever shown
  // A cell of the active page: its character and attribute.
  std::uint8_t char_at(int row, int col) const;
  std::uint8_t attribute_at(int row, int col) const;

  // ---- graphics ---------------------------------------------------------
  void load_picture(const std::string& name);  // a .PIC memory image, copied from offset 0
  std::vector<std::uint16_t> get_sprite(int x1, int y1, int x2, int y2) const;
  void put_sprite(int x, int y, const std::vector<std::uint16_t>& sprite, PutMode mode);
  void box(int x1, int y1, int x2, int y2, int colour, std::uint16_t style = 0xFFFF);
  void fill_box(int x1, int y1, int x2, int y2, int colour);
  void paint(int x, int y, int fill, std::optional<int> border = std::nullopt);
  void set_palette(int palette, int background);
  int point(int x, int y) const;

  // ---- keyboard ---------------------------------------------------------
  std::string inkey();  // "" when no key is waiting
  bool key_waiting();   // a key is there; it stays to be read
  // Echoed, Backspace edits, Enter ends; a character of refused beeps and is not taken.
  std::string line_input(std::string_view refused = {});
  void discard_keys();  // drop every key typed ahead

  // ---- sound and time ---------------------------------------------------
  void beep();
  void play(std::string_view music);  // music macro notation
  void sound(double frequency_hz, double ticks);
  void sleep(double seconds);  // or until a key, which stays to be read
  void pause(double seconds);  // idle, keys are not looked at
  double timer();              // seconds since midnight
  void randomize_from_timer();
  void randomize(double seed);
  double rnd();  // in [0, 1)
  bool music_foreground() const { return music_.foreground(); }

  // ---- printer ----------------------------------------------------------
  void lprint(std::string_view text);       // no line end
  void lprint_line(std::string_view text);  // then carriage return, line feed
  void lprint_end_job();                    // the sheet is complete

  // ---- saved text pages -------------------------------------------------
  // The page as a memory image, saved as one with the files being written:
  // they land together, all or none.
  void save_page(int page, const std::string& name);
  void load_page(int page, const std::string& name);

  // ---- data files -------------------------------------------------------
  // The files this console's program has open; they close with it.
  DataFiles& files() { return files_; }

  // The clock reading at the host's start: seconds since midnight.
  void set_clock_origin(double seconds_since_midnight) { clock_origin_s_ = seconds_since_midnight; }

 private:
  void reset_text_screen(int columns);
  void put_char(std::uint8_t ch);
  void put_text_char(std::uint8_t ch);
  void put_graphics_char(std::uint8_t ch);
  void line_feed();
  void scroll_up();
  int text_columns() const;
  std::uint8_t attribute() const;
  void clear_rect_rows(int from_row, int to_row);
  bool fetch_key();
  void queue_tone(double frequency_hz, double duration_s, double sounding_s);
  void wait_for_sound();
  void require_graphics() const;

  Host& host_;
  Video video_;
  int foreground_ = 7;
  int background_ = 0;
  std::deque<std::string> keys_;
  MusicState music_;
  double sound_end_s_ = 0;  // host time at which the queued sound ends
  double clock_origin_s_ = 36000;
  std::uint32_t rnd_state_ = 0x50000;
  DataFiles files_;
};

}  // namespace con
