#include "console/console.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "console/failure.h"
#include "console/files.h"
#include "console/font.h"
#include "console/memory_image.h"

namespace con {
namespace {

constexpr std::uint8_t kBlank = ' ';
constexpr std::uint8_t kDefaultAttribute = 0x07;
constexpr double kBeepHz = 800;
constexpr double kBeep_s = 0.25;
// Longest line that line_input() collects; further characters are dropped without a beep.
constexpr int kMaxLineInput = 255;

// Turns a bad argument into a Failure the program can catch. Callers here check all their
// arguments before changing anything, so a refused call leaves the screen as it was.
void Require(bool condition, const char* what) {
  if (!condition) throw Failure(kIllegalFunctionCall, what);
}

bool OnScreen(int x, int y) {
  return x >= 0 && x < kGraphicsWidth && y >= 0 && y < kGraphicsHeight;
}

// Byte k of a sprite's packed rows (little-endian words after the two header words).
int SpriteByte(const std::vector<std::uint16_t>& sprite, int k) {
  // Bytes 0 and 1 share word 2, bytes 2 and 3 word 3; the even byte is the low half.
  std::uint16_t word = sprite[2 + k / 2];
  return (k % 2 == 0) ? (word & 0xFF) : (word >> 8);
}

// Reads a memory-image file into bytes, at most max_body bytes after its
// header; a file that is no memory image is a bad file mode.
MemoryImage ReadMemoryImage(const std::string& name, std::size_t max_body, std::string& bytes) {
  // The bytes land in the caller's string, so they outlive this call along with the image decoded
  // from them.
  bytes = ReadFileBytes(name, kMemoryImageHeaderBytes + max_body);
  MemoryImage image = DecodeMemoryImage(bytes);
  if (image.fault != ImageFault::kNone) throw Failure(kBadFileMode, name + ": not a memory image");
  return image;
}

}  // namespace

// An extended key is two characters, a zero and the scan code; by that length line_input() tells
// it from a typed character.
std::string ExtendedKey(int scan_code) {
  return std::string(1, '\0') + static_cast<char>(scan_code);
}

double LocalTimeOfDay_s() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Whole seconds since local midnight: 13:01:05 gives 46800 + 60 + 5 = 46865.
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
}

std::string NumberForm(double value) {
  std::string digits;
  double magnitude = std::fabs(value);
  // Whole numbers are written out in full below 1e15, which also keeps the cast within long long;
  // anything else gets at most seven significant digits, so 1e15 comes out as 1E+15.
  if (magnitude == std::floor(magnitude) && magnitude < 1e15) {
    digits = std::to_string(static_cast<long long>(magnitude));
  } else {
    char text[32];
    std::snprintf(text, sizeof text, "%.7G", magnitude);
    digits = text;
    if (digits.rfind("0.", 0) == 0) digits.erase(0, 1);  // ".5", as the old console printed it
  }
  return (value < 0 ? "-" : " ") + digits + " ";
}

Console::Console(Host& host) : host_(host) {
  reset_text_screen(80);
  host_.attach(video_);
}

// ---- screen --------------------------------------------------------------

void Console::set_text_mode() {
  // Already in 80-column text, the call does nothing: the pages and the cursor stay.
  if (video_.mode != ScreenMode::kText || video_.columns != 80) reset_text_screen(80);
}

// A mode change clears the whole video memory and starts on page 0.
void Console::reset_text_screen(int columns) {
  // Cells get the default attribute, not the current colours, while foreground_ and background_
  // are kept and apply again from the next character printed.
  video_.mode = ScreenMode::kText;
  video_.columns = columns;
  for (int i = 0; i < kVideoBytes; i += 2) {
    video_.ram[i] = kBlank;
    video_.ram[i + 1] = kDefaultAttribute;
  }
  video_.active_page = video_.visible_page = 0;
  video_.cursor_row = video_.cursor_col = 1;
  host_.picture_shown("");
}

void Console::set_graphics_mode() {
  if (video_.mode == ScreenMode::kGraphics) return;
  video_.mode = ScreenMode::kGraphics;
  video_.columns = 40;
  video_.ram.fill(0);
  video_.palette = 1;
  video_.graphics_background = 0;
  video_.active_page = video_.visible_page = 0;
  video_.cursor_row = video_.cursor_col = 1;
}

