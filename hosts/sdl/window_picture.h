// The 640x400 frame in a window of any size: its place (4:3, as large as
// fits, centred, black bars around) and its nearest-neighbour scaling into
// the window's pixels, a band of rows at a time, so that a change redraws only
// the rows it touched. Pure: the window host draws into its window surface,
// tests into a buffer.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "console/raster.h"

namespace con {

// The 640x400 image is shown 640x480 at scale 1: 4:3.
inline constexpr int kShownWidth = 640;
inline constexpr int kShownHeight = 480;

// Where the 640x400 image goes in a window of this many pixels: as large as
// fits at 4:3 (shown 1.2 times taller than wide), centred, black bars around.
SDL_Rect LetterboxRect(int window_w_px, int window_h_px);

// The first frame row that differs and the one after the last; equal when
// the frames are the same.
struct RowSpan {
  int first = 0;
  int end = 0;
};
RowSpan ChangedRows(const FrameImage& a, const FrameImage& b);

class WindowPicture {
 public:
  // Lays the picture out in a window of this many pixels.
  void resize(int window_w_px, int window_h_px);
  int window_w() const { return window_w_; }
  int window_h() const { return window_h_; }
  const SDL_Rect& place() const { return place_; }

  // Draws the window rows that show frame rows [rows.first, rows.end) into
  // 32-bit pixels (pitch_px pixels from one row to the next) and returns the
  // window's rectangle it drew; with `whole`, also paints the bars black and
  // returns the whole window.
  SDL_Rect draw(const FrameImage& frame, RowSpan rows, bool whole, std::uint32_t* pixels,
                int pitch_px) const;

 private:
  int window_w_ = 0, window_h_ = 0;
  SDL_Rect place_{};
  std::vector<int> source_col_;  // frame column of each column of the picture's place
  std::vector<int> source_row_;  // frame row of each row of the picture's place
};

}  // namespace con
