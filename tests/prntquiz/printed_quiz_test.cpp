// The printed quiz: a sheet's bytes as the printer receives them, and the
// question file's limits.
#include "prntquiz/printed_quiz.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "tests/console/recording_host.h"
#include "tests/vlmr/guide_fixture.h"
#include "vlmr/shared.h"

namespace prntquiz_test {
namespace {

// The byte after ESC N is the command's argument, so this \n is the value 10 and not a line break.
// The three carriage returns follow it.
const std::string kPrologue = "\x1bN\n\r\r\r";
const std::string kEnd = "\r\n";

std::string Blanks(int count) { return std::string(count, ' '); }
// Fills a line to the 60 columns of a sheet. The line must not be longer: a negative count would
// become a huge size and the string constructor would throw.
std::string Padded(const std::string& line) {
  return line + Blanks(60 - static_cast<int>(line.size()));
}

// Items 1 to 20 holding "Q1" to "Q20".
QuizList NumberedItems() {
  QuizList items;
  for (int p = 1; p <= 20; ++p) items[p] = "Q" + std::to_string(p);
  return items;
}

// The part of a sheet that holds item p: from its number to the empty line after it.
std::string ItemBytes(const std::string& sheet, int p) {
  // Numbers are right-aligned in six columns and followed by a point and a blank, so the text
  // starts in column 9 for one digit and for two.
  std::string number = Blanks(p < 10 ? 5 : 4) + std::to_string(p) + ". ";
  // The line end in front ties the match to the start of a line, so the number cannot be found
  // inside an item's text; it is then stepped over.
  std::size_t start = sheet.find(kEnd + number);
  EXPECT_NE(start, std::string::npos) << "item " << p;
  start += kEnd.size();
  std::size_t end = sheet.find(kEnd + kEnd, start);
  // The two line ends are kept: the first closes the item's last line, the second is the empty
  // line.
  return sheet.substr(start, end + 2 * kEnd.size() - start);
}

TEST(SheetBytesTest, AQuestionSheetOfOneLineItemsIsLaidOutWhole) {
  std::string expected =
      kPrologue + "                  VELLAMORE - SHORT ANSWER QUIZ" + kEnd + kEnd + kEnd;
  for (int p = 1; p <= 20; ++p) {
    std::string number = std::to_string(p);
    expected += Blanks(6 - static_cast<int>(number.size())) + number + ". " + Padded("Q" + number) +
                kEnd + kEnd;
  }
  expected += Blanks(27) + "*** THE END ***" + kEnd;
  for (int i = 0; i < 10; ++i) expected += kEnd;
  // The last two arguments are the indent of continuation lines, which one-line items never use,
  // and the number of empty lines after the end line.
  EXPECT_EQ(SheetBytes(NumberedItems(), "                  VELLAMORE - SHORT ANSWER QUIZ", 9, 10),
            expected);
}

// The number takes 8 columns, so an indent of 9 sets continuation lines one column right of the
// first line's text, and 11 sets them three. In the blank-cut case the text up to "rope" has 52
// columns and " together" would make 61, one too many, so the cut falls before it. A word of 70
// letters has no blank to cut at and splits into 60 and 10.
TEST(SheetBytesTest, ItemsWrapAtSixtyColumnsWithTheSheetsContinuationIndent) {
  const std::string sixty = "Who rang the Vellamore bell outside the lock-up, and why did";  // 60
  struct Case {
    const char* name;
    std::string text;
    int indent;
    std::vector<std::string> lines;  // after the number and the indent
  } cases[] = {
      {"empty item", "", 9, {Blanks(60)}},
      {"exactly sixty columns", sixty, 9, {sixty}},
      {"second line on the question sheet",
       sixty + " she do it?",
       9,
       {sixty, Blanks(9) + Padded("she do it?")}},
      {"second line on the answer sheet",
       sixty + " she do it?",
       11,
       {sixty, Blanks(11) + Padded("she do it?")}},
      {"cut at the last blank that fits",
       "Tamsy and her cousin Pelloc hauled on the stiff rope together until the men let go",
       9,
       {Padded("Tamsy and her cousin Pelloc hauled on the stiff rope"),
        Blanks(9) + Padded("together until the men let go")}},
      {"a word longer than a line",
       std::string(70, 'x'),
       9,
       {std::string(60, 'x'), Blanks(9) + Padded(std::string(10, 'x'))}},
  };
  for (const auto& c : cases) {
    QuizList items = NumberedItems();
    // Item 12 sits between other items, so the bytes found must stop at its own empty line and not
    // run into item 13.
    items[12] = c.text;
    std::string expected = "    12. ";
    for (const std::string& line : c.lines) expected += line + kEnd;
    expected += kEnd;
    EXPECT_EQ(ItemBytes(SheetBytes(items, "T", c.indent, 8), 12), expected) << c.name;
  }
}

TEST(SheetBytesTest, TheAnswerSheetEndsWithEightEmptyLinesAfterTheEndLine) {
  std::string sheet = SheetBytes(NumberedItems(), "A", 11, 8);
  std::string tail = kEnd + Blanks(27) + "*** THE END ***" + kEnd;
  for (int i = 0; i < 8; ++i) tail += kEnd;
  // Needed before the subtraction below, which would wrap round for a sheet shorter than the tail
  // and make substr throw.
  ASSERT_GE(sheet.size(), tail.size());
  EXPECT_EQ(sheet.substr(sheet.size() - tail.size()), tail);
  EXPECT_EQ(sheet.substr(0, kPrologue.size() + 3), kPrologue + "A" + kEnd);
  EXPECT_EQ(ItemBytes(sheet, 1), "     1. " + Padded("Q1") + kEnd + kEnd);
  EXPECT_EQ(ItemBytes(sheet, 9), "     9. " + Padded("Q9") + kEnd + kEnd);
  EXPECT_EQ(ItemBytes(sheet, 10), "    10. " + Padded("Q10") + kEnd + kEnd);
}

// Question files written as the data set writes them.
std::string QuizFile(int records, const std::string& long_answer = "") {
  std::string bytes;
  for (int r = 1; r <= records; ++r)
    bytes += "\"Question " + std::to_string(r) + ", with a comma\",\"" +
             (r == 1 && !long_answer.empty() ? long_answer : "Answer " + std::to_string(r)) +
             "\"\r\n";
  return bytes;
}

class QuizFileTest : public guide_test::DataFolderTest {
 protected:
  void Write(const std::string& bytes) { DataFolderTest::Write("VLMRQUIZ.DTA", bytes); }
  // The failure number LoadQuizItems raises, or 0; the items read stay in items_.
  int LoadFailure() {
    return FailureOf([this] { items_ = LoadQuizItems(); });
  }
  QuizItems items_;
};

TEST_F(QuizFileTest, AcceptsTwentyToOneHundredAndTwentyFiveRecordsAndRefusesTheRest) {
  std::string words_for_20_lines, words_for_21_lines;
  // Each word of 59 letters and its blank fill one 60-column line, so twenty of them make exactly
  // twenty lines and "more" starts the twenty-first.
  for (int i = 0; i < 20; ++i) words_for_20_lines += std::string(59, 'w') + " ";
  words_for_21_lines = words_for_20_lines + "more";
  // The file holds no count, so its end decides how many records there are. Too few records is a
  // subscript failure, but an empty file or a question with no answer runs past the end of the
  // input.
  struct Case {
    const char* name;
    std::string bytes;
    int failure;
  } cases[] = {
      {"twenty records", QuizFile(20), 0},
      {"the most records", QuizFile(125), 0},
      {"an answer of twenty lines", QuizFile(20, words_for_20_lines), 0},
      {"nineteen records", QuizFile(19), con::kSubscriptOutOfRange},
      {"one record", QuizFile(1), con::kSubscriptOutOfRange},
      {"too many records", QuizFile(126), con::kSubscriptOutOfRange},
      {"an answer of twenty-one lines", QuizFile(20, words_for_21_lines),
       con::kSubscriptOutOfRange},
      {"an empty file", "", con::kInputPastEnd},
      {"a question without its answer", QuizFile(20) + "\"Question 21\"\r\n", con::kInputPastEnd},
  };
  for (const auto& c : cases) {
    Write(c.bytes);
    EXPECT_EQ(LoadFailure(), c.failure) << c.name;
  }
}

TEST_F(QuizFileTest, ReadsRecordsIntoElementsOneOnAndKeepsTheCommas) {
  Write(QuizFile(23));
  ASSERT_EQ(LoadFailure(), 0);
  EXPECT_EQ(items_.ItemCount, 23);
  EXPECT_EQ(items_.QuizQuestions[1], "Question 1, with a comma");
  EXPECT_EQ(items_.QuizAnswers[23], "Answer 23");
}

TEST_F(QuizFileTest, AMissingFileIsFailure53) { EXPECT_EQ(LoadFailure(), con::kFileNotFound); }

// A recording host that ends the program once its keys are used up and
// keeps each print job's bytes apart.
class QuizHost : public con::testing::RecordingHost {
 public:
  std::string take_key() override {
    if (keys.empty()) throw con::ProgramEnd(0);
    return RecordingHost::take_key();
  }
  // The printed bytes pile up over the whole run. Each job is the part added since the previous
  // end, so ended_at_ must move on only after that part is copied.
  void printer_end_job() override {
    RecordingHost::printer_end_job();
    job_bytes.push_back(printed.substr(ended_at_));
    ended_at_ = printed.size();
  }
  std::vector<std::string> job_bytes;  // what was printed up to each job end