void Console::set_width(int columns) {
  Require(columns == 40 || columns == 80, "width must be 40 or 80");
  // The graphics screen accepts 40 as no change; in text mode a new width clears all the pages.
  if (video_.mode == ScreenMode::kGraphics) {
    Require(columns == 40, "the graphics screen has 40 columns");
    return;
  }
  if (video_.columns != columns) reset_text_screen(columns);
}

int Console::text_columns() const { return video_.columns; }

std::uint8_t Console::attribute() const {
  // Foregrounds 16 to 31 set bit 7, the blink bit, and the background keeps only three bits.
  // Foreground 20 on background 1 gives 128 + 16 + 4 = 0x94.
  return static_cast<std::uint8_t>(((foreground_ & 16) << 3) | ((background_ & 7) << 4) |
                                   (foreground_ & 15));
}

void Console::cls() {
  if (video_.mode == ScreenMode::kGraphics) {
    video_.ram.fill(0);
    host_.picture_shown("");
  } else {
    // In text mode only the active page is cleared; the other pages keep their contents.
    clear_rect_rows(1, kTextRows);
  }
  video_.cursor_row = video_.cursor_col = 1;
}

void Console::clear_rect_rows(int from_row, int to_row) {
  // Unlike attribute(), this leaves bit 7 clear, so cleared cells do not blink even when the
  // foreground is 16 or more.
  std::uint8_t attr = static_cast<std::uint8_t>((background_ & 7) << 4 | (foreground_ & 15));
  for (int r = from_row; r <= to_row; ++r) {
    for (int c = 1; c <= text_columns(); ++c) {
      int at = video_.cell_offset(video_.active_page, r, c);
      video_.ram[at] = kBlank;
      video_.ram[at + 1] = attr;
    }
  }
}

void Console::locate(std::optional<int> row, std::optional<int> col,
                     std::optional<bool> cursor_visible) {
  // Both positions are checked before either is stored, so a bad column does not leave the row
  // moved. An absent value keeps the present setting.
  if (row) Require(*row >= 1 && *row <= kTextRows, "row off the screen");
  if (col) Require(*col >= 1 && *col <= text_columns(), "column off the screen");
  if (row) video_.cursor_row = *row;
  if (col) video_.cursor_col = *col;
  if (cursor_visible) video_.cursor_visible = *cursor_visible;
}

void Console::print(std::string_view text) {
  for (char ch : text) put_char(static_cast<std::uint8_t>(ch));
}

void Console::print_line(std::string_view text) {
  print(text);
  new_line();
}

void Console::new_line() { line_feed(); }

// A character goes in at the cursor; the cursor moves on, and a character that
// would stand past the last column first moves to the next row.
void Console::put_char(std::uint8_t ch) {
  // The wrap waits for the next character. After 80 characters on an 80-column row the cursor
  // stands at column 81, and a new_line() then moves down one row, not two. Code that uses
  // cursor_col must allow for this one-past-the-end value.
  if (video_.cursor_col > text_columns()) line_feed();
  if (video_.mode == ScreenMode::kGraphics) {
    put_graphics_char(ch);
  } else {
    put_text_char(ch);
  }
  ++video_.cursor_col;
}

void Console::put_text_char(std::uint8_t ch) {
  int at = video_.cell_offset(video_.active_page, video_.cursor_row, video_.cursor_col);
  video_.ram[at] = ch;
  video_.ram[at + 1] = attribute();
}

void Console::put_graphics_char(std::uint8_t ch) {
  // Characters are 8 pixels square, so row 2, column 3 starts at pixel (16, 8). Unset bits are
  // drawn as 0, so a character wipes what was behind it, and the text colours play no part.
  int x0 = (video_.cursor_col - 1) * 8;
  int y0 = (video_.cursor_row - 1) * 8;
  for (int dy = 0; dy < 8; ++dy) {
    std::uint8_t bits = kFont8x8[ch][dy];
    for (int dx = 0; dx < 8; ++dx)
      video_.set_pixel(x0 + dx, y0 + dy, (bits & (0x80 >> dx)) ? 3 : 0);
  }
}

void Console::line_feed() {
  video_.cursor_col = 1;
  if (video_.cursor_row < kTextRows) {
    ++video_.cursor_row;
  } else {
    // On the bottom row the text moves up and the cursor row stays.
    scroll_up();
  }
}

