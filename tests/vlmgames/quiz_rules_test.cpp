// The pure decisions of the quizzes, each as a table of cases.
#include "vlmgames/quiz_rules.h"

#include <gtest/gtest.h>

#include "vlmr/shared.h"

namespace {

// The fraction is dropped, not rounded: 15 of 19 is 78.9 and gives 78. No attempts give 0, so the
// division by zero must be avoided.
TEST(QuizRules, PercentKeepsOnlyTheWholePart) {
  struct Case {
    int correct, attempted, percent;
  } cases[] = {{0, 0, 0},    {2, 3, 66},    {1, 3, 33}, {16, 20, 80},
               {19, 20, 95}, {20, 20, 100}, {0, 5, 0},  {15, 19, 78}};
  for (const Case& c : cases)
    EXPECT_EQ(WholePercent(c.correct, c.attempted), c.percent)
        << c.correct << " of " << c.attempted;
}

// Both limits are inclusive and both must be met: 19 questions at 100% fail, as do 25 at 79%. With
// the percentage cut to its whole part first, 43 right of 54, or 79.6%, counts as 79 and wins no
// clue.
TEST(QuizRules, AClueNeedsTwentyQuestionsAndEightyPercent) {
  struct Case {
    int attempted, percent;
    bool qualifies;
  } cases[] = {{20, 80, true}, {19, 100, false}, {25, 79, false}, {72, 100, true},
               {21, 85, true}, {0, 0, false},    {20, 79, false}};
  for (const Case& c : cases)
    EXPECT_EQ(QualifiesForClue(c.attempted, c.percent), c.qualifies)
        << c.attempted << " questions at " << c.percent << "%";
}

TEST(QuizRules, ThePraiseDependsOnlyOnTheSlot) {
  const char* expected[] = {"Correct. Well Done", "Yes. Good answer!", "Good! Keep it up.",
                            "Excellent!"};
  // Slots count from 1 and the array from 0. EXPECT_STREQ compares the characters, where EXPECT_EQ
  // on two char pointers would compare addresses.
  for (int slot = 1; slot <= 4; ++slot)
    EXPECT_STREQ(PraiseForSlot(slot), expected[slot - 1]) << slot;
}

TEST(QuizRules, TheSpeakerTakesItsSlotAndTheDecoysFillTheRestInFileOrder) {
  using Slots = std::array<std::string, 4>;
  // The decoys keep their order Tov, Wimm, Pelloc in every case; only the place where Corwynd is
  // put in between them changes.
  struct Case {
    int slot;
    Slots slots;
  } cases[] = {{1, {"Corwynd", "Tov", "Wimm", "Pelloc"}},
               {2, {"Tov", "Corwynd", "Wimm", "Pelloc"}},
               {3, {"Tov", "Wimm", "Corwynd", "Pelloc"}},
               {4, {"Tov", "Wimm", "Pelloc", "Corwynd"}}};
  for (const Case& c : cases)
    EXPECT_EQ(SpeakersBySlot("Corwynd", "Tov", "Wimm", "Pelloc", c.slot), c.slots)
        << "slot " << c.slot;
}

// Below 100 questions the status line runs its items on as the numbers'
// lengths push them, with the sound state at column 57 (at 100 percent it
// stands right after the colon); from 100 on every item stands whole within
// 80 columns, the state after "SOUND: ", at every score up to 9,999 of 9,999.
TEST(QuizRules, TheStatusLineKeepsEveryItemWholeAtEveryScore) {
  struct Case {
    int correct, attempted;
    bool sound_on;
    const char* line;
    int sound_column;
  } cases[] = {
      {0, 0, true,
       "  SCORE  0  OF  0        PERCENT:  0 %        SOUND:    ON       ESC TO QUIT    ", 57},
      {10, 10, true,
       "  SCORE  10  OF  10        PERCENT:  100 %        SOUND:ON           ESC TO QUIT", 57},
      {99, 99, true,
       "  SCORE  99  OF  99        PERCENT:  100 %        SOUND:ON           ESC TO QUIT", 57},
      {98, 99, false,
       "  SCORE  98  OF  99        PERCENT:  98 %        SOUND: OFF         ESC TO QUIT ", 57},
      {99, 100, true,
       "  SCORE  99  OF  100        PERCENT:  99 %        SOUND: ON          ESC TO QUIT", 58},
      {100, 100, true,
       "  SCORE  100  OF  100        PERCENT:  100 %        SOUND: ON        ESC TO QUIT", 60},
      {100, 100, false,
       "  SCORE  100  OF  100        PERCENT:  100 %        SOUND: OFF       ESC TO QUIT", 60},
      {0, 100, true,
       "  SCORE  0  OF  100        PERCENT:  0 %        SOUND: ON          ESC TO QUIT  ", 56},
      {1000, 1000, true,
       "  SCORE  1000  OF  1000        PERCENT:  100 %        SOUND: ON      ESC TO QUIT", 62},
      {9999, 9999, false,
       "  SCORE  9999  OF  9999        PERCENT:  100 %        SOUND: OFF     ESC TO QUIT", 62},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.correct) + " of " + std::to_string(c.attempted));
    StatusLine status =
        QuizStatusLayout(c.correct, c.attempted, WholePercent(c.correct, c.attempted), c.sound_on);
    EXPECT_EQ(status.text, c.line);
    EXPECT_EQ(status.sound_column, c.sound_column);
  }
  // Every score from 100 to 9,999 questions: the items in order, whole, none
  // over another, the state where the sound key prints it.
  for (int attempted = 100; attempted <= 9999; ++attempted) {
    for (int correct : {0, attempted / 3, attempted - 1, attempted}) {
      StatusLine status =
          QuizStatusLayout(correct, attempted, WholePercent(correct, attempted), true);
      const std::string& text = status.text;
      std::string score =
          "  SCORE  " + std::to_string(correct) + "  OF  " + std::to_string(attempted);
      std::string percent = "PERCENT:  " + std::to_string(WholePercent(correct, attempted)) + " %";
      std::size_t at_percent = text.find(percent), at_sound = text.find("SOUND: ON ");
      ASSERT_EQ(text.size(), 80u);
      ASSERT_EQ(text.rfind(score, 0), 0u) << text;
      ASSERT_NE(at_percent, std::string::npos) << text;
      ASSERT_GT(at_percent, score.size()) << text;
      ASSERT_NE(at_sound, std::string::npos) << text;
      ASSERT_GT(at_sound, at_percent + percent.size()) << text;
      ASSERT_EQ(static_cast<std::size_t>(status.sound_column), at_sound + 8) << text;
      ASSERT_NE(text.find(" ESC TO QUIT", at_sound + 9), std::string::npos) << text;
    }
  }
}

