// SplitLine, the line cutting built on it, ShowWrapped and Shuffle.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <sstream>

#include "hosts/headless/scripted_host.h"
#include "vlmr/shared.h"

namespace {

// Checks how text is cut into lines of a fixed width, printed and shuffled. SplitLine takes one
// line off the front of a text; WrapLines, WrapToCount and WrapText repeat the cut until the text,
// a limit or a count ends it, and ShowWrapped prints the result from the cursor's row at a given
// column. Text is passed by reference to most of these, so what did not fit stays in the caller's
// string. The later tests share a fixture that binds a fresh console and resets Settings, which
// the colours come from.
struct SplitCase {
  const char* name;
  std::string text;
  int width;
  std::string line;
  std::string rest;
};

// A line is padded to the full width, and the one blank at the cut is dropped from the rest. For
// "one two three" at width 9 the first nine characters are "one two t"; the cut falls at the blank
// after "two", giving "one two" plus two blanks, and "three" remains.
TEST(SplitLineTest, CutsAtTheLastBlankThatFits) {
  const SplitCase cases[] = {
      {"two short words", "ab cd", 3, "ab ", "cd"},
      {"word longer than the line", "abcdefgh", 3, "abc", "defgh"},
      {"text that fits", "ab", 5, "ab   ", ""},
      {"empty text", "", 4, "    ", ""},
      {"exact fit", "abc", 3, "abc", ""},
      {"blank right after the width", "abc def", 3, "abc", "def"},
      {"further blanks stay with the rest", "ab  cd", 2, "ab", " cd"},
      {"leading blank is never a cut", " abcdef", 3, " ab", "cdef"},
      {"cut at the last blank", "one two three", 9, "one two  ", "three"},
  };
  for (const SplitCase& c : cases) {
    // The text goes in whole and comes back as the line. The stale value shows that rest is
    // overwritten even when nothing is left over.
    std::string text = c.text, rest = "stale";
    SplitLine(text, rest, c.width);
    EXPECT_EQ(text, c.line) << c.name;
    EXPECT_EQ(rest, c.rest) << c.name;
  }
}

TEST(WrapLinesTest, CutsUntilNothingIsLeftOrTheLimitAndKeepsTheRest) {
  struct Case {
    const char* name;
    std::string text;
    int most;
    std::vector<std::string> lines;
    std::string rest;
  } cases[] = {
      {"empty text is one blank line", "", 5, {"   "}, ""},
      {"words fill the lines", "ab cd ef", 5, {"ab ", "cd ", "ef "}, ""},
      {"the limit leaves the rest", "ab cd ef", 2, {"ab ", "cd "}, "ef"},
      {"a long word is cut", "abcdefg", 9, {"abc", "def", "g  "}, ""},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    // Compared before text is looked at, because the call itself shortens text to the part not yet
    // cut.
    EXPECT_EQ(WrapLines(text, 3, c.most), c.lines) << c.name;
    EXPECT_EQ(text, c.rest) << c.name;
  }
}

// A fixed count goes on with blank lines once the words run out.
TEST(WrapLinesTest, WrapToCountPadsWithBlankLinesAndKeepsWhatDidNotFit) {
  std::string text = "ab cd";
  EXPECT_EQ(WrapToCount(text, 3, 4), (std::vector<std::string>{"ab ", "cd ", "   ", "   "}));
  EXPECT_TRUE(text.empty());
  text = "ab cd ef";
  EXPECT_EQ(WrapToCount(text, 3, 1), (std::vector<std::string>{"ab "}));
  EXPECT_EQ(text, "cd ef");
}

TEST(WrapLinesTest, WrapTextFillsTwentyLinesAndRefusesATwentyFirst) {
  // With no blanks each cut takes exactly five characters, so 100 of them need 20 lines and 101
  // would need a 21st.
  EXPECT_EQ(WrapText(std::string(20 * 5, 'x'), 5, "too long"), 20);
  // WrappedLines counts from 1, so index 20 is the last line filled.
  EXPECT_EQ(WrappedLines[20], "xxxxx");
  try {
    WrapText(std::string(20 * 5 + 1, 'x'), 5, "too long");
    FAIL() << "no failure";
  } catch (const con::Failure& failure) {
    EXPECT_EQ(failure.number(), con::kSubscriptOutOfRange);
  }
}

class ConsoleTest : public ::testing::Test {
 protected:
  ConsoleTest() : host_({}, {}, out_), console_(host_) {
    BindConsole(console_);
    Settings = SettingsRecord{};
    Settings.TextColour = 14;
    Settings.TextBackground = 1;
  }
  std::string RowText(int row, int from, int count) {
    std::string text;
    for (int col = from; col < from + count; ++col)
      text += static_cast<char>(console_.char_at(row, col));
    return text;
  }
  // The order of these three matters: host_ is constructed from out_ and console_ from host_, and
  // they are destroyed in reverse.
  std::ostringstream out_;
  con::ScriptedHost host_;
  con::Console console_;
};

TEST_F(ConsoleTest, ShowWrappedPrintsAHeadingInWhiteWithoutTheStar) {
  console_.locate(3, 1);
  std::string text = "*Heading";
  ShowWrapped(text, 10, 20);
  EXPECT_EQ(RowText(3, 10, 20), "Heading" + std::string(13, ' '));
  EXPECT_EQ(console_.attribute_at(3, 10), 0x1F);  // 15 on 1
  // The white is for the heading alone; were the setting left at 15, the next paragraph would
  // print white too.
  EXPECT_EQ(Settings.TextColour, 14);
  EXPECT_EQ(console_.row(), 4);
  std::string plain = "plain";
  ShowWrapped(plain, 10, 20);
  EXPECT_EQ(console_.attribute_at(4, 10), 0x1E);  // back to 14 on 1
}

TEST_F(ConsoleTest, ShowWrappedWrapsAtWordsFromTheGivenColumn) {
  console_.locate(5, 1);
  std::string text = "one two three four";
  // 18 characters at width 9 count 18 / 9 + 1 = 3 rows, just enough for the three lines the words
  // break into.
  ShowWrapped(text, 4, 9);
  EXPECT_EQ(RowText(5, 4, 9), "one two  ");
  EXPECT_EQ(RowText(6, 4, 9), "three    ");
  EXPECT_EQ(RowText(7, 4, 9), "four     ");
  EXPECT_EQ(RowText(5, 1, 3), "   ");  // nothing printed left of the column
  EXPECT_EQ(WrappedLines[2], "three    ");
  EXPECT_TRUE(text.empty());
}

TEST_F(ConsoleTest, ShowWrappedOfAnEmptyTextPrintsOneBlankLine) {
  console_.locate(2, 1);
  std::string text;
  ShowWrapped(text, 1, 5);
  EXPECT_EQ(console_.row(), 3);
  // Column 5 is the last of the width, so the blank line is really printed in the text colours and
  // not merely skipped.
  EXPECT_EQ(console_.attribute_at(2, 5), 0x1E);
}

// The line count is fixed from the length before cutting: a text whose words
// break badly loses what would go after the last counted line.
TEST_F(ConsoleTest, ShowWrappedKeepsWhatDidNotFitInTheText) {
  console_.locate(1, 1);
  std::string text = "aaa bbb ccc ddd eee";  // 19 characters at width 5: four lines counted
  ShowWrapped(text, 1, 5);
  EXPECT_EQ(RowText(1, 1, 5), "aaa  ");
  EXPECT_EQ(RowText(4, 1, 5), "ddd  ");
  // 19 / 5 + 1 gives four rows, taken by aaa to ddd, since no two words fit in five columns. The
  // fifth word stays with the caller.
  EXPECT_EQ(text, "eee");
  EXPECT_EQ(console_.row(), 5);
}

// Rows of one letter each, 61 of it and a blank, so that every row of
// width 62 is cut cleanly; the last blank is dropped.
std::string LetterRows(int rows) {
  std::string text;
  for (int r = 0; r < rows; ++r) text += std::string(61, static_cast<char>('A' + r)) + " ";
  // With the last blank kept, 20 rows would be 1240 characters, and 1240 / 62 + 1 counts 21 rows
  // instead of 20.
  text.pop_back();
  return text;
}

// The rows come from the length (length / width + 1) and stop at 20.
TEST_F(ConsoleTest, ShowWrappedPrintsUpToTwentyRows) {
  const struct {
    const char* name;
    int letter_rows;
    int shown;
    std::string left;
  } cases[] = {
      {"1239 characters fill 20 rows", 20, 20, ""},
      {"1301 characters count 21 rows: 20 shown", 21, 20, std::string(61, 'U')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases use one console, so rows left by the first could hide a row the second failed to
    // print.
    console_.cls();
    console_.locate(1, 1);
    std::string text = LetterRows(c.letter_rows);
    ShowWrapped(text, 10, 62);
    for (int row = 1; row <= c.shown; ++row)
      EXPECT_EQ(RowText(row, 10, 62), std::string(61, static_cast<char>('A' + row - 1)) + " ")
          << "row " << row;
    EXPECT_EQ(RowText(c.shown + 1, 10, 62), std::string(62, ' ')) << "nothing below";
    EXPECT_EQ(console_.row(), c.shown + 1);
    EXPECT_EQ(text, c.left);
  }
}

TEST_F(ConsoleTest, ShuffleOfOneElementLeavesItAlone) {
  // Element 0 is outside the shuffle, so a list of size two has a single element to permute.
  std::vector<int> order = {7, 1};
  Shuffle(order);
  EXPECT_EQ(order, (std::vector<int>{7, 1}));
}

TEST_F(ConsoleTest, ShufflePermutesElementsOneToLastAndNeverTouchesElementZero) {
  std::vector<int> order(13);
  std::iota(order.begin(), order.end(), 0);
  order[0] = -5;
  Shuffle(order);
  EXPECT_EQ(order[0], -5);
  std::vector<int> sorted(order.begin() + 1, order.end());
  std::sort(sorted.begin(), sorted.end());
  std::vector<int> expected(12);
  std::iota(expected.begin(), expected.end(), 1);
  EXPECT_EQ(sorted, expected);
  std::vector<int> unchanged(13);
  std::iota(unchanged.begin(), unchanged.end(), 0);
  unchanged[0] = -5;
  // The sorted comparison would also pass if Shuffle did nothing, so the order itself has to
  // differ.
  EXPECT_NE(order, unchanged);
}

TEST_F(ConsoleTest, ShuffleFollowsTheRandomDrawsInOrder) {
  console_.randomize(42);
  std::vector<double> draws;
  for (int i = 0; i < 4; ++i) draws.push_back(console_.rnd());
  std::vector<int> expected = {0, 1, 2, 3, 4};
  // Each element in turn swaps with a partner from the whole range 1 to 4, not just from those
  // still to come: a draw of 0.6 gives int(2.4) + 1 = 3. Another shuffling scheme would use the
  // same draws but end in a different order.
  for (int i = 1; i <= 4; ++i)
    std::swap(expected[i], expected[static_cast<int>(draws[i - 1] * 4) + 1]);
  // The same seed again makes Shuffle see the four draws recorded above.
  console_.randomize(42);
  std::vector<int> order = {0, 1, 2, 3, 4};
  Shuffle(order);
  EXPECT_EQ(order, expected);
}

}  // namespace