void Console::scroll_up() {
  if (video_.mode == ScreenMode::kGraphics) {
    // Going from the top down, each line is read from 8 lines below before that line is itself
    // overwritten; the last 8 lines become 0.
    for (int y = 0; y < kGraphicsHeight; ++y)
      for (int x = 0; x < kGraphicsWidth; ++x)
        video_.set_pixel(x, y, y + 8 < kGraphicsHeight ? video_.pixel(x, y + 8) : 0);
    return;
  }
  int row_bytes = 2 * text_columns();
  auto page = video_.ram.begin() + video_.active_page * kTextPageBytes;
  // The ranges overlap, which a forward copy allows because the target starts before the source.
  // Only the active page moves.
  std::copy(page + row_bytes, page + kTextRows * row_bytes, page);
  clear_rect_rows(kTextRows, kTextRows);
}

void Console::color(std::optional<int> foreground, std::optional<int> background,
                    std::optional<int> border) {
  if (foreground) Require(*foreground >= 0 && *foreground <= 31, "foreground colour");
  if (background) Require(*background >= 0 && *background <= 15, "background colour");
  if (border) Require(*border >= 0 && *border <= 15, "border colour");
  // Foreground and background affect only what is written later; the border belongs to the video
  // state and changes at once.
  if (foreground) foreground_ = *foreground;
  if (background) background_ = *background;
  if (border) video_.border = *border;
}

void Console::set_pages(int active, int visible) {
  // Active is the page written and read, visible the one on show, so a page can be built unseen.
  // The pages share one cursor, which stays where it is on a switch.
  int pages = video_.mode == ScreenMode::kGraphics ? 1 : kTextPages;
  Require(active >= 0 && active < pages && visible >= 0 && visible < pages, "no such page");
  video_.active_page = active;
  video_.visible_page = visible;
}

void Console::copy_page(int from, int to) {
  Require(from >= 0 && from < kTextPages && to >= 0 && to < kTextPages, "no such page");
  // from and to may be the same page, which memmove allows and memcpy does not.
  std::memmove(video_.ram.data() + to * kTextPageBytes, video_.ram.data() + from * kTextPageBytes,
               kTextPageBytes);
}

std::uint8_t Console::char_at(int row, int col) const {
  Require(row >= 1 && row <= kTextRows && col >= 1 && col <= text_columns(), "cell off the screen");
  return video_.ram[video_.cell_offset(video_.active_page, row, col)];
}

std::uint8_t Console::attribute_at(int row, int col) const {
  Require(row >= 1 && row <= kTextRows && col >= 1 && col <= text_columns(), "cell off the screen");
  return video_.ram[video_.cell_offset(video_.active_page, row, col) + 1];
}

// ---- graphics --------------------------------------------------------------

void Console::require_graphics() const {
  Require(video_.mode == ScreenMode::kGraphics, "needs the graphics screen");
}

void Console::load_picture(const std::string& name) {
  std::string bytes;
  MemoryImage image = ReadMemoryImage(name, kVideoBytes, bytes);
  // The smallest of the header's length, the bytes really in the file and the video memory: a
  // short or cut-off picture leaves the rest of the screen as it was.
  std::size_t count = std::min(
      {std::size_t{image.length}, image.body.size(), static_cast<std::size_t>(kVideoBytes)});
  std::memcpy(video_.ram.data(), image.body.data(), count);
  host_.picture_shown(name);
}

std::vector<std::uint16_t> Console::get_sprite(int x1, int y1, int x2, int y2) const {
  require_graphics();
  Require(OnScreen(x1, y1) && OnScreen(x2, y2), "sprite corner off the screen");
  int left = std::min(x1, x2), top = std::min(y1, y2);
  int width = std::abs(x2 - x1) + 1, height = std::abs(y2 - y1) + 1;
  int row_bytes = SpriteRowBytes(2 * width);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(row_bytes) * height, 0);
  for (int r = 0; r < height; ++r)
    for (int i = 0; i < width; ++i)
      bytes[r * row_bytes + i / 4] |=
          static_cast<std::uint8_t>(video_.pixel(left + i, top + r) << Video::pixel_shift(i));
  std::vector<std::uint16_t> sprite = {static_cast<std::uint16_t>(2 * width),
                                       static_cast<std::uint16_t>(height)};
  for (std::size_t k = 0; k < bytes.size(); k += 2)
    sprite.push_back(
        static_cast<std::uint16_t>(bytes[k] | (k + 1 < bytes.size() ? bytes[k + 1] << 8 : 0)));
  return sprite;
}

