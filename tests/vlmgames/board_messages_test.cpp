// The board game's message boxes, which stand only while the game pauses:
// a host that looks at the screen whenever the program waits sees them.
#include <filesystem>

#include "tests/vlmr/guide_fixture.h"

namespace guide_test {
namespace {

class WatchingHost : public con::ScriptedHost {
 public:
  using ScriptedHost::ScriptedHost;
  void attach(const con::Video& video) override {
    video_ = &video;
    ScriptedHost::attach(video);
  }
  // Only the long pauses hold a message; tones and key polls are passed by.
  void wait_s(double seconds) override {
    if (video_ && seconds >= 0.5) {
      std::vector<std::string> text = con::ScreenText(*video_);
      if (screens.empty() || screens.back() != text) screens.push_back(std::move(text));
    }
    ScriptedHost::wait_s(seconds);
  }
  std::vector<std::vector<std::string>> screens;

 private:
  const con::Video* video_ = nullptr;
};

class BoardMessagesTest : public GuideTest {
 protected:
  // The shipped pictures, the fixture statements of the board scenarios, speed 12.
  void WriteBoardPackage() {
    WriteConfig("\"BANNER\",12,14,1,11,\"DATA\\\"");
    WriteTitlePicture();
    fs::path built =
        fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "package" / "DATA";
    for (const char* name : {"Board.PIC", "BOARDWIN.PIC"})
      fs::copy_file(built / name, dir_ / "DATA" / name);
    fs::copy_file(fs::path(VLMR_TEST_DIR) / "scenarios/board_overshoot_43/files/DATA/BORDATA.DTA",
                  dir_ / "DATA/BORDATA.DTA");
  }
  void RunWatched(const std::string& script, double clock_s) {
    host_ = std::make_unique<WatchingHost>(con::ParseScript(script), con::ScriptedHost::Options{},
                                           shown_);
    console_ = std::make_unique<con::Console>(*host_);
    console_->set_clock_origin(clock_s);
    try {
      RunGuide(*console_);
    } catch (const con::ProgramEnd&) {
    }
  }
  // Whether some screen showed text at row, column of the 40-column grid.
  bool Shown(int row, int col, const std::string& text) const {
    for (const auto& screen : static_cast<WatchingHost&>(*host_).screens) {
      std::string line =
          screen[row - 1] + std::string(40, ' ');  // the rows come without end blanks
      if (line.compare(col - 1, text.size(), text) == 0) return true;
    }
    return false;
  }
};

// Throws 6 (the good square 6), 6, 3 (the good square 17), 5, 6, 6 (the
// question on 37, answered right), 6 (the question on 45, answered wrong),
// 5 (refused on 43) and 4.
TEST_F(BoardMessagesTest, GoodSquaresAnswersAndTheRefusedThrowShowTheirMessages) {
  WriteBoardPackage();
  RunWatched(kPastTitle +
                 "key Down\nkey Enter\nkey Down 3\nkey Enter\nkey Enter\n"
                 "key Space 12\ntype F\nkey Space 2\ntype T\nkey Space 4\nkey Enter\n",
             38854);
  struct Line {
    int row, col;
    const char* text;
  } lines[] = {
      {14, 5, "Corwynd consoles you after your"},
      {15, 5, "first day at school."},
      {16, 5, "Go forward  2  spaces."},
      {14, 5, "Wonderful! New air rifles for"},
      {15, 5, "Christmas."},
      {16, 5, "Go forward  3  spaces."},
      {14, 12, "CORRECT!!"},
      {16, 9, "Move ahead 2 spaces."},
      {14, 12, "WRONG!"},
      {16, 9, "Go back 2 spaces."},
      {14, 5, "You must throw the exact number."},
      {16, 9, "Try again!"},
  };
  for (const Line& line : lines) EXPECT_TRUE(Shown(line.row, line.col, line.text)) << line.text;
  EXPECT_FALSE(Shown(14, 5, "True or False"))
      << "the statements' boxes hold the statement on row 14";
}

// Throws 1 (the good square 1, on to the question on 4), 5 (the good square
// 11), 6 (the bad square 19, back to the question on 16).
TEST_F(BoardMessagesTest, BadSquaresSayHowFarBack) {
  WriteBoardPackage();
  RunWatched(kPastTitle +
                 "key Down\nkey Enter\nkey Down 3\nkey Enter\nkey Enter\n"
                 "key Space 2\ntype F\nkey Space 4\nkey Esc\n",
             30417);
  EXPECT_TRUE(Shown(14, 5, "You meet Wimm and find a new"));
  EXPECT_TRUE(Shown(15, 5, "friend."));
  EXPECT_TRUE(Shown(14, 5, "In trouble again for fighting"));
  EXPECT_TRUE(Shown(15, 5, "cousin Pelloc."));
  EXPECT_TRUE(Shown(16, 5, "Go back  3  spaces."));
}

}  // namespace
}  // namespace guide_test
