// The shipped pictures of the two graphics games against what the games do
// with them: the Danger figures' moves restore exactly the pixels they should,
// and the board's squares, token and dice stay clear of what the board game draws.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/datafile.h"
#include "console/screen_text.h"
#include "tools/idle_host.h"
#include "vlmgames/board_rules.h"
#include "vlmgames/danger_rules.h"
#include "vlmr/shared.h"

namespace {

namespace fs = std::filesystem;

// The package as the build lays it out, beside the test program's folder.
fs::path PackageData() {
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "package" / "DATA";
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

struct Rect {
  int x1, y1, x2, y2;
};

// A copy of the graphics screen's pixels that a test edits into what it expects.
class Pixels {
 public:
  explicit Pixels(const con::Console& c) : pixels_(320 * 200) {
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) at(x, y) = c.point(x, y);
  }
  int& at(int x, int y) { return pixels_[y * 320 + x]; }
  int at(int x, int y) const { return pixels_[y * 320 + x]; }
  void fill(Rect r, int colour) {
    for (int y = r.y1; y <= r.y2; ++y)
      for (int x = r.x1; x <= r.x2; ++x) at(x, y) = colour;
  }
  // The pixels of a w by h block, as taken from another copy at (sx, sy).
  void paste(const Pixels& from, int sx, int sy, int w, int h, int dx, int dy) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) at(dx + x, dy + y) = from.at(sx + x, sy + y);
  }
  // The first pixel that differs, as text, or "" when they are the same.
  std::string difference(const Pixels& other) const {
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x)
        if (at(x, y) != other.at(x, y))
          return "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                 std::to_string(other.at(x, y)) + ", expected " + std::to_string(at(x, y));
    return "";
  }

 private:
  std::vector<int> pixels_;
};

class HangmanPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BindConsole(console_);
    console_.set_graphics_mode();
    console_.set_palette(0, 0);
    console_.load_picture((PackageData() / "HANGMAN.PIC").string());
    danger_ = console_.get_sprite(16, 0, 86, 37);
    rescue_ = console_.get_sprite(183, 0, 222, 39);
    picture_ = std::make_unique<Pixels>(console_);
  }

  // One move as the game makes it, and the screen it must leave: the old
  // rectangle back to the field colour, the figure at its new corner, and
  // every other pixel as it was.
  void ExpectMove(bool is_danger, FigurePoint from, FigurePoint to, const std::string& what) {
    int w = is_danger ? 71 : 40, h = is_danger ? 38 : 40;
    Pixels expected(console_);
    expected.fill({from.x, from.y, from.x + w - 1, from.y + h - 1}, 1);
    expected.paste(*picture_, is_danger ? 16 : 183, 0, w, h, to.x, to.y);
    MoveFigure(is_danger ? danger_ : rescue_, from, to);
    std::string difference = expected.difference(Pixels(console_));
    EXPECT_EQ(difference, "") << what;
  }

  void DangerSteps(int from_wrong, int to_wrong) {
    for (int w = from_wrong; w <= to_wrong; ++w)
      ExpectMove(true, DangerPoint(w - 1), DangerPoint(w), "wrong letter " + std::to_string(w));
  }
  void RescueSteps(int distinct, int from_step, int to_step) {
    for (int k = from_step; k <= to_step; ++k)
      ExpectMove(false, RescuePoint(k - 1, distinct), RescuePoint(k, distinct),
                 std::to_string(distinct) + " letters, right letter " + std::to_string(k));
  }

  tools::IdleHost host_;
  con::Console console_{host_};
  std::vector<std::uint16_t> danger_, rescue_;
  std::unique_ptr<Pixels> picture_;
};

TEST_F(HangmanPictureTest, TheDangerFigureStepsAndFallsCleanly) {
  DangerSteps(1, 4);
  ExpectMove(true, DangerPoint(4), kDangerFallen, "the lost word");
}

// Words of up to ten different letters: the rescue figure's path then keeps
// clear of Tamsy and of the danger figure's path.
TEST_F(HangmanPictureTest, TheRescueFigureStepsAndReachesTamsyCleanlyForUpToTenLetters) {
  for (int distinct = 1; distinct <= 10; ++distinct) {
    SetUp();
    RescueSteps(distinct, 1, distinct - 1);
    ExpectMove(false, RescuePoint(distinct - 1, distinct), kRescueGoal,
               std::to_string(distinct) + " letters, the saved word");
  }
}

TEST_F(HangmanPictureTest, BothFiguresOnTheFieldAtOnce) {
  RescueSteps(10, 1, 5);
  DangerSteps(1, 4);
  RescueSteps(10, 6, 9);
  ExpectMove(true, DangerPoint(4), kDangerFallen, "lost with the rescue figure near Tamsy");
  SetUp();
  DangerSteps(1, 4);
  RescueSteps(10, 1, 9);
  ExpectMove(false, RescuePoint(9, 10), kRescueGoal, "saved with the danger figure near Tamsy");
}

// The picture's limit above holds for every shipped word.
TEST(ShippedDangerWords, HaveAtMostTenDifferentLetters) {
  auto reader = con::FieldReader::FromBytes(ReadFile(PackageData() / "DANGER.DTA"));
  int count = static_cast<int>(reader.read_number());
  EXPECT_GE(count, 30);
  for (int i = 1; i <= count; ++i) {
    std::string word = reader.read_text();
    reader.read_text();
    EXPECT_TRUE(DangerWordFits(word)) << word;
    EXPECT_LE(DistinctLetters(word), 10) << word;
  }
}