void Console::put_sprite(int x, int y, const std::vector<std::uint16_t>& sprite, PutMode mode) {
  require_graphics();
  Require(sprite.size() >= 2, "sprite array too short");
  int width = sprite[0] / 2, height = sprite[1];
  Require(width > 0 && height > 0, "empty sprite");
  int row_bytes = SpriteRowBytes(sprite[0]);
  Require(sprite.size() >= SpriteWords(sprite[0], height),
          "sprite array smaller than its header says");
  Require(OnScreen(x, y) && OnScreen(x + width - 1, y + height - 1), "sprite off the screen");
  for (int r = 0; r < height; ++r) {
    for (int i = 0; i < width; ++i) {
      int index = (SpriteByte(sprite, r * row_bytes + i / 4) >> Video::pixel_shift(i)) & 3;
      if (mode == PutMode::kXor) index ^= video_.pixel(x + i, y + r);
      video_.set_pixel(x + i, y + r, index);
    }
  }
}

void Console::box(int x1, int y1, int x2, int y2, int colour, std::uint16_t style) {
  require_graphics();
  int left = std::min(x1, x2), right = std::max(x1, x2);
  int top = std::min(y1, y2), bottom = std::max(y1, y2);
  int bit = 0;
  auto plot = [&](int x, int y) {
    // The style is read from its high bit and runs on from side to side. The bit advances for
    // pixels off the screen too, so clipping does not shift the dashes.
    bool on = style & (0x8000 >> (bit++ % 16));
    if (on && OnScreen(x, y)) video_.set_pixel(x, y, colour);
  };
  for (int x = left; x <= right; ++x) plot(x, top);
  // A box one pixel high or wide skips its second side, which would otherwise be drawn over the
  // first with another part of the style.
  for (int x = left; x <= right && bottom != top; ++x) plot(x, bottom);
  for (int y = top + 1; y < bottom; ++y) plot(left, y);
  for (int y = top + 1; y < bottom && right != left; ++y) plot(right, y);
}

void Console::fill_box(int x1, int y1, int x2, int y2, int colour) {
  require_graphics();
  // A box wholly off the screen ends with left > right or top > bottom, and the loops draw
  // nothing: x from -20 to -5 gives 0 to -5.
  int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), kGraphicsWidth - 1);
  int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), kGraphicsHeight - 1);
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) video_.set_pixel(x, y, colour);
}

// Paints the 4-connected area around (x, y) that holds no pixel of the border
// colour, one horizontal run at a time, on an unpacked copy of the screen in
// which painted pixels are marked so that none is visited twice.
void Console::paint(int x, int y, int fill, std::optional<int> border) {
  require_graphics();
  // Without a border colour the fill colour is the edge. With one, pixels already in the fill
  // colour are still painted through.
  int edge = border.value_or(fill);
  Require(fill >= 0 && fill <= 3 && edge >= 0 && edge <= 3, "paint colour");
  if (!OnScreen(x, y) || video_.pixel(x, y) == edge) return;
  // Lies outside the pixel values 0 to 3, so a painted pixel cannot be taken for one of the
  // screen's own.
  constexpr std::uint8_t kPainted = 4;
  std::vector<std::uint8_t> screen(kGraphicsWidth * kGraphicsHeight);
  for (int py = 0; py < kGraphicsHeight; ++py)
    for (int px = 0; px < kGraphicsWidth; ++px)
      screen[py * kGraphicsWidth + px] = static_cast<std::uint8_t>(video_.pixel(px, py));
  auto open = [&](int px, int py) {
    std::uint8_t index = screen[py * kGraphicsWidth + px];
    return index != edge && index != kPainted;
  };
  std::vector<std::pair<int, int>> seeds = {{x, y}};
  while (!seeds.empty()) {
    auto [sx, sy] = seeds.back();
    seeds.pop_back();
    // A seed may have been covered by another run since it was pushed.
    if (!open(sx, sy)) continue;
    int left = sx, right = sx;
    while (left > 0 && open(left - 1, sy)) --left;
    while (right < kGraphicsWidth - 1 && open(right + 1, sy)) ++right;
    std::fill(screen.begin() + sy * kGraphicsWidth + left,
              screen.begin() + sy * kGraphicsWidth + right + 1, kPainted);
    // One seed is pushed for each open stretch next to the run. For a run from 10 to 20 beside
    // open pixels 8 to 13 and 16 to 20, the seeds are 10 and 16; the first widens left to 8 when
    // its turn comes.
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= kGraphicsHeight) continue;
      for (int px = left; px <= right; ++px)
        if (open(px, ny) && (px == left || !open(px - 1, ny))) seeds.push_back({px, ny});
    }
  }
  for (int py = 0; py < kGraphicsHeight; ++py)
    for (int px = 0; px < kGraphicsWidth; ++px)
      if (screen[py * kGraphicsWidth + px] == kPainted) video_.set_pixel(px, py, fill);
}

