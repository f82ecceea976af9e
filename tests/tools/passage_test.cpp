/*
 * Checks how passage source text becomes gap-fill screens and then a record file. Lines of ===
 * part the screens and square brackets mark the gaps. ParsePassages turns this into printed lines
 * plus the answer, row and column of the gaps, and PassageFile writes the result as text. Tests of
 * positions read the parsed screens, one test sends the written text on to CheckPassages, and
 * tests of bad sources compare the error's wording. Printed text starts at row 7, column 10, so
 * expected positions count from there.
 */
#include <gtest/gtest.h>

#include "tools/check/check.h"
#include "tools/check/layout.h"
#include "tools/formats.h"
#include "tools/passage_build.h"

namespace {

std::string Build(const std::string& source) {
  return tools::PassageFile(tools::ParsePassages(source, "p.txt"));
}

// Only a ToolError is turned into text; an exception of another type leaves the helper and fails
// the test. "no error" stands for a source that was accepted.
std::string ErrorOf(const std::string& source) {
  try {
    tools::ParsePassages(source, "p.txt");
  } catch (const tools::ToolError& e) {
    return e.what();
  }
  return "no error";
}

TEST(PassageBuilder, GapOnTheFirstRowIsReplacedByARunOfTheMarkersWidth) {
  auto screens = tools::ParsePassages("Tamsy lived on [Wellgate] Street.\n", "p.txt");
  ASSERT_EQ(screens.size(), 1u);
  // The ASSERT lines end the test here if a size is wrong, so the indexing below stays in range.
  ASSERT_EQ(screens[0].gaps.size(), 1u);
  EXPECT_EQ(screens[0].lines[0], "Tamsy lived on _________ Street.");
  EXPECT_EQ(screens[0].gaps[0].answer, "Wellgate");
  EXPECT_EQ(screens[0].gaps[0].row, 7);
  // "Tamsy lived on " is 15 characters, so the run starts 15 columns right of column 10.
  EXPECT_EQ(screens[0].gaps[0].column, 10 + 15);
}

TEST(PassageBuilder, MarkerOnAWrappedLineFollowsTheGamesWrapping) {
  // 56 characters, then the run: the run does not fit row 7 and SplitLine
  // moves it to row 8, column 10; the next source line starts on row 9.
  std::string first(55, 'a');
  auto screens =
      tools::ParsePassages(first + " [Nib] walks at night.\n[Corwynd] rowed out.\n", "p.txt");
  ASSERT_EQ(screens[0].gaps.size(), 2u);
  EXPECT_EQ(screens[0].gaps[0].row, 8);
  EXPECT_EQ(screens[0].gaps[0].column, 10);
  EXPECT_EQ(screens[0].gaps[1].row, 9);
  EXPECT_EQ(screens[0].gaps[1].column, 10);
  // A long answer gets a run as long as itself.
  auto long_word = tools::ParsePassages("The [Warden-of-the-Wells] came.\n", "p.txt");
  // The answer has 19 characters, more than the usual run of nine.
  EXPECT_EQ(long_word[0].lines[0], "The " + std::string(19, '_') + " came.");
}

TEST(PassageBuilder, HeadingStarIsDroppedBeforeColumnsAreCounted) {
  auto screens = tools::ParsePassages("*The [Oak]\n", "p.txt");
  // "The " is 4 characters, giving column 14; counting the star as well would give 15.
  EXPECT_EQ(screens[0].gaps[0].column, 10 + 4);
}

TEST(PassageBuilder, WritesTheRecordLayoutAndPassesTheChecker) {
  std::string file = Build("A line, with a comma and a [Gap].\n===\nSecond [Screen] here.\n\n\n");
  // The first record is the number of screens. The quotes keep the comma inside the text field,
  // and the blank lines at the end of the source add no rows. The first gap follows 27 characters,
  // hence column 10 + 27 = 37.
  EXPECT_EQ(file,
            "2\r\n1,1\r\n\"A line, with a comma and a _________.\"\r\n\"Gap\",7,37\r\n"
            "1,1\r\n\"Second _________ here.\"\r\n\"Screen\",7,17\r\n");
  vlmr::check::Report report;
  vlmr::check::CheckPassages("P.MWD", file, report);
  // The streamed message is evaluated only when the expectation fails, so problems()[0] is not
  // read from an empty list.
  EXPECT_TRUE(report.problems().empty()) << ToString(report.problems()[0]);
}

TEST(PassageBuilder, RefusesWhatTheScreenCannotHold) {
  std::string seventeen_rows;
  // Sixteen lines fill rows 7 to 22 exactly; the line added after them would be row 23.
  for (int i = 0; i < 16; ++i) seventeen_rows += "line\n";
  seventeen_rows += "one too many\n";
  std::string many_gaps;
  for (int i = 0; i < 21; ++i) many_gaps += "[W] ";
  std::string seven_screens = "a\n===\nb\n===\nc\n===\nd\n===\ne\n===\nf\n===\ng\n";
  struct Case {
    std::string source, expected;
  } cases[] = {
      {seventeen_rows, "p.txt: screen 1, line 17: the text runs to row 23, past row 22"},
      {"x\n===\n" + many_gaps + "\n", "p.txt: screen 2, line 3: more than 20 gaps"},
      {seven_screens, "p.txt: screen 7, line 13: more than 6 screens"},
      {"a [b\n", "p.txt: screen 1, line 1: a '[' without its ']'"},
      {"a b]\n", "p.txt: screen 1, line 1: a ']' without its '['"},
      {"say \"no\"\n",
       "p.txt: screen 1, line 1: a double quote, byte 0 or byte 26 cannot be stored"},
      {"a [ b ] c\n", "p.txt: screen 1, line 1: a gap needs a word without blanks around it"},
      {"x\n===\n# only a comment\n\n===\ny\n", "p.txt: screen 2, line 5: the screen has no text"},
      {"", "p.txt: screen 1, line 1: the screen has no text"},
      {"caf\xC3\xA9 \xE2\x82\xAC [Oak]\n",
       "p.txt: screen 1, line 1: not UTF-8, or a character the screen cannot show"},
      {"a \xFF b\n", "p.txt: screen 1, line 1: not UTF-8, or a character the screen cannot show"},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.source), c.expected) << c.source;
  std::string twenty_one;
  for (int i = 0; i < 21; ++i) twenty_one += "x\n";
  EXPECT_NE(ErrorOf(twenty_one).find("line 21"), std::string::npos);
}

