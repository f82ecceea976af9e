// Full screen at the desktop's size. Where a window manager runs, it is
// asked to show the window full screen; on an X display with none (a bare X
// server, a kiosk) nobody would act on that request, so the window itself is
// moved over the whole screen, and put back where it was on the way out.
#pragma once

#include <SDL.h>

namespace con {

class FullScreen {
 public:
  explicit FullScreen(SDL_Window* window) : window_(window) {}
  bool on() const;
  void toggle();

 private:
  SDL_Window* window_;
  SDL_Rect windowed_{};  // the window's place before it went full screen
};

}  // namespace con