TEST(QuizRules, WrappedLineCountIsWhatSplitLineCutsUntilNothingIsLeft) {
  // Empty text still counts as one line, but a text that exactly fills its lines gets no extra
  // one: 1000 characters at width 50 are 20 lines, and one more character makes 21. Two words of
  // 30 need 61 columns with their blank, so they take two lines.
  struct Case {
    std::string text;
    int width, lines;
  } cases[] = {{"", 50, 1},
               {std::string(50, 'x'), 50, 1},
               {std::string(51, 'x'), 50, 2},  // a word longer than the line is cut
               {std::string(30, 'a') + " " + std::string(30, 'b'), 50, 2},
               {std::string(1000, 'x'), 50, 20},
               {std::string(1001, 'x'), 50, 21}};
  for (const Case& c : cases)
    EXPECT_EQ(WrappedLineCount(c.text, c.width), c.lines)
        << c.text.size() << " characters at " << c.width;
}

TEST(QuizRules, EachRunWinsTheNextClueUntilAllFiveAreShownAgain) {
  // The fifth clue, won with 4 stored, is still a new one, so all_seen stays false. It turns true
  // only when 5 were stored before the run, and seen then stays at 5.
  struct Case {
    int stored, seen;
    bool all_seen;
  } cases[] = {{0, 1, false}, {1, 2, false}, {4, 5, false}, {5, 5, true}};
  for (const Case& c : cases) {
    ClueProgress progress = ClueProgressAfter(c.stored);
    EXPECT_EQ(progress.seen, c.seen) << c.stored;
    EXPECT_EQ(progress.all_seen, c.all_seen) << c.stored;
  }
}

TEST(QuizRules, AGapIsAnsweredByTheFirstLetterInEitherCase) {
  // The key's first character decides, so an extended key fails on its leading zero although an S
  // follows. The length 2 is needed there, because a plain literal would end at that zero.
  // Lowering the code of { by 32 would give [, which is why that pair shows that only letters are
  // raised. An empty answer matches no key.
  struct Case {
    std::string key;
    const char* answer;
    bool answers;
  } cases[] = {{"S", "SEA", true},
               {"s", "SEA", true},
               {"E", "SEA", false},
               {"x", "", false},
               {std::string("\0S", 2), "SEA", false},  // an extended key's two characters
               {"{", "[", false}};                     // only a to z are raised
  for (const Case& c : cases)
    EXPECT_EQ(AnswersGap(c.key, c.answer), c.answers) << "'" << c.key << "' for " << c.answer;
}

TEST(QuizRules, AStoredClueIsShownWithEveryCodeRaisedByTheShift) {
  std::string stored;
  // The stored form is made with ClueShift itself, so the test checks that ShownClue undoes the
  // shift, whatever its value.
  for (char ch : std::string("Look down, not up.")) stored += static_cast<char>(ch - ClueShift);
  EXPECT_EQ(ShownClue(stored), "Look down, not up.");
  EXPECT_EQ(ShownClue(""), "");
  // A stored blank lowered by the shift is a control character, and comes back a blank.
  EXPECT_EQ(ShownClue(std::string(1, static_cast<char>(' ' - ClueShift))), " ");
}

TEST(QuizRules, TheAnswerIsCentredInTheNineColumnGap) {
  // From the gap's first column 10, these answers start two columns in for up to four letters, one
  // column in for five or six, and at column 10 itself for seven or more. A ten-letter answer is
  // wider than the gap but must not start to the left of it.
  struct Case {
    const char* answer;
    int column;
  } cases[] = {{"OAK", 12},    {"SEA", 12},     {"STEP", 12},       {"SHOT", 12}, {"RIFLE", 11},
               {"BRIDGE", 11}, {"DROWNED", 10}, {"QUILLFINCH", 10}, {"", 12}};
  for (const Case& c : cases) EXPECT_EQ(AnswerColumn(10, c.answer), c.column) << c.answer;
}

TEST(QuizRules, TheBannerIsCentredWithAHalfGoingToTheEvenColumn) {
  // The column is 40 less half the length. Length 21 gives 19 and a half taken from 40... 29.5,
  // which goes up to 30, while 23 gives 28.5, which goes down to 28. Rounding halves always up or
  // always down would fail one of the two.
  struct Case {
    std::size_t length;
    int column;
  } cases[] = {{20, 30}, {21, 30}, {23, 28}, {0, 40}, {1, 40}, {3, 38}, {78, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(BannerColumn(std::string(c.length, 'B')), c.column) << c.length;
}

}  // namespace
