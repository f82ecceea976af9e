// vlmr-key-latency: key to visible change, measured from outside a program:
// sends keys to a window with XTest and reads the window's pixels back every
// millisecond (XShmGetImage) until they change, as a person would see them change.
//
//   vlmr-key-latency WINDOW KEY1 KEY2 COUNT [MIN_ROWS]
//
// WINDOW is an X window id; the keys (X key names, e.g. Down, Up, x,
// BackSpace) are sent in turn, COUNT in all, each once the window has been
// still for a while. A change counts when at least MIN_ROWS rows of pixels
// differ (default 1): 3 ignores a blinking text cursor two rows high. Prints
// one line per key and then "median M ms, worst W ms over N keys".
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPollInterval = std::chrono::milliseconds(1);
constexpr auto kGiveUp = std::chrono::seconds(2);
constexpr auto kStillFor = std::chrono::milliseconds(150);  // before each key
constexpr int kSettleExtraMs = 97;  // spreads keys over the display's frame phases

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The window's pixels as the X server holds them, row by row.
struct Image {
  std::vector<char> bytes;
  int row_bytes = 0;
  bool operator==(const Image&) const = default;
};

// Reads the window's pixels through shared memory (MIT-SHM): a plain
// XGetImage of a 640x480 window costs the X server several milliseconds,
// which would both slow the polling and delay the program being measured.
class Pixels {
 public:
  Pixels(Display* display, Window window) : display_(display), window_(window) {
    XWindowAttributes attributes;
    if (!XShmQueryExtension(display) || !XGetWindowAttributes(display, window, &attributes)) return;
    image_ = XShmCreateImage(display, attributes.visual, attributes.depth, ZPixmap, nullptr, &shm_,
                             attributes.width, attributes.height);
    if (!image_) return;
    shm_.shmid = shmget(IPC_PRIVATE, image_->bytes_per_line * image_->height, IPC_CREAT | 0600);
    shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
    shm_.readOnly = False;
    XShmAttach(display, &shm_);
    XSync(display, False);
    shmctl(shm_.shmid, IPC_RMID, nullptr);  // gone once both sides let go
  }
  ~Pixels() { release(); }
  // Lets go of the shared memory; before the display closes.
  void release() {
    if (!image_) return;
    XShmDetach(display_, &shm_);
    shmdt(shm_.shmaddr);
    image_->data = nullptr;
    XDestroyImage(image_);
    image_ = nullptr;
  }
  Pixels(const Pixels&) = delete;
  Pixels& operator=(const Pixels&) = delete;
  bool ok() const { return image_ != nullptr; }

  // The window's pixels now; empty if the window cannot be read (it was
  // resized or closed).
  Image grab() const {
    if (!image_ || !XShmGetImage(display_, window_, image_, 0, 0, AllPlanes)) return {};
    Image grabbed;
    grabbed.row_bytes = image_->bytes_per_line;
    grabbed.bytes.assign(
        image_->data,
        image_->data + static_cast<std::size_t>(image_->bytes_per_line) * image_->height);
    return grabbed;
  }

 private:
  Display* display_;
  Window window_;
  XImage* image_ = nullptr;
  XShmSegmentInfo shm_{};
};

int ChangedRows(const Image& a, const Image& b) {
  if (a.bytes.size() != b.bytes.size() || a.row_bytes != b.row_bytes || a.row_bytes <= 0)
    return 1 << 20;  // the window changed size
  int rows = 0;
  for (std::size_t at = 0; at < a.bytes.size(); at += a.row_bytes)
    if (std::memcmp(&a.bytes[at], &b.bytes[at], a.row_bytes) != 0) ++rows;
  return rows;
}

// Waits until the window has not changed (by min_rows rows or more) for
// kStillFor; returns its pixels.
Image StillPixels(const Pixels& pixels, int min_rows) {
  Image last = pixels.grab();
  auto still_since = Clock::now();
  while (Clock::now() - still_since < kStillFor) {
    std::this_thread::sleep_for(kPollInterval);
    Image now = pixels.grab();
    if (ChangedRows(last, now) >= min_rows) {
      last = std::move(now);
      still_since = Clock::now();
    }
  }
  return last;
}

void SendKey(Display* display, KeyCode code) {
  XTestFakeKeyEvent(display, code, True, CurrentTime);
  XTestFakeKeyEvent(display, code, False, CurrentTime);
  XFlush(display);
}

// Milliseconds from sending the key to the first read that shows a change;
// negative when nothing changed within kGiveUp.
double KeyToChange(Display* display, const Pixels& pixels, KeyCode code, int min_rows) {
  Image before = StillPixels(pixels, min_rows);
  const auto sent = Clock::now();
  SendKey(display, code);
  for (auto next = sent + kPollInterval; Clock::now() - sent < kGiveUp; next += kPollInterval) {
    std::this_thread::sleep_until(next);
    Image now = pixels.grab();
    if (ChangedRows(before, now) >= min_rows) return Ms(Clock::now() - sent);
  }
  return -1;
}

// COUNT keys, the two in turn; one line for each.
std::vector<double> Measure(Display* display, const Pixels& pixels, const KeyCode codes[2],
                            char** names, int count, int min_rows) {
  std::vector<double> latencies;
  for (int i = 0; i < count; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(kSettleExtraMs * (i % 7) / 7));
    double ms = KeyToChange(display, pixels, codes[i % 2], min_rows);
    if (ms < 0) {
      std::printf("key %d (%s): no change within %lld ms\n", i + 1, names[i % 2],
                  static_cast<long long>(std::chrono::milliseconds(kGiveUp).count()));
      continue;
    }
    std::printf("key %d (%s): %.1f ms\n", i + 1, names[i % 2], ms);
    latencies.push_back(ms);
  }
  return latencies;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 && argc != 6) {
    std::fprintf(stderr, "usage: vlmr-key-latency WINDOW KEY1 KEY2 COUNT [MIN_ROWS]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "vlmr-key-latency: cannot open the display\n");
    return 2;
  }
  int event_base, error_base, major, minor;
  if (!XTestQueryExtension(display, &event_base, &error_base, &major, &minor)) {
    std::fprintf(stderr, "vlmr-key-latency: the display has no XTest\n");
    return 2;
  }
  const Window window = std::strtoul(argv[1], nullptr, 0);
  KeyCode codes[2];
  for (int i = 0; i < 2; ++i) {
    KeySym sym = XStringToKeysym(argv[2 + i]);
    codes[i] = sym == NoSymbol ? 0 : XKeysymToKeycode(display, sym);
    if (!codes[i]) {
      std::fprintf(stderr, "vlmr-key-latency: no key %s\n", argv[2 + i]);
      return 2;
    }
  }
  const int count = std::atoi(argv[4]);
  const int min_rows = argc == 6 ? std::atoi(argv[5]) : 1;
  Pixels pixels(display, window);
  if (!pixels.ok()) {
    std::fprintf(stderr, "vlmr-key-latency: cannot read window %s through shared memory\n",
                 argv[1]);
    return 2;
  }
  std::vector<double> latencies = Measure(display, pixels, codes, argv + 2, count, min_rows);
  pixels.release();
  XCloseDisplay(display);
  if (latencies.empty()) return 1;
  std::sort(latencies.begin(), latencies.end());
  std::printf("median %.1f ms, worst %.1f ms over %zu keys\n", latencies[latencies.size() / 2],
              latencies.back(), latencies.size());
  return latencies.size() == static_cast<std::size_t>(count) ? 0 : 1;
}