bool Overlaps(Rect a, Rect b) {
  return a.x1 <= b.x2 && b.x1 <= a.x2 && a.y1 <= b.y2 && b.y1 <= a.y2;
}

class BoardPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    console_.set_graphics_mode();
    console_.load_picture((PackageData() / "Board.PIC").string());
    auto reader = con::FieldReader::FromBytes(ReadFile(PackageData() / "BORDATA.DTA"));
    for (int s = 0; s < 48; ++s) {
      int x = static_cast<int>(reader.read_number());
      squares_.push_back({x, static_cast<int>(reader.read_number())});
    }
  }
  tools::IdleHost host_;
  con::Console console_{host_};
  std::vector<FigurePoint> squares_;
};

TEST_F(BoardPictureTest, EverySquareHoldsTheWholeTokenClearOfTheGamesDrawing) {
  EXPECT_EQ(squares_[0], (FigurePoint{0, 165}));
  // What the game fills or prints over while the token may stand on a square.
  const Rect kDieDisplay{7, 62, 28, 87}, kRollPanel{76, 104, 224, 130},
      kSoundLabel{160, 168, 239, 175};
  for (int s = 0; s < 48; ++s) {
    FigurePoint at = squares_[s];
    EXPECT_TRUE(at.x >= 0 && at.x <= 281 && at.y >= 0 && at.y <= 165) << "square " << s;
    for (int y = 0; y < 35; ++y)
      for (int x = 0; x < 39; ++x) {
        if (console_.point(x, 165 + y) == 0) continue;  // exclusive-or leaves the board there
        Rect pixel{at.x + x, at.y + y, at.x + x, at.y + y};
        for (Rect drawn : {kDieDisplay, kRollPanel, kSoundLabel})
          ASSERT_FALSE(Overlaps(pixel, drawn))
              << "square " << s << ": the token's pixel (" << x << ", " << y << ")";
      }
  }
}

TEST_F(BoardPictureTest, AStoneIsDrawnUnderEverySquareButTheStart) {
  for (int s = 1; s < 48; ++s)
    EXPECT_NE(console_.point(squares_[s].x + 8, squares_[s].y + 16), 0) << "square " << s;
}

// The stones tell the student what the game does there: the outline cyan on
// a good square, magenta on a bad one, white otherwise, and a mark (+, - or ?)
// beside the number only on the squares that the game gives an event.
TEST_F(BoardPictureTest, EveryStoneIsMarkedAsTheGameJudgesItsSquare) {
  for (int s = 1; s < 47; ++s) {
    const SquareEvent* event = nullptr;
    for (const auto& group : EventGroups())
      if (!event) event = EventInGroup(group, s);
    int outline = !event                                  ? 3
                  : event->kind == SquareEventKind::kGood ? 1
                  : event->kind == SquareEventKind::kBad  ? 2
                                                          : 3;
    EXPECT_EQ(console_.point(squares_[s].x + 8, squares_[s].y + 16), outline) << "square " << s;
    int marked = 0;
    for (int y = 4; y <= 8; ++y)
      for (int x = 22; x <= 26; ++x)
        marked += console_.point(squares_[s].x + x, squares_[s].y + y) != 0;
    EXPECT_EQ(marked > 0, event != nullptr) << "square " << s;
  }
}

// The win picture labels the number that the game prints at row 10, column
// 30, and leaves blank every cell that the game prints on: the number (up to
// three digits), the stars on row 20 from column 18 and the rating word on
// row 22 (columns 15 to 24 hold the longest word at its column).
TEST(WinPicture, LabelsTheThrowsAndLeavesTheRatingCellsBlank) {
  tools::IdleHost host;
  con::Console console(host);
  console.set_graphics_mode();
  console.load_picture((PackageData() / "BOARDWIN.PIC").string());
  std::string row10 = con::ScreenText(console.video())[9] + std::string(40, ' ');
  EXPECT_EQ(row10.substr(21, 8), "THROWS: ");
  struct Cells {
    int row, first, last;
  } printed[] = {{10, 30, 34}, {20, 18, 25}, {22, 15, 24}};
  for (const Cells& cells : printed)
    for (int col = cells.first; col <= cells.last; ++col)
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
          ASSERT_EQ(console.point(8 * (col - 1) + x, 8 * (cells.row - 1) + y), 0)
              << "row " << cells.row << ", column " << col;
}

// A face is shown at the die display (7, 62) to (28, 87), which is cleared
// before each throw: so every face lies within the display's 22 columns.
TEST_F(BoardPictureTest, EachDieFaceFitsTheDieDisplay) {
  const int kLeft[] = {76, 91, 114, 134, 156, 180}, kRight[] = {90, 113, 133, 155, 179, 204};
  for (int face = 0; face < 6; ++face) {
    int inked = 0;
    for (int y = 105; y <= 130; ++y)
      for (int x = kLeft[face]; x <= kRight[face]; ++x) {
        if (console_.point(x, y) == 0) continue;
        ++inked;
        EXPECT_LT(x - kLeft[face], 22) << "face " << face + 1;
      }
    EXPECT_GT(inked, 0) << "face " << face + 1;
  }
}

}  // namespace
