// The Danger word game's limits and the two figures' paths.
#include "vlmgames/danger_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Both ends of the length range are tried, 18 against 19 letters and 1 against none. Lower case, a
// hyphen, a blank and a byte above 127 are refused, not converted.
TEST(DangerWordFits, OneToEighteenCapitalsAToZ) {
  struct Case {
    std::string word;
    bool fits;
  } cases[] = {
      {"A", true},
      {"QUILLFINCH", true},
      {std::string(18, 'Z'), true},
      {std::string(19, 'Z'), false},
      {"", false},
      {"Quillfinch", false},
      {"KNOT-HOLE", false},
      {"TWO WORDS", false},
      {"\x8E", false},
  };
  for (const Case& c : cases) EXPECT_EQ(DangerWordFits(c.word), c.fits) << "'" << c.word << "'";
}

// n words of four letters and a blank: 10 of them make 50 characters, one line.
std::string Words(int count) {
  std::string text;
  // The blank goes before every word but the first, so the text has 5 * count - 1 characters: 62
  // words make 309.
  for (int i = 0; i < count; ++i) text += (i ? " " : "") + std::string("word");
  return text;
}

// Two counts must agree. The printed lines in these cases equal length / 52 + 1, so 309 characters
// give 5 + 1 = 6. The words themselves may need more: ten fit a line, since eleven take 54
// characters, and 62 words therefore need seven lines.
TEST(DangerDefinitionFits, SixLinesOfFiftyTwoAsTheDefinitionScreenShowsThem) {
  struct Case {
    std::string text;
    bool fits;
    const char* why;
  } cases[] = {
      {"", true, "an empty definition is one blank line"},
      {std::string(52, 'x'), true, "one word of 52 characters fills two printed lines"},
      {Words(60), true, "60 words: 299 characters, six lines of ten words"},
      {Words(62), false, "309 characters still give six printed lines, but need seven"},
      {Words(63), false, "314 characters give seven lines"},
      {"*" + Words(60), true, "a heading star is not printed"},
      {std::string(40, 'x') + " " + std::string(50, 'y') + " " + std::string(10, 'z'), false,
       "102 characters print two lines, but the words need three"},
  };
  for (const Case& c : cases) EXPECT_EQ(DangerDefinitionFits(c.text), c.fits) << c.why;
}

TEST(DistinctLetters, CountsEachLetterOnce) {
  EXPECT_EQ(DistinctLetters("BELL"), 3);
  EXPECT_EQ(DistinctLetters("OOO"), 1);
  EXPECT_EQ(DistinctLetters("QUILLFINCH"), 8);
}

// The rescue figure moves 7 left a step and down by 130 / distinct, whole part only: step 9 of 10
// is 183 - 63 = 120 across and 9 * 13 = 117 down. The danger figure moves 4 right and 18 down for
// each wrong letter.
TEST(FigurePaths, StartWhereThePictureDrawsThemAndStepAsFixed) {
  EXPECT_EQ(RescuePoint(0, 4), (FigurePoint{183, 0}));
  EXPECT_EQ(RescuePoint(2, 3), (FigurePoint{169, 86}));  // 130 / 3 = 43 down a step
  EXPECT_EQ(RescuePoint(9, 10), (FigurePoint{120, 117}));
  EXPECT_EQ(DangerPoint(0), (FigurePoint{16, 0}));
  EXPECT_EQ(DangerPoint(1), (FigurePoint{20, 18}));
  EXPECT_EQ(DangerPoint(4), (FigurePoint{32, 72}));
}

}  // namespace
