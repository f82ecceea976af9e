#include "hosts/sdl/window_picture.h"

#include <algorithm>
#include <cstring>

namespace con {
namespace {

// The source pixel under each target pixel's centre, as nearest-neighbour
// scaling picks it; a centre that falls exactly on the edge between two
// source pixels takes the first (as common image tools do, so screenshots
// of the window match their scaling of the headless pictures).
std::vector<int> NearestSources(int from, int to) {
  std::vector<int> sources(static_cast<std::size_t>(std::max(to, 0)));
  for (int i = 0; i < to; ++i) sources[i] = static_cast<int>(((2L * i + 1) * from - 1) / (2L * to));
  return sources;
}

}  // namespace

SDL_Rect LetterboxRect(int window_w_px, int window_h_px) {
  // Compare w/h with 4/3 in integers: the limiting side fills the window.
  int w = window_w_px, h = window_h_px;
  if (static_cast<long>(w) * kShownHeight > static_cast<long>(h) * kShownWidth) {
    w = static_cast<int>(static_cast<long>(h) * kShownWidth / kShownHeight);
  } else {
    h = static_cast<int>(static_cast<long>(w) * kShownHeight / kShownWidth);
  }
  return SDL_Rect{(window_w_px - w) / 2, (window_h_px - h) / 2, w, h};
}

RowSpan ChangedRows(const FrameImage& a, const FrameImage& b) {
  auto row_differs = [&](int row) {
    return std::memcmp(a.data() + row * kFrameWidth, b.data() + row * kFrameWidth,
                       kFrameWidth * sizeof(std::uint32_t)) != 0;
  };
  RowSpan span{0, kFrameHeight};
  while (span.first < span.end && !row_differs(span.first)) ++span.first;
  while (span.end > span.first && !row_differs(span.end - 1)) --span.end;
  return span;
}

void WindowPicture::resize(int window_w_px, int window_h_px) {
  window_w_ = window_w_px;
  window_h_ = window_h_px;
  place_ = LetterboxRect(window_w_px, window_h_px);
  source_col_ = NearestSources(kFrameWidth, place_.w);
  source_row_ = NearestSources(kFrameHeight, place_.h);
}

SDL_Rect WindowPicture::draw(const FrameImage& frame, RowSpan rows, bool whole,
                             std::uint32_t* pixels, int pitch_px) const {
  if (whole) {
    rows = {0, kFrameHeight};
    for (int y = 0; y < window_h_; ++y) std::fill_n(pixels + y * pitch_px, window_w_, 0u);
  }
  const int first = static_cast<int>(
      std::lower_bound(source_row_.begin(), source_row_.end(), rows.first) - source_row_.begin());
  const int end = static_cast<int>(
      std::lower_bound(source_row_.begin(), source_row_.end(), rows.end) - source_row_.begin());
  for (int r = first; r < end; ++r) {
    std::uint32_t* out = pixels + (place_.y + r) * pitch_px + place_.x;
    if (r > first && source_row_[r] == source_row_[r - 1]) {
      std::memcpy(out, out - pitch_px, place_.w * sizeof(std::uint32_t));
      continue;
    }
    const std::uint32_t* in = frame.data() + source_row_[r] * kFrameWidth;
    for (int c = 0; c < place_.w; ++c) out[c] = in[source_col_[c]];
  }
  if (whole) return SDL_Rect{0, 0, window_w_, window_h_};
  return SDL_Rect{place_.x, place_.y + first, place_.w, end - first};
}

}  // namespace con
