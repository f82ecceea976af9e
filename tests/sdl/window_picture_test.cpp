// The frame in a window of any size: a change redraws only the rows it
// touched, and what it draws is what drawing the whole frame would.
#include "hosts/sdl/window_picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A frame in which every pixel differs from its neighbours.
con::FrameImage Pattern(std::uint32_t seed) {
  con::FrameImage frame(con::kFrameWidth * con::kFrameHeight);
  for (std::size_t i = 0; i < frame.size(); ++i)
    frame[i] = static_cast<std::uint32_t>((i * 2654435761u + seed) & 0xFFFFFF);
  return frame;
}

struct Window {
  int w, h;
  std::vector<std::uint32_t> pixels;
  Window(int w_px, int h_px) : w(w_px), h(h_px), pixels(w_px * h_px, 0xABCDEF) {}
};

TEST(WindowPicture, ARedrawnBandIsWhatTheWholeFrameWouldDraw) {
  const con::FrameImage before = Pattern(1);
  for (auto [w, h] : {std::pair{640, 480}, {1280, 960}, {1024, 600}, {333, 250}, {800, 1000}}) {
    con::FrameImage after = before;
    for (int row = 100; row < 140; ++row)  // the rows a moved menu bar touches
      for (int x = 0; x < con::kFrameWidth; ++x) after[row * con::kFrameWidth + x] ^= 0x00FF00;
    con::WindowPicture picture;
    picture.resize(w, h);

    Window whole(w, h), changed(w, h);
    picture.draw(after, {0, con::kFrameHeight}, true, whole.pixels.data(), w);
    picture.draw(before, {0, con::kFrameHeight}, true, changed.pixels.data(), w);
    con::RowSpan rows = con::ChangedRows(after, before);
    EXPECT_EQ(rows.first, 100) << w << "x" << h;
    EXPECT_EQ(rows.end, 140) << w << "x" << h;
    SDL_Rect drawn = picture.draw(after, rows, false, changed.pixels.data(), w);
    EXPECT_EQ(changed.pixels, whole.pixels) << w << "x" << h;

    // The band drawn is the rows that show frame rows 100 to 139, and no more.
    const SDL_Rect place = picture.place();
    EXPECT_EQ(drawn.x, place.x);
    EXPECT_EQ(drawn.w, place.w);
    EXPECT_EQ(drawn.y, place.y + (100 * place.h + con::kFrameHeight / 2) / con::kFrameHeight)
        << w << "x" << h;
    EXPECT_EQ(drawn.y + drawn.h,
              place.y + (140 * place.h + con::kFrameHeight / 2) / con::kFrameHeight)
        << w << "x" << h;
  }
}

TEST(WindowPicture, TheBarsAreBlackAndTheFrameFillsItsPlace) {
  const con::FrameImage frame(con::kFrameWidth * con::kFrameHeight, 0xFFFFFF);
  Window window(1024, 600);
  con::WindowPicture picture;
  picture.resize(window.w, window.h);
  SDL_Rect drawn =
      picture.draw(frame, {0, con::kFrameHeight}, true, window.pixels.data(), window.w);
  EXPECT_EQ(drawn.w, 1024);
  EXPECT_EQ(drawn.h, 600);
  const SDL_Rect place = picture.place();  // 800x600, 112 black columns each side
  for (int y = 0; y < window.h; ++y)
    for (int x = 0; x < window.w; ++x) {
      bool inside = x >= place.x && x < place.x + place.w && y >= place.y && y < place.y + place.h;
      ASSERT_EQ(window.pixels[y * window.w + x], inside ? 0xFFFFFFu : 0u) << x << "," << y;
    }
}

TEST(WindowPicture, SameFramesHaveNoChangedRows) {
  const con::FrameImage frame = Pattern(7);
  con::RowSpan rows = con::ChangedRows(frame, frame);
  EXPECT_EQ(rows.first, rows.end);
  con::FrameImage last_row = frame;
  last_row.back() ^= 1;
  rows = con::ChangedRows(frame, last_row);
  EXPECT_EQ(rows.first, con::kFrameHeight - 1);
  EXPECT_EQ(rows.end, con::kFrameHeight);
}

}  // namespace