void Console::set_palette(int palette, int background) {
  require_graphics();
  Require((palette == 0 || palette == 1) && background >= 0 && background <= 15, "palette");
  video_.palette = palette;
  video_.graphics_background = background;
}

int Console::point(int x, int y) const {
  // Outside the screen, or in text mode, the answer is -1 rather than a Failure.
  if (video_.mode != ScreenMode::kGraphics || !OnScreen(x, y)) return -1;
  return video_.pixel(x, y);
}

// ---- keyboard ----------------------------------------------------------------

bool Console::fetch_key() {
  // The host is asked only when keys_ is empty. A key it gives stays there until inkey() hands it
  // out, so key_waiting() can look without losing it.
  if (!keys_.empty()) return true;
  std::string key = host_.take_key();
  if (key.empty()) return false;
  keys_.push_back(std::move(key));
  return true;
}

std::string Console::inkey() {
  if (!fetch_key()) {
    // An empty poll still lets time pass, so a program looping on inkey() does not spin.
    host_.wait_s(kPollInterval_s);
    return {};
  }
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

bool Console::key_waiting() { return fetch_key(); }

void Console::discard_keys() {
  // A key already fetched is dropped here only for a host that types ahead; the host's own keys
  // are discarded either way.
  if (host_.types_ahead()) keys_.clear();
  host_.discard_keys();
}

std::string Console::line_input(std::string_view refused) {
  bool cursor_was = video_.cursor_visible;
  video_.cursor_visible = true;
  std::string line;
  for (;;) {
    std::string key = inkey();
    // Skips both the empty result of a poll without a key and the two-character extended keys.
    if (key.size() != 1) continue;
    auto ch = static_cast<std::uint8_t>(key[0]);
    if (ch == keys::kEnter) break;
    if (ch == keys::kBackspace) {
      if (line.empty()) continue;
      line.pop_back();
      // The line may have wrapped, so from column 1 the cursor goes back to the last column of the
      // row above.
      if (video_.cursor_col > 1) {
        --video_.cursor_col;
      } else if (video_.cursor_row > 1) {
        --video_.cursor_row;
        video_.cursor_col = text_columns();
      }
      // put_char() moves the cursor on after blanking the cell, so it has to step back once more.
      put_char(kBlank);
      --video_.cursor_col;
      continue;
    }
    // This test comes before the refused one, so on a full line even a refused character is
    // dropped silently.
    if (ch < 32 || line.size() >= kMaxLineInput) continue;
    if (refused.find(static_cast<char>(ch)) != std::string_view::npos) {
      beep();
      continue;
    }
    line.push_back(static_cast<char>(ch));
    put_char(ch);
  }
  new_line();
  video_.cursor_visible = cursor_was;
  return line;
}

// ---- sound and time ------------------------------------------------------------

void Console::queue_tone(double frequency_hz, double duration_s, double sounding_s) {
  // A tone starts now or when the earlier ones end, whichever is later: with sound until 2.0 s, a
  // 0.5 s tone asked for at 1.5 s runs from 2.0 to 2.5.
  double start = std::max(host_.now_s(), sound_end_s_);
  // A rest sends nothing but still moves the end on; a note sounding for less than its duration
  // leaves a gap before the next.
  if (frequency_hz > 0 && sounding_s > 0) host_.tone(start, frequency_hz, sounding_s);
  sound_end_s_ = start + duration_s;
}

void Console::wait_for_sound() {
  // The time left is worked out afresh after each wait, in case the host returns early; the small
  // margin absorbs rounding.
  for (double left = sound_end_s_ - host_.now_s(); left > 1e-9; left = sound_end_s_ - host_.now_s())
    host_.wait_s(left);
}

void Console::beep() { sound(kBeepHz, kBeep_s * kTicksPerSecond); }

void Console::play(std::string_view music) {
  for (const MusicNote& note : music_.parse(music))
    queue_tone(note.frequency_hz, note.duration_s, note.sounding_s);
  // Waits for everything queued, including tones from earlier calls. The same setting in music_
  // governs sound().
  if (music_.foreground()) wait_for_sound();
}

void Console::sound(double frequency_hz, double ticks) {
  Require(frequency_hz >= 37 && frequency_hz <= kSilentHz, "tone frequency");
  Require(ticks >= 0 && ticks <= 65535, "tone duration");
  // Zero ticks returns without waiting for earlier sound, even in the foreground.
  if (ticks == 0) return;
  double seconds = ticks / kTicksPerSecond;
  // 32767 Hz is the silent pause: it keeps its time but sends no tone (a
  // host would otherwise alias it into an audible one).
  queue_tone(frequency_hz == kSilentHz ? 0 : frequency_hz, seconds, seconds);
  if (music_.foreground()) wait_for_sound();
}

void Console::sleep(double seconds) {
  double end = host_.now_s() + seconds;
  host_.sleep_ends_at(end);
  // A key ends the sleep early and stays queued for the next inkey(). Waiting in short slices is
  // what lets it be noticed.
  while (!key_waiting()) {
    double left = end - host_.now_s();
    if (left <= 1e-9) return;
    host_.wait_s(std::min(left, kPollInterval_s));
  }
}

void Console::pause(double seconds) {
  // Unlike sleep(), this does not look for keys.
  if (seconds > 0) host_.wait_s(seconds);
}

double Console::timer() {
  // Each reading takes a little host time, so a loop that watches only the clock still moves it
  // forward.
  host_.wait_s(kClockRead_s);
  // Wraps at midnight: an origin of 86390 plus 20 s gives 10.
  return std::fmod(clock_origin_s_ + host_.now_s(), 86400.0);
}

void Console::randomize(double seed) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &seed, sizeof bits);
  // Folds all 64 bits of the seed into 24 by XOR. The old state is replaced, so the same seed
  // gives the same sequence.
  std::uint32_t folded = static_cast<std::uint32_t>(bits ^ (bits >> 24) ^ (bits >> 48));
  rnd_state_ = folded & 0xFFFFFF;
}

