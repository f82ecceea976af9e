// The screen as the browser host reads it for taps and the live region: the
// guide's real screens (the built data set, driven headless), what a tap at a
// place of each sends, and what is announced.
#include <gtest/gtest.h>

#include "console/keys.h"
#include "hosts/web/screen_layout.h"
#include "hosts/web/screen_taps.h"
#include "hosts/web/screen_words.h"
#include "tests/vlmr/guide_fixture.h"

namespace guide_test {
namespace {

// From the title to the main menu; from there to a few screens.
const std::string kMainMenu = "key Space\n";
const std::string kGamesMenu = kMainMenu + "key Down\nkey Enter\n";
const std::string kDriveScreen = kMainMenu + "key Up 2\nkey Enter\nkey Down 2\nkey Enter\n";
const std::string kQuizQuestion = kGamesMenu + "key Enter\nkey Enter\n";
const std::string kPlotSwapBoard = kGamesMenu + "key Down 4\nkey Enter\nkey Enter\n";

// The key strings of a tap as script lines, so the guide can be given them.
std::string AsScript(const std::vector<std::string>& keys) {
  std::string script;
  for (const std::string& key : keys) {
    if (key == con::ExtendedKey(con::scan::kDown))
      script += "key Down\n";
    else if (key == con::ExtendedKey(con::scan::kUp))
      script += "key Up\n";
    else if (key == "\r")
      script += "key Enter\n";
    else
      script += "type " + key + "\n";
  }
  return script;
}

class ScreenReadingTest : public GuideTest {
 protected:
  void SetUp() override {
    GuideTest::SetUp();
    CopyBuiltPackage();
  }
  // The guide's screen after the script.
  void RunTo(const std::string& script) { Run(script); }
  // A tap at the middle of a cell (1-based row and column).
  std::vector<std::string> TapCell(int row, int col) {
    return con::KeysForTap(video(), col - 0.5, row - 0.5);
  }
  std::string Announced() { return con::Announcement({}, con::GistOf(video(), picture_)); }
  std::string picture_;
};

TEST_F(ScreenReadingTest, EveryMenuIsFoundWithItsItemsAndTheBar) {
  struct Case {
    const char* name;
    std::string script;
    const char* title;
    std::size_t items;
    int highlighted;
  } cases[] = {
      {"main menu", kMainMenu, "MAIN MENU", 7, 0},
      {"main menu, bar moved", kMainMenu + "key Down 2\n", "MAIN MENU", 7, 2},
      {"main menu, bar round the top", kMainMenu + "key Up\n", "MAIN MENU", 7, 6},
      {"games menu", kGamesMenu, "QUIZZES AND GAMES MENU", 7, 0},
      {"set-up menu", kMainMenu + "key Up 2\nkey Enter\n", "SETUP MENU", 5, 0},
      {"maps menu", kMainMenu + "key Down 3\nkey Enter\n", "MAPS MENU", 4, 0},
      {"quiz menu", kGamesMenu + "key Enter\n", "QUOTATION QUIZ MENU", 5, 0},
      {"back from the help page", kMainMenu + "key Down\ntype h\nkey Space\n", "MAIN MENU", 7, 1},
  };
  for (const Case& c : cases) {
    RunTo(c.script);
    std::optional<con::MenuOnScreen> menu = con::FindMenu(video());
    ASSERT_TRUE(menu) << c.name;
    EXPECT_EQ(menu->title, c.title) << c.name;
    EXPECT_EQ(menu->items.size(), c.items) << c.name;
    EXPECT_EQ(menu->highlighted, c.highlighted) << c.name;
  }
  RunTo(kMainMenu);
  EXPECT_EQ(con::FindMenu(video())->items[1], "QUIZZES AND GAMES");
  // Screens that are no menu, the help page over a menu among them.
  for (const std::string& script :
       {kMainMenu + "type h\n", kMainMenu + "key Enter\n", kDriveScreen}) {
    RunTo(script);
    EXPECT_FALSE(con::FindMenu(video())) << script;
  }
}

// A tap on each item of a menu, from the bar where it is: the arrows it sends
// bring the real guide's bar onto that item (the shorter way round), then Enter.
TEST_F(ScreenReadingTest, ATapOnAMenuItemIsTheArrowsToItThenEnter) {
  for (const std::string& from : {kGamesMenu, kGamesMenu + "key Down 2\n"}) {
    RunTo(from);
    const int start = con::FindMenu(video())->highlighted;
    const int count = static_cast<int>(con::FindMenu(video())->items.size());
    for (int item = 0; item < count; ++item) {
      SCOPED_TRACE("item " + std::to_string(item) + " from " + std::to_string(start));
      RunTo(from);
      const int row = con::MenuItemRow(item);
      std::vector<std::string> keys = TapCell(row, 40);
      ASSERT_FALSE(keys.empty());
      EXPECT_EQ(keys.back(), "\r");
      int distance = std::abs(item - start);
      EXPECT_EQ(static_cast<int>(keys.size()) - 1, std::min(distance, count - distance));
      // Half the blank row above and below is the item's too; so is its far right.
      EXPECT_EQ(con::KeysForTap(video(), 5, row - 1.4), keys);
      EXPECT_EQ(con::KeysForTap(video(), 78.5, row - 0.1), keys);
      keys.pop_back();
      RunTo(from + AsScript(keys));
      EXPECT_EQ(con::FindMenu(video())->highlighted, item);
    }
  }
  // The title, the frame and the footer are no item.
  RunTo(kMainMenu);
  for (auto [row, col] : {std::pair{2, 40}, {1, 40}, {5, 1}, {19, 40}, {23, 40}})
    EXPECT_TRUE(TapCell(row, col).empty()) << "row " << row << ", column " << col;
  // A tap on the bar's own item is Enter alone, and on the footer's hint the help key.
  EXPECT_EQ(TapCell(5, 30), std::vector<std::string>{"\r"});
  EXPECT_EQ(TapCell(25, 40), std::vector<std::string>{"h"});
}

TEST_F(ScreenReadingTest, ATapOnALetteredChoiceTypesItsLetter) {
  struct Case {
    const char* name;
    std::string script;
    int row, col;
    std::vector<std::string> keys;
  } cases[] = {
      {"Y of (Y/N)", kDriveScreen, 16, 39, {"y"}},
      {"beside Y of (Y/N)", kDriveScreen, 15, 36, {"y"}},
      {"N of (Y/N)", kDriveScreen, 16, 41, {"n"}},
      {"beside N of (Y/N)", kDriveScreen, 17, 44, {"n"}},
      {"the question itself", kDriveScreen, 16, 10, {}},
      {"the quiz's answer C", kQuizQuestion, 20, 31, {"c"}},
      {"the quiz's answer D, at its far end", kQuizQuestion, 22, 50, {"d"}},
      {"the quiz's help hint", kQuizQuestion, 4, 62, {"h"}},
      {"the quiz's quotation", kQuizQuestion, 10, 30, {}},
      {"plot swap's box A", kPlotSwapBoard, 4, 10, {"a"}},
      {"plot swap's box G", kPlotSwapBoard, 12, 50, {"g"}},
      {"plot swap's box L", kPlotSwapBoard, 21, 80, {"l"}},
      {"plot swap's prompt", kPlotSwapBoard, 23, 10, {}},
      {"a notes page", kMainMenu + "key Enter\n", 10, 30, {}},
      {"the title picture", "", 12, 20, {}},
  };
  for (const Case& c : cases) {
    RunTo(c.script);
    EXPECT_EQ(TapCell(c.row, c.col), c.keys) << c.name;
  }
  // After a first wrong answer the quiz asks again; once answered, it no longer does.
  RunTo(kQuizQuestion + "type a\n");
  EXPECT_EQ(TapCell(20, 31), std::vector<std::string>{"c"}) << "the second try";
  RunTo(kQuizQuestion + "type a\ntype b\n");
  EXPECT_TRUE(TapCell(20, 31).empty()) << "answered: any key goes on";
}

// The graphics screen's 40-column grid: the board game's question.
TEST_F(ScreenReadingTest, TapsFindTheGraphicsScreensLetters) {
  console_->set_graphics_mode();
  console_->locate(16, 5);
  console_->print("True or False (T/F)?");
  console_->locate(4, 10);
  console_->print("<D> FOR DEFINITION");
  const con::Video& shown = console_->video();
  EXPECT_EQ(con::KeysForTap(shown, 19.5, 15.5), std::vector<std::string>{"t"});
  EXPECT_EQ(con::KeysForTap(shown, 21.5, 15.5), std::vector<std::string>{"f"});
  EXPECT_EQ(con::KeysForTap(shown, 20, 3.5), std::vector<std::string>{"d"});
  EXPECT_TRUE(con::KeysForTap(shown, 5, 15.5).empty());
}

TEST_F(ScreenReadingTest, AScreenInBriefIsItsTitleAndWhatItAsks) {
  struct Case {
    const char* name;
    std::string script;
    std::string picture;
    const char* words;
  } cases[] = {
      {"the title picture", "", "mosshall.pic",
       "The title picture: Moss Hall from Wellgate Street at glimmertide."},
      {"a menu", kMainMenu, "", "MAIN MENU, 7 items: INTRODUCTION"},
      {"a menu's help page", kMainMenu + "type h\n", "", "MENU HELP. Any Key to continue."},
      {"a notes page", kMainMenu + "key Enter\nkey PgDn\n", "",
       "VELLAMORE - STUDY NOTES, Page 2 of 5. PgDn: next page, PgUp: previous page, Esc: leave"},
      {"a question", kDriveScreen, "",
       "CHANGE DRIVE/DIRECTORY. Do you wish to change this setting? (Y/N)"},
      {"a wrapped prompt as one sentence", kMainMenu + "key Up 2\nkey Enter\nkey Enter\n", "",
       "CHANGE TEXT COLOUR. When you are happy with the colour combination, Press <Enter> to "
       "write the changes to disk, and return to the Menu or <Esc> to exit."},
      {"the quiz's answers", kQuizQuestion, "",
       "Press A, B, C, or D to identify the character who said these words. Press H for Help. "
       "A. Tov, B. Pelloc, C. Wimm, D. Hobb Scarrow"},
      {"a graphics screen", kGamesMenu + "key Down 3\nkey Enter\nkey Enter\n", "DATA\\Board.PIC",
       "Tamsy's Journey: the board. Press Space to roll the dice."},
  };
  for (const Case& c : cases) {
    RunTo(c.script);
    picture_ = c.picture;
    EXPECT_EQ(Announced(), c.words) << c.name;
  }
}

TEST(Announcement, OnlyWhatChangedIsSaid) {
  con::ScreenGist menu{"MAIN MENU", "", {"INTRODUCTION", "QUIZZES AND GAMES", "NOTES"}, 0};
  con::ScreenGist moved = menu;
  moved.highlighted = 1;
  con::ScreenGist other_menu = moved;
  other_menu.title = "SETUP MENU";
  con::ScreenGist notes{"NOTES, Page 1 of 5", "Esc: leave", {}, -1};
  con::ScreenGist next_page = notes;
  next_page.title = "NOTES, Page 2 of 5";
  con::ScreenGist no_prompt{"CREDITS", "", {}, -1};
  struct Case {
    const char* name;
    const con::ScreenGist& before;
    const con::ScreenGist& now;
    const char* words;
  } cases[] = {
      {"nothing changed", menu, menu, ""},
      {"the bar moved", menu, moved, "QUIZZES AND GAMES"},
      {"another menu", moved, other_menu, "SETUP MENU, 3 items: QUIZZES AND GAMES"},
      {"a menu after another screen", notes, menu, "MAIN MENU, 3 items: INTRODUCTION"},
      {"a new screen", menu, notes, "NOTES, Page 1 of 5. Esc: leave"},
      {"a new page", notes, next_page, "NOTES, Page 2 of 5. Esc: leave"},
      {"a screen that asks nothing", notes, no_prompt, "CREDITS"},
  };
  for (const Case& c : cases) EXPECT_EQ(con::Announcement(c.before, c.now), c.words) << c.name;
}

}  // namespace
}  // namespace guide_test