 private:
  std::size_t ended_at_ = 0;
};

// Runs the printed quiz on a recording host with the given keys.
void RunPrintedQuiz(QuizHost& host) {
  con::Console console(host);
  // PrintedQuiz takes no arguments, so the console has to be bound before it is called.
  BindConsole(console);
  try {
    PrintedQuiz();
  } catch (const con::ProgramEnd&) {
  }
}

TEST_F(QuizFileTest, EachPrintedSheetIsAPrintJobOfItsOwn) {
  Write(QuizFile(20));
  const std::string down = con::ExtendedKey(con::scan::kDown);
  const std::string questions =
      kPrologue + "                  VELLAMORE - SHORT ANSWER QUIZ" + kEnd;
  const std::string answers = kPrologue + "         VELLAMORE - SHORT ANSWER QUIZ ANSWERS" + kEnd;
  struct Case {
    const char* name;
    std::vector<std::string> keys;  // from the print quiz menu
    std::vector<std::string> job_starts;
  } cases[] = {
      {"both sheets", {"\r", " ", " ", down, down, "\r"}, {questions, answers}},
      {"the questions, then Esc", {"\r", " ", "\x1b"}, {questions}},
      {"Esc before either", {"\r", "\x1b"}, {}},
  };
  for (const auto& c : cases) {
    QuizHost host;
    host.keys.assign(c.keys.begin(), c.keys.end());
    RunPrintedQuiz(host);
    // Leftover keys would mean that the quiz returned before it reached the point the case is
    // about.
    EXPECT_TRUE(host.keys.empty()) << c.name << ": keys left over";
    EXPECT_EQ(host.jobs, static_cast<int>(c.job_starts.size())) << c.name;
    // The loop below reads one job for each expected start, so a missing job must stop the test
    // here.
    ASSERT_EQ(host.job_bytes.size(), c.job_starts.size()) << c.name;
    std::string sheets;
    for (std::size_t j = 0; j < c.job_starts.size(); ++j) {
      const std::string& job = host.job_bytes[j];
      EXPECT_EQ(job.substr(0, c.job_starts[j].size()), c.job_starts[j]) << c.name << ", job " << j;
      // The first and last positions agree only if the end line does not occur twice, so two
      // sheets cannot have shared one job.
      EXPECT_EQ(job.find("*** THE END ***"), job.rfind("*** THE END ***"))
          << c.name << ", job " << j;
      sheets += job;
    }
    EXPECT_EQ(sheets, host.printed) << c.name << ": bytes printed after the last job ended";
  }
}

}  // namespace
}  // namespace prntquiz_test
