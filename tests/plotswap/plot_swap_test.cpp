// Plot swap: the sort, the best-score rule, the cutting of a box's text, the
// level file's limits, and the board as the game draws it and plays it.
#include "plotswap/plot_swap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <vector>

#include "tests/vlmr/guide_fixture.h"

namespace plotswap_test {
namespace {

using guide_test::GuideTest;

struct SortCase {
  const char* name;
  std::vector<int> list;
  std::vector<int> sorted;
};

// The lists count from 1, so element 0 is outside the sort: {99, 3, 1, 2} becomes {99, 1, 2, 3},
// with 99 still in front.
TEST(SortAscendingTest, SortsElementsOneToTheLastAndLeavesElementZero) {
  const SortCase cases[] = {
      {"only element 0", {5}, {5}},
      {"one element", {9, 4}, {9, 4}},
      {"already in order", {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}},
      {"reversed", {0, 5, 4, 3, 2, 1}, {0, 1, 2, 3, 4, 5}},
      {"element 0 greater than all", {99, 3, 1, 2}, {99, 1, 2, 3}},
      {"smallest last", {0, 2, 3, 4, 1}, {0, 1, 2, 3, 4}},
      {"largest first", {0, 9, 1, 2, 3}, {0, 1, 2, 3, 9}},
      {"duplicates", {0, 3, 1, 3, 1}, {0, 1, 1, 3, 3}},
      {"negatives", {0, 2, -7, 0, -1}, {0, -7, -1, 0, 2}},
      {"twelve drawn numbers",
       {0, 17, 3, 25, 8, 1, 12, 22, 5, 19, 2, 14, 9},
       {0, 1, 2, 3, 5, 8, 9, 12, 14, 17, 19, 22, 25}},
  };
  for (const SortCase& c : cases) {
    std::vector<int> list = c.list;
    SortAscending(list);
    EXPECT_EQ(list, c.sorted) << c.name;
  }
}

// A best of 0 stands for no solve yet and is replaced by 100 before the comparison, so a first
// solve in 140 swaps gives 100 and one in 7 gives 7.
TEST(BestAfterSolveTest, TheFirstSolveStartsFromOneHundredAndLaterSolvesKeepTheLowest) {
  struct Case {
    const char* name;
    int best, swaps, expected;
  } cases[] = {
      {"first solve sets its count", 0, 7, 7},
      {"first solve in 99", 0, 99, 99},
      {"first solve in 100 shows 100", 0, 100, 100},
      {"first solve in more than 100 shows 100", 0, 140, 100},
      {"first solve in 0", 0, 0, 0},
      {"a better later solve", 7, 3, 3},
      {"a worse later solve", 7, 9, 7},
      {"an equal later solve", 7, 7, 7},
  };
  for (const auto& c : cases) EXPECT_EQ(BestAfterSolve(c.best, c.swaps), c.expected) << c.name;
}

// Lines are padded with blanks to 18 columns and land in the shared WrappedLines from element 1.
// In the last case "five six seven" has 14 columns and " eight" would make 20, so "eight" starts a
// new line; "thirteen fourteen" would be a fifth line and is dropped.
TEST(CutBoxTextTest, CutsAtEighteenColumnsIntoAtMostFourLines) {
  struct Case {
    const char* name;
    std::string item;
    std::vector<std::string> lines;
  } cases[] = {
      {"empty item", "", {std::string(18, ' ')}},
      {"one line", "The bell rings.", {"The bell rings.   "}},
      {"exactly eighteen", "Wimm tells a tale.", {"Wimm tells a tale."}},
      {"three lines",
       "Corwynd shoots the mad dog with one shot.",
       {"Corwynd shoots the", "mad dog with one  ", "shot.             "}},
      {"a word longer than the box",
       "Quillfinchquillfinch sings",
       {"Quillfinchquillfin", "ch sings          "}},
      {"too long: the box shows four lines",
       "one two three four five six seven eight nine ten eleven twelve thirteen fourteen",
       {"one two three four", "five six seven    ", "eight nine ten    ", "eleven twelve     "}},
  };
  for (const auto& c : cases) {
    int count = CutBoxText(c.item);
    // Stops here on a wrong count, since the loop below would otherwise index past the end of the
    // expected lines.
    ASSERT_EQ(count, static_cast<int>(c.lines.size())) << c.name;
    for (int i = 1; i <= count; ++i)
      EXPECT_EQ(WrappedLines[i], c.lines[i - 1]) << c.name << " line " << i;
  }
}

TEST(DealPlotItemsTest, DrawsTwelveDifferentItemsIntoTheBoxesAndSortsThemIntoStoryOrder) {
  // Element 0 stays empty because items are numbered from 1.
  std::vector<std::string> items(1);
  for (int i = 1; i <= 20; ++i) items.push_back("Event " + std::to_string(i));
  // Numbers drawing items 5, 5, 20, 1, 5, 13, 2, 19, 7, 7, 11, 3, 16, 8, 4 of
  // 20, from both ends of [0, 1): items drawn already are drawn again.
  const std::vector<double> numbers = {0.21, 0.24,  0.99999, 0.0,  0.22, 0.6,  0.06, 0.9,
                                       0.31, 0.349, 0.5,     0.12, 0.77, 0.36, 0.16};
  // A number x draws item floor(20x) + 1: 0.21 gives 5, 0.349 gives 7 and 0.99999 gives 20. The
  // fifteen numbers hold three repeats (5 twice more and 7 once more), which leaves the twelve
  // items needed.
  std::size_t next = 0;
  // The at() call throws if the deal asks for a sixteenth number, and the check below catches a
  // deal that stops early.
  PlotDeal deal = DealPlotItems(items, [&] { return numbers.at(next++); });
  EXPECT_EQ(next, numbers.size());
  const int in_boxes[] = {5, 20, 1, 13, 2, 19, 7, 11, 3, 16, 8, 4};
  const int in_story_order[] = {1, 2, 3, 4, 5, 7, 8, 11, 13, 16, 19, 20};
  for (int n = 1; n <= 12; ++n) {
    EXPECT_EQ(deal.Arrangement[n], items[in_boxes[n - 1]]) << "box " << n;
    EXPECT_EQ(deal.RightOrder[n], items[in_story_order[n - 1]]) << "box " << n;
  }
}

// A level file of count and items, written as the data set writes it.
std::string LevelFile(const std::string& count, int items) {
  std::string bytes = count + "\r\n";
  for (int i = 1; i <= items; ++i) bytes += "\"Event " + std::to_string(i) + "\"\r\n";
  return bytes;
}

class LevelFileTest : public guide_test::DataFolderTest {
 protected:
  void Write(const std::string& bytes) { DataFolderTest::Write("LEVEL.DTA", bytes); }
  // The failure number LoadPlotItems raises, or 0; the items read stay in items_.
  int LoadFailure() {
    // When the load raises a failure the assignment never happens, so items_ keeps what it held
    // before.
    return FailureOf([this] { items_ = LoadPlotItems("LEVEL.DTA"); });
  }
  std::vector<std::string> items_;
};

// The files with 11, 12.5 and 501 as their count hold enough items for it, so only the count can
// be the reason for their refusal. The file announcing 13 has an acceptable count and fails when
// the thirteenth item is read.
TEST_F(LevelFileTest, RefusesCountsOutsideTwelveToFiveHundredAndShortFiles) {
  struct Case {
    const char* name;
    std::string bytes;
    int failure;
  } cases[] = {
      {"twelve items", LevelFile("12", 12), 0},
      {"the most items", LevelFile("500", 500), 0},
      {"eleven items", LevelFile("11", 11), con::kSubscriptOutOfRange},
      {"no items", LevelFile("0", 0), con::kSubscriptOutOfRange},
      {"a negative count", LevelFile("-3", 0), con::kSubscriptOutOfRange},
      {"a fractional count", LevelFile("12.5", 13), con::kSubscriptOutOfRange},
      {"too many items", LevelFile("501", 501), con::kSubscriptOutOfRange},
      {"fewer items than the count", LevelFile("13", 12), con::kInputPastEnd},
      {"an empty file", "", con::kInputPastEnd},
  };
  for (const auto& c : cases) {
    Write(c.bytes);
    EXPECT_EQ(LoadFailure(), c.failure) << c.name;
  }
}

TEST_F(LevelFileTest, ReadsTheItemsIntoElementsOneToTheCount) {
  Write(LevelFile("14", 14));
  ASSERT_EQ(LoadFailure(), 0);
  ASSERT_EQ(items_.size(), 15u);  // 14 items after the empty element 0
  EXPECT_EQ(items_[1], "Event 1");
  EXPECT_EQ(items_[14], "Event 14");
}

TEST_F(LevelFileTest, AMissingFileIsFailure53) { EXPECT_EQ(LoadFailure(), con::kFileNotFound); }

// The guide run into the beginners' level, with the tones logged.
class PlotSwapBoardTest : public GuideTest {
 protected:
  void SetUp() override {
    GuideTest::SetUp();
    WriteStandardPackage();  // text colour 14 on 1
  }
  // The count comes from the list itself, so it agrees with the items. Quotes inside an item are
  // not escaped, so an item must not contain one.
  void WriteLevel(const std::vector<std::string>& items) {
    std::string bytes = std::to_string(items.size()) + "\r\n";
    for (const std::string& item : items) bytes += "\"" + item + "\"\r\n";
    Write("DATA/BEGSWAP.DTA", bytes);
  }
  void WriteTwelveEvents() {
    std::vector<std::string> items;
    for (int i = 1; i <= 12; ++i) items.push_back("Event " + std::to_string(i));
    WriteLevel(items);
  }
  // Plays the guide from its title through the menus to the board, then the given keys, each
  // script line ending in a newline. Each call is a fresh run with a new host, console and sound
  // log; running out of keys ends it, leaving the last screen for the checks.
  void RunLevel(const std::string& keys) {
    std::string script =
        guide_test::kPastTitle + "key Down\nkey Enter\nkey Down 4\nkey Enter\nkey Enter\n" + keys;
    sound_path_ = (dir_ / "sound.log").string();
    host_ = std::make_unique<con::ScriptedHost>(
        con::ParseScript(script), con::ScriptedHost::Options{"", sound_path_}, shown_);
    console_ = std::make_unique<con::Console>(*host_);
    try {
      RunGuide(*console_);
    } catch (const con::ProgramEnd&) {
    }
    host_.reset();  // closes the sound log
  }
  // The logged tones after the menus: frequency and ticks, start times left out.
  std::vector<std::pair<double, double>> Tones() {
    std::vector<std::pair<double, double>> tones;
    std::ifstream in(sound_path_);
    double start, hz, seconds;
    while (in >> start >> hz >> seconds)
      tones.push_back({hz, std::round(seconds * con::kTicksPerSecond * 100) / 100});
    return tones;
  }
  // The first text line of box n as the board shows it, without its trailing blanks.
  std::string BoxText(int n) const {
    std::string text = Cells(FrameTop(n) + 2, FrameLeft(n) + 1, 18);
    // For a box of blanks find_last_not_of returns npos, and adding 1 wraps it to 0, which gives
    // an empty string.
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  // The boxes stand in three rows of four, 7 screen rows and 20 columns apart. Box 12 starts at
  // row 7 * 2 + 1 = 15 and column 20 * 3 + 1 = 61, and its label L is one row down and four
  // columns right, at 16, 65.
  static int FrameTop(int n) { return 7 * ((n - 1) / 4) + 1; }
  static int FrameLeft(int n) { return 20 * ((n - 1) % 4) + 1; }
  std::string sound_path_;
};

constexpr int kNormal = 0x1E;    // 14 on 1
constexpr int kReversed = 0x61;  // 1 on 14: the background shows 8 lower
constexpr int kStatus = 0x30;    // black on cyan

TEST_F(PlotSwapBoardTest, TheBoardHoldsTwelveDifferentItemsWithTheStoryOrderBeside) {
  WriteTwelveEvents();
  RunLevel("");
  std::set<std::string> shown, events;
  // Counted from the screen, so the expected CORRECT figure holds for whatever deal comes up.
  int right = 0;  // boxes holding their place in the story order: Event n in box n
  for (int n = 1; n <= 12; ++n) {
    EXPECT_TRUE(shown.insert(BoxText(n)).second) << BoxText(n) << " drawn twice";
    events.insert("Event " + std::to_string(n));
    right += BoxText(n) == "Event " + std::to_string(n);
  }
  EXPECT_EQ(shown, events);
  EXPECT_EQ(Cells(2, 5, 3), " A ");
  EXPECT_EQ(Cells(16, 65, 3), " L ");
  EXPECT_EQ(VisibleAttribute(2, 5), kReversed);
  EXPECT_EQ(VisibleAttribute(1, 1), kNormal);
  EXPECT_EQ(Cells(23, 5, 22), "First Selection (A-L)?");
  EXPECT_EQ(VisibleAttribute(23, 5), kReversed);
  // The whole row is compared, so the blanks matter: with a one-digit count the sound state begins
  // at column 67, where the sound test reads it.
  EXPECT_EQ(Cells(25, 1, 80), " SWAPS:  0               CORRECT: " + con::NumberForm(right) +
                                  std::string(18, ' ') + "SOUND: " + std::string(4, ' ') + "ON " +
                                  std::string(11, ' '));
  for (int col : {1, 40, 67, 80}) EXPECT_EQ(VisibleAttribute(25, col), kStatus) << col;
}

// A label is coloured against its box: reversed while the box is normal, and normal once the box
// is selected. The lower-case c also shows that letters select in either case.
TEST_F(PlotSwapBoardTest, ASelectedBoxTurnsToTheReversedColoursAndEscRestoresIt) {
  WriteTwelveEvents();
  RunLevel("type c\n");
  int top = FrameTop(3), left = FrameLeft(3);
  EXPECT_EQ(Cells(23, 5, 23), "Second Selection (A-L)?");      // C is the first choice
  EXPECT_EQ(VisibleAttribute(top, left), kReversed);           // frame corner
  EXPECT_EQ(VisibleAttribute(top + 4, left + 10), kReversed);  // inside
  EXPECT_EQ(VisibleAttribute(top + 1, left + 4), kNormal);     // label
  EXPECT_EQ(VisibleAttribute(top + 2, left + 1), kReversed);   // text
  EXPECT_EQ(VisibleAttribute(1, 1), kNormal);                  // box A untouched

  RunLevel("type c\nkey Esc\n");
  EXPECT_EQ(VisibleAttribute(top, left), kNormal);
  EXPECT_EQ(VisibleAttribute(top + 1, left + 4), kReversed);
  // The second prompt is one character longer than the first, so the blank at the end shows that
  // its question mark was wiped.
  EXPECT_EQ(Cells(23, 5, 23), "First Selection (A-L)? ");  // no box is chosen
}

// The first three tones belong to the two selections. The 800 Hz one is the beep for the third
// letter, a quarter of a second or 4.55 timer ticks. Enter then plays 50 Hz, thirteen half-tick
// steps from 50 to 98 Hz and a closing 100 Hz. The count of one swap shows that the refused letter
// left the two choices usable.
TEST_F(PlotSwapBoardTest, SelectionsAndSwapsPlayTheirTonesAndAThirdLetterBeeps) {
  WriteTwelveEvents();
  RunLevel("type a\ntype b\ntype c\nkey Enter\n");
  std::vector<std::pair<double, double>> expected = {
      {50, 3}, {50, 2}, {100, 3}, {800, 4.55}, {50, 3}};
  for (int hz = 50; hz <= 98; hz += 4) expected.push_back({hz, 0.5});
  expected.push_back({100, 5});
  EXPECT_EQ(Tones(), expected);
  EXPECT_EQ(Cells(25, 1, 10), " SWAPS:  1");
}

TEST_F(PlotSwapBoardTest, WithTheSoundKeyOffTheGameIsSilentAndTheStatusSaysSo) {
  WriteTwelveEvents();
  RunLevel("key Ctrl+S\ntype a\ntype b\nkey Enter\n");
  EXPECT_EQ(SoundOn, 0);
  EXPECT_TRUE(Tones().empty());
  EXPECT_EQ(Cells(25, 67, 3), "OFF");
  // The swap was made, so the empty log means silence and not a game that ignored its keys.
  EXPECT_EQ(Cells(25, 1, 10), " SWAPS:  1");

  // The run before ended with the sound off. Two presses end with it on only if each run starts
  // with it on.
  RunLevel("key Ctrl+S\nkey Ctrl+S\n");
  EXPECT_EQ(SoundOn, 1);
  EXPECT_EQ(Cells(25, 67, 3), "ON ");
  EXPECT_EQ(Cells(23, 5, 22), "First Selection (A-L)?");  // the key selects nothing
}

TEST_F(PlotSwapBoardTest, SwappingExchangesTheTwoBoxesAndCountsTheSwap) {
  WriteTwelveEvents();
  // This run only reads the two texts. The comparison with the next run relies on both dealing the
  // same boxes.
  RunLevel("");
  std::string first = BoxText(2), twelfth = BoxText(12);
  RunLevel("type b\ntype l\nkey Enter\n");
  EXPECT_EQ(BoxText(2), twelfth);
  EXPECT_EQ(BoxText(12), first);
  EXPECT_EQ(Cells(25, 9, 3), " 1 ");
  EXPECT_EQ(Cells(23, 5, 22), "First Selection (A-L)?");  // both choices cleared
}

// Twelve equal texts match the story order however they are dealt, provided boxes are compared by
// their text and not by item number. This reaches the solved state without knowing the deal.
TEST_F(PlotSwapBoardTest, APuzzleThatComesUpInOrderIsSolvedAtOnceWithNoSwaps) {
  WriteLevel(
      std::vector<std::string>(12, "The same event."));  // identical items are interchangeable
  RunLevel("");
  for (int n = 1; n <= 12; ++n) EXPECT_EQ(BoxText(n), "The same event.") << "box " << n;
  EXPECT_EQ(Cells(23, 30, 16), "Congratulations!");
  EXPECT_EQ(Cells(25, 25, 32), "Press any key to see your score.");
  EXPECT_EQ(VisibleAttribute(23, 30), 0x4E);  // yellow on red
  // A new run from the title, solved again at once; Space then leaves the congratulations for the
  // score page. The best score is 0 because a first solve in 0 swaps is below the starting 100.
  RunLevel("key Space\n");
  EXPECT_EQ(Cells(9, 20, 22), "It took you  0  Swaps.");
  EXPECT_EQ(Cells(12, 20, 30), "Best Score today is  0  Swaps.");
  EXPECT_EQ(Cells(7, 35, 11), "<< SCORE >>");
  EXPECT_EQ(VisibleAttribute(7, 35), kReversed);
  EXPECT_EQ(VisibleAttribute(9, 20), kNormal);
}

}  // namespace
}  // namespace plotswap_test