void Console::randomize_from_timer() { randomize(timer()); }

double Console::rnd() {
  // Only the low 24 bits are kept, so overflow in the product does no harm. From state 0 the next
  // is 0xC39EC3, about 0.764; the result stays below 1.
  rnd_state_ = (rnd_state_ * 0xFD43FDu + 0xC39EC3u) & 0xFFFFFFu;
  return rnd_state_ / 16777216.0;
}

// ---- printer -----------------------------------------------------------------------

void Console::lprint(std::string_view text) { host_.printer_write(text); }

void Console::lprint_line(std::string_view text) {
  host_.printer_write(text);
  host_.printer_write("\r\n");
}

void Console::lprint_end_job() { host_.printer_end_job(); }

// ---- saved text pages --------------------------------------------------------------

void Console::save_page(int page, const std::string& name) {
  Require(page >= 0 && page < kTextPages, "no such page");
  int offset = page * kTextPageBytes;
  std::string_view text(reinterpret_cast<const char*>(video_.ram.data()) + offset, kTextPageBytes);
  files_.create(name);
  files_.write_bytes(EncodeMemoryImage(static_cast<std::uint16_t>(offset), text));
  files_.land_writers();
}

void Console::load_page(int page, const std::string& name) {
  Require(page >= 0 && page < kTextPages, "no such page");
  std::string bytes;
  MemoryImage image = ReadMemoryImage(name, kTextPageBytes, bytes);
  // The limit given to the read keeps the body within one page. It goes to the page asked for,
  // whatever offset was saved, and a short body leaves the rest of that page unchanged.
  std::memcpy(video_.ram.data() + page * kTextPageBytes, image.body.data(), image.body.size());
}

}  // namespace con