TEST(PassageBuilder, RefusesALineWhoseLastWordsTheGameCutsOff) {
  // Three 40-letter words: 122 characters give 122 / 62 + 1 = 2 printed rows,
  // but SplitLine needs three, so the third word is never shown.
  std::string a(40, 'a'), b(40, 'b'), c(40, 'c');
  // The message quotes the first 30 letters of the lost word, then three dots.
  std::string expected =
      "p.txt: screen 2, line 4: its words need more than the 2 rows the game prints for it; \"" +
      std::string(30, 'c') + "...\" would be cut off: reword the line";
  EXPECT_EQ(ErrorOf("x\n===\nfirst\n" + a + " " + b + " " + c + "\n"), expected);
  // The same with a gap among the words that are shown: still refused.
  EXPECT_NE(ErrorOf("[Oak] " + a.substr(0, 30) + " " + b + " " + c + "\n")
                .find("screen 1, line 1: its words need more"),
            std::string::npos);
  // Words that break well in the same length are accepted.
  EXPECT_EQ(ErrorOf(std::string(60, 'a') + " " + std::string(60, 'b') + "\n"), "no error");
}

TEST(PassageBuilder, ReadsItsSourceAsUtf8AndCountsColumnsInScreenCharacters) {
  // "é" is two bytes in the source and one character (130) on the screen.
  auto screens = tools::ParsePassages("Caf\xC3\xA9 [Oak]\n", "p.txt");
  // The gap follows 5 screen characters; counting source bytes would make it 6 and move the gap
  // one column too far right.
  EXPECT_EQ(screens[0].lines[0], "Caf\x82 _________");
  EXPECT_EQ(screens[0].gaps[0].column, 10 + 5);
}

}  // namespace
