#include "hosts/sdl/full_screen.h"

#include <SDL_syswm.h>

namespace con {
namespace {

// The window id that an EWMH window manager names on the root window, and
// on that window itself, while it runs (a stale id names nothing).
Window ManagerCheckWindow(Display* display, Window window) {
  Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  Window named = None;
  if (XGetWindowProperty(display, window, check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                         &left, &data) == Success &&
      type == XA_WINDOW && format == 32 && count == 1)
    named = *reinterpret_cast<Window*>(data);
  if (data) XFree(data);
  return named;
}

bool WindowManagerRuns(Display* display) {
  Window named = ManagerCheckWindow(display, DefaultRootWindow(display));
  return named != None && ManagerCheckWindow(display, named) == named;
}

// The X display and window when the window is on X with no window manager.
bool OnBareX(SDL_Window* window, Display*& display, Window& x_window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  display = info.info.x11.display;
  x_window = info.info.x11.window;
  return !WindowManagerRuns(display);
}

}  // namespace

bool FullScreen::on() const { return SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP; }

void FullScreen::toggle() {
  const bool going_full = !on();
  if (going_full) {
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
  }
  SDL_SetWindowFullscreen(window_, going_full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  Display* display = nullptr;
  Window x_window = None;
  if (!OnBareX(window_, display, x_window)) return;
  SDL_Rect place = windowed_;
  if (going_full) SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &place);
  XMoveResizeWindow(display, x_window, place.x, place.y, static_cast<unsigned>(place.w),
                    static_cast<unsigned>(place.h));
  XFlush(display);
}

}  // namespace con
