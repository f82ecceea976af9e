// The colours and hidden pages of the quotation quiz and missing words, which
// the text of a screen does not show.
#include "tests/vlmgames/quiz_player.h"
#include "tests/vlmr/guide_fixture.h"

namespace guide_test {
namespace {

const char* const kQuotations =
    "2\r\n"
    "\"Put it away, child. Some things should stay under the water.\",\"Mrs Prask\",\"Aunt "
    "Brevana\","
    "\"Aldous Thorsk\",\"Corwynd\",\"Mrs Prask asks to see the pewter spoon and turns "
    "white.\",8,72\r\n"
    "\"I'll walk, thank you. I'm old, Gorrin, not a sack of dye.\",\"Corwynd\",\"Hobb Scarrow\","
    "\"Odric Vackett\",\"Constable Brede\",\"The mob drags Corwynd out of the "
    "lock-up.\",19,172\r\n";

const std::string kToTheFirstQuestion = kPastTitle + "key Down\nkey Enter\nkey Enter\nkey Enter\n";

class QuizScreensTest : public GuideTest {
 protected:
  // The row (16, 18, 20 or 22) that shows the right speaker of the question on screen.
  int RightAnswerRow() const {
    std::string speaker = Cells(10, 15, 3) == "Put" ? "Mrs Prask" : "Corwynd";
    for (int row = 16; row <= 22; row += 2)
      if (Cells(row, 33, static_cast<int>(speaker.size())) == speaker) return row;
    return 0;
  }
};

TEST_F(QuizScreensTest, TheContextPageWaitsOnPageOneBehindTheQuestion) {
  WriteStandardPackage();
  Write("DATA/VLQUOTES.QQZ", kQuotations);
  Run(kToTheFirstQuestion);
  EXPECT_EQ(video().visible_page, 0);
  EXPECT_EQ(video().active_page, 0);
  std::string context;
  for (int c = 35; c < 42; ++c) context += static_cast<char>(CharAt(1, 2, c));
  EXPECT_EQ(context, "CONTEXT");
  EXPECT_EQ(AttributeAt(1, 3, 16), 0x4E);  // yellow on red
  EXPECT_EQ(CharAt(0, 2, 35), ' ');        // not on the question screen
  EXPECT_EQ(AttributeAt(0, 25, 1), 0x30);  // the status line, black on cyan
  EXPECT_EQ(Cells(25, 57, 3), "ON ");
  EXPECT_EQ(AttributeAt(0, 10, 15), 0x30);  // the quotation, black on cyan
}

TEST_F(QuizScreensTest, TheRightAnswerBlinksRedOnTheBackgroundLeftByTheContextPage) {
  WriteStandardPackage();
  Write("DATA/VLQUOTES.QQZ", kQuotations);
  Run(kToTheFirstQuestion);
  int row = RightAnswerRow();
  ASSERT_NE(row, 0);
  std::string letter(1, static_cast<char>('A' + (row - 16) / 2));
  Run(kToTheFirstQuestion + "type " + letter + "\n");
  EXPECT_EQ(AttributeAt(0, row, 30), 0xC4);  // blinking red on red
  EXPECT_EQ(AttributeAt(0, 3, 20), 0x04);    // the praise, red on black
}

TEST_F(QuizScreensTest, AWrongAnswerIsMarkedBlackOnWhite) {
  WriteStandardPackage();
  Write("DATA/VLQUOTES.QQZ", kQuotations);
  Run(kToTheFirstQuestion);
  int right = RightAnswerRow();
  ASSERT_NE(right, 0);
  int wrong = right == 16 ? 18 : 16;
  Run(kToTheFirstQuestion + "type " + std::string(1, static_cast<char>('A' + (wrong - 16) / 2)) +
      "\n");
  EXPECT_EQ(AttributeAt(0, wrong, 30), 0x70);
  EXPECT_EQ(Cells(3, 20, 26), "Sorry. That's not correct.");
}

// The frames round a quotation grow by a line for every 52 characters of it,
// whatever lines the quotation wraps into.
TEST_F(QuizScreensTest, TheQuotationFramesGrowALineEveryFiftyTwoCharacters) {
  struct Case {
    int length;
    int frame_lines;
  } cases[] = {{1, 1}, {51, 1}, {52, 2}, {103, 2}, {104, 3}, {260, 6}};
  for (const Case& c : cases) {
    std::string quotation;
    while (static_cast<int>(quotation.size()) < c.length) quotation += "word ";
    quotation.resize(c.length);
    WriteStandardPackage();
    Write("DATA/VLQUOTES.QQZ",
          "1\r\n\"" + quotation + "\",\"A\",\"B\",\"C\",\"D\",\"Context.\",1,1\r\n");
    Run(kToTheFirstQuestion);
    int outer_bottom = c.frame_lines + 12;
    EXPECT_EQ(CharAt(0, outer_bottom - 1, 9), 0xBA) << c.length << " characters";
    EXPECT_EQ(CharAt(0, outer_bottom, 9), 0xC8) << c.length << " characters";
    EXPECT_EQ(CharAt(0, outer_bottom - 1, 10), 0xC8) << c.length << " characters";
    EXPECT_EQ(CharAt(0, outer_bottom + 1, 9), ' ') << c.length << " characters";
  }
}

// Ten right answers out of ten at 100 percent make the status line exactly 80
// characters long: it must end in column 80 without a blank that wraps and
// scrolls the question screen.
TEST_F(GuideTest, AStatusLineOfEightyCharactersDoesNotScrollTheScreen) {
  WriteStandardPackage();
  std::string file = "11\r\n";
  for (int i = 1; i <= 11; ++i)
    file += "\"Quotation " + std::to_string(i) +
            ".\",\"RIGHT\",\"W1\",\"W2\",\"W3\",\"Context.\",1,1\r\n";
  Write("DATA/VLQUOTES.QQZ", file);
  std::string script = kPastTitle + "key Down\nkey Enter\nkey Enter\nkey Enter\n";
  for (int question = 1; question <= 10; ++question) {
    Run(script);
    int row = 16;
    while (row <= 22 && Cells(row, 33, 5) != "RIGHT") row += 2;
    ASSERT_LE(row, 22) << "question " << question;
    script += "type " + std::string(1, static_cast<char>('A' + (row - 16) / 2)) + "\n";
    if (question < 10) script += "key Space\n";
  }
  Run(script);
  // The labels move right as the numbers grow; the state stays at column 57.
  EXPECT_EQ(Row(25),
            "  SCORE  10  OF  10        PERCENT:  100 %        SOUND:ON           ESC TO QUIT");
  EXPECT_EQ(CharAt(0, 1, 1), 201);  // the top frame still on row 1
  EXPECT_EQ(CharAt(0, 5, 1), 200);
}

const char* const kPassage =
    "1\r\n"
    "1,1\r\n"
    "\"Grandda took the _________ and stood at the top of the street.\"\r\n"
    "\"RIFLE\",7,27\r\n";

const std::string kToTheFirstGap =
    kPastTitle + "key Down\nkey Enter\nkey Down\nkey Enter\nkey Enter\n";

TEST_F(GuideTest, MissingWordsKeepsTheLoadingScreenOnPageOneAndAsksOnPageZero) {
  WriteStandardPackage();
  Write("DATA/VLMRE.MWD", kPassage);
  Run(kToTheFirstGap);
  EXPECT_EQ(video().visible_page, 0);
  std::string loading;
  for (int c = 27; c < 42; ++c) loading += static_cast<char>(CharAt(1, 10, c));
  EXPECT_EQ(loading, "Loading Data...");
  EXPECT_EQ(Cells(7, 27, 9), "_?__?__?_");
  EXPECT_EQ(VisibleAttribute(7, 27), 0x1E);   // the marker in the notes colours, 14 on 1
  EXPECT_EQ(VisibleAttribute(5, 34), 0x61);   // the title bar reversed (background 14 shows as 6)
  EXPECT_EQ(VisibleAttribute(2, 70), 0x0C);   // the screen counter, light red on black
  EXPECT_EQ(VisibleAttribute(25, 23), 0x61);  // the prompt reversed
}

TEST_F(GuideTest, MissingWordsFillsARightAnswerInReversedColours) {
  WriteStandardPackage();
  Write("DATA/VLMRE.MWD", kPassage);
  Run(kToTheFirstGap + "type R\n");
  EXPECT_EQ(Cells(7, 27, 9), " RIFLE   ");
  EXPECT_EQ(VisibleAttribute(7, 27), 0x1E);  // the blanked marker
  EXPECT_EQ(VisibleAttribute(7, 28), 0x61);  // the word, 1 on 14
  EXPECT_EQ(Cells(25, 23, 33), "      ANY KEY TO CONTINUE        ");
}

// After 100 right answers the status line, its items run on, would be 82
// characters long, with the sound state over the grown labels: it is laid
// out within row 25 with every item whole, so the screen does not scroll,
// every later question stays in its frame, and the sound key rewrites the
// state where it now stands.
TEST_F(QuizScreensTest, TheStatusLineStaysWithinRow25After100RightAnswers) {
  WriteStandardPackage();
  quiz_test::WriteQuotationFile("DATA/VLQUOTES.QQZ", 102);
  std::vector<std::string> rows_at_101;
  quiz_test::QuizPlayer player(quiz_test::KeysToTheQuiz(), [&](int question, const con::Video& v) {
    if (question == 101) rows_at_101 = con::ScreenText(v);
  });
  player.press_sound_key_at(101);
  con::Console console(player);
  try {
    RunGuide(console);
  } catch (const con::ProgramEnd&) {
  }
  EXPECT_EQ(player.questions(), 102);
  ASSERT_EQ(rows_at_101.size(), 25u);
  std::string top = "╔";
  for (int i = 0; i < 78; ++i) top += "═";
  EXPECT_EQ(rows_at_101[0], top + "╗");
  EXPECT_EQ(rows_at_101[9].find("║║    Quotation number "), 8u);
  EXPECT_EQ(rows_at_101[23], "");
  EXPECT_EQ(rows_at_101[24],
            "  SCORE  100  OF  100        PERCENT:  100 %        SOUND: OFF       ESC TO QUIT");
}

}  // namespace
}  // namespace guide_test
