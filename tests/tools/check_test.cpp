#include "tools/check/check.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "tools/check/layout.h"

namespace {

namespace vc = vlmr::check;
using CheckFn = std::function<void(const std::string&, std::string_view, vc::Report&)>;

// All problems of one check, one message a line.
std::string Problems(const CheckFn& check, const std::string& bytes) {
  // The check is given "F" as its file name, which is why the expected texts in these tests begin
  // with "F: ". A fixture without problems gives the empty string, so comparing with "" means that
  // nothing at all was reported.
  vc::Report report;
  check("F", bytes, report);
  std::string out;
  for (const auto& problem : report.problems()) out += ToString(problem) + "\n";
  return out;
}

std::string Repeat(const std::string& record, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += record;
  return out;
}

// Words of w letters separated by blanks, n characters in all.
std::string Words(std::size_t n, int w = 5) {
  // A blank goes wherever the length so far leaves remainder w on division by w + 1: with w = 5,
  // at offsets 5, 11, 17 and so on. The text can therefore end in a cut word, as Words(62) does
  // with two letters, or in a blank, as Words(150) does at offset 149.
  std::string text;
  while (text.size() < n)
    text += (text.size() % (w + 1) == static_cast<std::size_t>(w)) ? ' ' : 'a';
  return text;
}

// n rows of width - 1 letters and a blank, the last blank dropped: n * width - 1
// characters that SplitLine cuts into exactly n full lines.
std::string Rows(int n, int width) {
  std::string text;
  // The letter changes from row to row, so neighbouring rows differ. Rows(6, 52) comes to 311
  // characters, the longest text of this shape that still takes 6 lines of 52.
  for (int r = 0; r < n; ++r) text += std::string(width - 1, static_cast<char>('a' + r % 26)) + " ";
  // Without this the text would end in a blank after its last full line. It also means n must be
  // at least 1, since pop_back needs a character to remove.
  text.pop_back();
  return text;
}

std::string Board(const std::string& first_square, const std::string& question) {
  // The first square and the 47 repeated ones make 48 squares, and the given question and the 19
  // repeated ones make 20 questions. Both arguments must bring their own line ends, because
  // nothing is put between the parts.
  return first_square + Repeat("10,20\r\n", 47) + question + Repeat("\"A true thing\",T\r\n", 19);
}

// A good board with square 1 at the far corner, (281, 0).
std::string GoodBoard(const std::string& question = "\"Q\",F\r\n") {
  // "0,165" and its line end take 7 characters, so offset 7 is where square 1 starts, and its
  // "10,20" is 5 characters long. The bad boards in Cases use the same offsets, so a first square
  // of another length would make the replacement hit the wrong place.
  return Board("0,165\r\n", question).replace(7, 5, "281,0");
}

// One screen of four lines of six gaps each, and twenty gaps on them.
std::string TwentyGaps() {
  // A run of nine underscores and its blank take 10 columns. With the text starting at column 10,
  // the six gaps of a line stand at columns 10, 20 and so on to 60, and the four lines take rows 7
  // to 10. The loop below follows that grid: gap 19 gets row 7 + 3 = 10 and column 10 + 10 = 20.
  std::string line = "\"" + Repeat("_________ ", 5) + "_________\"\r\n";
  std::string out = "1\r\n4,20\r\n" + Repeat(line, 4);
  for (int g = 0; g < 20; ++g)
    out +=
        "\"Oak\"," + std::to_string(7 + g / 6) + "," + std::to_string(10 + 10 * (g % 6)) + "\r\n";
  return out;
}

// A gap whose marker ends on the text's last column, 71.
std::string GapAtColumn(int column) {
  // The text starts at column 10, so the 52 letters take columns 10 to 61, the blank takes 62 and
  // the gap starts at 63. Column 63 is thus the good place. A marker of 9 characters put at column
  // 73 would need columns up to 81.
  return "1\r\n1,1\r\n\"" + std::string(52, 'a') + " ________\"\r\n\"Oak\",7," +
         std::to_string(column) + "\r\n";
}

std::string QuizRecords(int n) { return Repeat("\"What?\",\"This.\"\r\n", n); }

// One rule with a text that keeps it and a text that breaks it. The good text must give an empty
// report and the bad one exactly the expected messages, in order, each ended by a newline.
struct Case {
  const char* name;
  CheckFn check;
  std::string good;
  std::string bad;
  std::string expected;  // the whole report for bad
};

// CheckSprite takes its limits as an extra argument, so this binds them to fit CheckFn: 143 words
// in the file and a size of 23x23. The last value, false, makes that size an upper limit, as the
// "at most 23x23 fits" message shows.
CheckFn Tamsy = [](const std::string& f, std::string_view b, vc::Report& r) {
  vc::CheckSprite(f, b, {143, 23, 23, false}, r);
};
// Here the last value is true and the size must match exactly: 44x47 is reported although it is
// smaller than 45x47.
CheckFn Dance = [](const std::string& f, std::string_view b, vc::Report& r) {
  vc::CheckSprite(f, b, {575, 45, 47, true}, r);
};
auto Config = [](const std::string& f, std::string_view b, vc::Report& r) {
  vc::CheckConfig(f, b, r);
};

// The first word is the width in bits at 2 bits a pixel, so 23 pixels are written as 46; the
// second is the height in pixels. Zeros follow until the file holds the given number of words,
// counting these two. The word count is separate from the size so that a fixture can get just one
// of them wrong.
std::string Sprite(int width_px, int height_px, int words) {
  std::string out = std::to_string(2 * width_px) + "," + std::to_string(height_px);
  for (int i = 2; i < words; ++i) out += ",0";
  return out + "\r\n";
}

// The length in the header and the number of bytes that follow are separate arguments, so that the
// two can disagree: Memory(16000, 16384) has the right file size and a wrong header.
std::string Memory(int length, std::size_t bytes) {
  // The header is listed character by character because a string literal would stop at its first
  // zero byte. The length goes low byte first: 4096 is 0x1000, written as 00 then 10. With these 7
  // bytes, 4096 bytes of data make a file of 4103.
  std::string out = {'\xFD',
                     '\x00',
                     '\xB8',
                     '\x00',
                     '\x00',
                     static_cast<char>(length & 0xFF),
                     static_cast<char>(length >> 8)};
  return out + std::string(bytes, '\0');
}

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"notes page count", vc::CheckNotes, "17\r\n1\r\n*Heading\r\n" + Repeat("0\r\n", 16),
       "18\r\n", "F: page count: 18 is not a whole number from 1 to 17\n"},
      {"notes line count", vc::CheckNotes, "1\r\n14\r\n" + Repeat("\"\"\r\n", 14), "1\r\n22\r\n",
       "F: page 1: line count: 22 is not a whole number from 0 to 21\n"},
      {"notes page past row 20", vc::CheckNotes, "1\r\n14\r\n" + Repeat("x\r\n", 14),
       "1\r\n21\r\n" + Repeat("x\r\n", 21),  // the most lines a page holds
       "F: page 1, line 15: the text runs to row 21, past row 20\n"},
      {"notes wrapped lines count their rows", vc::CheckNotes,
       "1\r\n12\r\n" + Repeat("x\r\n", 11) + Words(150) + "\r\n",  // 3 rows: rows 7 to 20
       "1\r\n12\r\n" + Repeat("x\r\n", 11) + Words(190) + "\r\n",  // 4 rows: to row 21
       "F: page 1, line 12: the text runs to row 21, past row 20\n"},
      {"notes file ends early", vc::CheckNotes, "1\r\n2\r\na\r\nb\r\n", "1\r\n3\r\na\r\nb\r\n",
       "F: page 1, line 3: the file ends before this field\n"},
      {"passage past row 22", vc::CheckPassages, "1\r\n16,0\r\n" + Repeat("x\r\n", 16),
       "1\r\n20,0\r\n" + Repeat("x\r\n", 20),  // the most lines a screen holds
       "F: screen 1, line 17: the text runs to row 23, past row 22\n"},
      {"passage words cut off", vc::CheckPassages,
       "1\r\n1,0\r\n" + std::string(60, 'a') + " " + std::string(60, 'b') + "\r\n",
       "1\r\n1,0\r\n" + std::string(40, 'a') + " " + std::string(40, 'b') + " " +
           std::string(40, 'c') + "\r\n",
       "F: screen 1, line 1: its words need more than 2 rows; \"" + std::string(30, 'c') +
           "...\" is not shown\n"},
      {"passage screen count", vc::CheckPassages, "6\r\n" + Repeat("0,0\r\n", 6), "7\r\n",
       "F: screen count: 7 is not a whole number from 1 to 6\n"},
      {"passage gap count", vc::CheckPassages, TwentyGaps(), "1\r\n0,21\r\n",
       "F: screen 1: gap count: 21 is not a whole number from 0 to 20\n"},
      {"passage marker on letters", vc::CheckPassages,
       "1\r\n1,1\r\n\"The _________ oak\"\r\n\"Old\",7,14\r\n",
       "1\r\n1,1\r\n\"The _________ oak\"\r\n\"Old\",7,12\r\n",
       "F: screen 1, gap 1: the gap at row 7, column 12 is not on a word's place: column 12 is on "
       "'e'\n"},
      {"passage marker off screen", vc::CheckPassages, GapAtColumn(63), GapAtColumn(73),
       "F: screen 1, gap 1: the marker at row 7, column 73 is off the screen\n"},
      // Column 72 still holds the whole marker, but the text ends at column 71.
      {"passage marker past the text", vc::CheckPassages, GapAtColumn(63), GapAtColumn(72),
       "F: screen 1, gap 1: the gap at row 7, column 72 is not on a word's place: column 72 is "
       "outside the text\n"},
      {"passage marker below the text", vc::CheckPassages,
       "1\r\n1,1\r\n\"_________\"\r\n\"Oak\",7,10\r\n",
       "1\r\n1,1\r\n\"_________\"\r\n\"Oak\",8,10\r\n",
       "F: screen 1, gap 1: the gap at row 8, column 10 is not on a word's place: column 10 is "
       "outside the text\n"},
      {"passage long answer runs past its place", vc::CheckPassages,
       "1\r\n1,1\r\n\"__________ x\"\r\n\"Wellgating\",7,10\r\n",
       "1\r\n1,1\r\n\"_________x\"\r\n\"Wellgating\",7,10\r\n",
       "F: screen 1, gap 1: the gap at row 7, column 10 is not on a word's place: column 19 is on "
       "'x'\n"},
      {"passage small first letter", vc::CheckPassages,
       "1\r\n1,1\r\n\"_________\"\r\n\"Oak\",7,10\r\n",
       "1\r\n1,1\r\n\"_________\"\r\n\"oak\",7,10\r\n",
       "F: screen 1, gap 1: answer \"oak\" starts with a small letter; typed letters are compared "
       "in capitals\n"},
      {"config speed", Config, "\"B\",24,15,15,15,\"DATA\\\"\r\n",
       "\"B\",25,14,1,11,\"DATA\\\"\r\n",
       "F: field 2 (Speed): 25 is not a whole number from 0 to 24\n"},
      {"config colour", Config, "\"B\",0,0,0,0,\"DATA\\\"\r\n", "\"B\",0,16,0,0,\"DATA\\\"\r\n",
       "F: field 3 (TextColour): 16 is not a whole number from 0 to 15\n"},
      {"config background and menu colours", Config, "\"B\",0,0,0,0,\"DATA\\\"\r\n",
       "\"B\",0,0,16,-1,\"DATA\\\"\r\n",
       "F: field 4 (TextBackground): 16 is not a whole number from 0 to 15\n"
       "F: field 5 (MenuColour): -1 is not a whole number from 0 to 15\n"},
      {"config banner", Config, "\"" + std::string(78, 'B') + "\",0,0,0,0,\"DATA\\\"\r\n",
       "\"" + std::string(79, 'B') + "\",0,0,0,0,\"DATA\\\"\r\n",
       "F: field 1 (BannerText): longer than 78 characters, so the missing-words score screen "
       "cannot centre it\n"},
      {"config field too long for the guide", Config, "\"B\",0,0,0,0,\"DATA\\\"\r\n",
       "\"B\",0,0,0,0,\"" + std::string(70000, 'D') + "\"\r\n",
       "F: field 6 (DataPath): refused by the guide: failure 9: F: a field longer than 65536 "
       "bytes\n"},
      {"config five fields", Config, "\"B\",0,15,0,0,\"\"\r\n", "\"B\",0,15,0,0\r\n",
       "F: field 6 (DataPath): the file ends before this field\n"},
      {"page frame size", vc::CheckPageFrame, Memory(4096, 4096), Memory(4096, 4095),
       "F: 4102 bytes; it must be 4103\n"},
      {"picture header", vc::CheckPicture, Memory(16384, 16384),
       "\xFE" + Memory(16384, 16384).substr(1), "F: byte 0: not a memory image (0xFD expected)\n"},
      {"picture shorter than its header", vc::CheckPicture, Memory(16384, 16384),
       std::string("\xFD\x00\xB8", 3),
       "F: 3 bytes, shorter than the 7-byte header; it must be 16391\n"},
      {"picture length", vc::CheckPicture, Memory(16384, 16384), Memory(16000, 16384),
       "F: header length: 16000; it must be 16384\n"},
      {"map sprite size", Tamsy, Sprite(23, 23, 143), Sprite(24, 23, 143),
       "F: words 0 and 1: the sprite is 24x23 pixels; at most 23x23 fits\n"},
      {"map sprite word count", Tamsy, Sprite(23, 23, 143), Sprite(23, 23, 142),
       "F: word 142: the file ends before this field\n"},
      {"dance pose size", Dance, Sprite(45, 47, 575), Sprite(44, 47, 575),
       "F: words 0 and 1: the sprite is 44x47 pixels; it must be 45x47\n"},
      {"board start square", vc::CheckBoard, GoodBoard(), Board("0,164\r\n", "\"Q\",F\r\n"),
       "F: square 0: the start is (0, 165), where the board picture draws the token\n"},
      {"board square off screen", vc::CheckBoard, GoodBoard(),
       Board("0,165\r\n", "\"Q\",F\r\n").replace(7, 5, "282,1"),
       "F: square 1: x: 282 is not a whole number from 0 to 281\n"},
      {"board square beyond a whole number", vc::CheckBoard, GoodBoard(),
       Board("0,165\r\n", "\"Q\",F\r\n").replace(7, 5, "1E10,1"),
       "F: square 1: x: 1e+10 is not a whole number from 0 to 281\n"},
      {"board statement too long", vc::CheckBoard,
       GoodBoard("\"" + std::string(31, 'a') + " " + std::string(32, 'b') + "\",T\r\n"),
       GoodBoard("\"" + std::string(31, 'a') + " " + std::string(33, 'b') + "\",T\r\n"),
       "F: question 1: statement: its second line \"" + std::string(30, 'b') +
           "...\" is longer than 32 characters\n"},
      {"board answer", vc::CheckBoard, GoodBoard(), Board("0,165\r\n", "\"Q\",t\r\n"),
       "F: question 1: answer: \"t\" is neither T nor F\n"},
      {"danger word", vc::CheckDanger,
       "3\r\nA\r\nA letter\r\nZ\r\nA letter\r\nQUILLFINCHFEATHERS\r\nA bird's\r\n",
       "2\r\nOak\r\nA tree\r\nABCDEFGHIJKLMNOPQRS\r\nx\r\n",
       "F: record 1: word: \"Oak\" is not 1 to 18 capitals A to Z\n"
       "F: record 2: word: \"ABCDEFGHIJKLMNOPQRS\" is not 1 to 18 capitals A to Z\n"},
      {"danger definition", vc::CheckDanger, "1\r\nOAK\r\n" + Rows(6, 52) + "\r\n",
       "1\r\nOAK\r\n" + Words(320) + "\r\n",
       "F: record 1: definition: does not fit 6 lines of 52\n"},
      {"quotation fields", vc::CheckQuotations,
       "2\r\n\"" + Rows(20, 50) + "\",Prask,Tov,Wimm,Nib,\"" + Rows(6, 52) +
           "\",31,0\r\n\"Hm.\",Prask,Tov,Wimm,Nib,\"On her porch\",1,20\r\n",
       "2\r\n\"\",Prask,Tov,Wimm,Nib,\"On her porch\",32,20\r\n\"" + Rows(21, 50) +
           "\",Prask,Tov,Wimm,Nib,\"" + Words(320) + "\",0,20\r\n",
       "F: record 1: quotation: is empty\nF: record 1: chapter: 32 is not a whole number from 1 to "
       "31\n"
       "F: record 2: quotation: takes 21 lines of 50; at most 20 fit\n"
       "F: record 2: context: takes 7 lines of 52; at most 6 fit\nF: record 2: context: does not "
       "fit 6 lines of 52\n"
       "F: record 2: chapter: 0 is not a whole number from 1 to 31\n"},
      // Stored clue characters are shifted up by 3: 252 is the highest that fits a byte.
      {"clues count and characters", vc::CheckClues,
       "5\r\n\"a\"\r\n\"b\"\r\n\"c\"\r\n\"d\"\r\n\"e\xFC\"\r\n",
       "6\r\nab\"c\r\n\"b\"\r\n\"c\"\r\n\"d\"\r\n\"\xFD\"\r\n",
       "F: line 1 (clues seen): 6 is not a whole number from 0 to 5\n"
       "F: line 2 (clue 1): character 3 (code 34) cannot be a stored clue character\n"
       "F: line 6 (clue 5): character 1 (code 253) cannot be a stored clue character\n"},
      {"clues byte 0", vc::CheckClues, "0\r\n\"a\"\r\n\"b\"\r\n\"c\"\r\n\"d\"\r\n\"e\"\r\n",
       std::string("0\r\n\"a\0\"\r\n\"b\"\r\n\"c\"\r\n\"d\"\r\n\"e\"\r\n", 25),
       "F: byte 5: byte 0 is dropped when the clue is read\n"},
      {"plot swap count", vc::CheckPlotSwap, "12\r\n" + Repeat("x\r\n", 12),
       "11\r\n" + Repeat("x\r\n", 11), "F: item count: 11 is not a whole number from 12 to 500\n"},
      {"plot swap too many items", vc::CheckPlotSwap, "500\r\n" + Repeat("x\r\n", 500),
       "501\r\n" + Repeat("x\r\n", 501),
       "F: item count: 501 is not a whole number from 12 to 500\n"},
      {"plot swap item", vc::CheckPlotSwap, "12\r\n" + Rows(4, 18) + "\r\n" + Repeat("x\r\n", 11),
       "12\r\n" + Rows(5, 18) + "\r\n" + Repeat("x\r\n", 11),
       "F: item 1: takes 5 lines of 18; at most 4 fit\n"},
      {"printed quiz too few", vc::CheckPrintedQuiz, QuizRecords(20), QuizRecords(19),
       "F: 19 records; the quiz needs 20 to 125\n"},
      {"printed quiz too many", vc::CheckPrintedQuiz, QuizRecords(125), QuizRecords(126),
       "F: 126 records; the quiz needs 20 to 125\n"},
      {"printed quiz long texts", vc::CheckPrintedQuiz,
       "\"" + Rows(20, 60) + "\",\"" + Rows(20, 60) + "\"\r\n" + QuizRecords(19),
       "\"" + Rows(21, 60) + "\",\"" + Rows(21, 60) + "\"\r\n" + QuizRecords(19),
       "F: record 1: question: takes 21 lines of 60; at most 20 fit\n"
       "F: record 1: answer: takes 21 lines of 60; at most 20 fit\n"},
      {"printed quiz half a record", vc::CheckPrintedQuiz, QuizRecords(20),
       QuizRecords(20) + "\"Why?\"\r\n", "F: record 21: answer: the file ends before this field\n"},
      {"street notes count", vc::CheckStreetNotes, "14\r\n" + Repeat("x\r\n", 14),
       "13\r\n" + Repeat("x\r\n", 13), "F: note count: 13 is not a whole number from 14 to 15\n"},
      {"street note length", vc::CheckStreetNotes,
       "15\r\n" + Rows(15, 11) + "\r\n" + Repeat("x\r\n", 14),
       "15\r\n" + Rows(16, 11) + "\r\n" + Repeat("x\r\n", 14),
       "F: note 1: takes 16 lines of 11; at most 15 fit\n"},
  };
  return cases;
}

// Reports are compared whole, so a check that adds a second message to a bad fixture fails here
// just as one that misses the problem does. Rewording a message in a check means changing the
// table as well.
TEST(Checker, EachRulePassesItsGoodFixtureAndReportsItsBadOne) {
  for (const Case& c : Cases()) {
    // EXPECT rather than ASSERT lets the loop go on after a failure, and the case name tells which
    // entry it was.
    EXPECT_EQ(Problems(c.check, c.good), "") << c.name;
    EXPECT_EQ(Problems(c.check, c.bad), c.expected) << c.name;
  }
}

// The number of rows comes from the length alone, n / width + 1, and not from how the words break.
// The two can differ both ways: a row may stay blank, or words may be left over.
TEST(Layout, FollowsShowWrappedsFixedLineCount) {
  // 62 letters with no blank: n = 2, the second line blank.
  vc::Wrapped wrapped = vc::WrapAsShown(std::string(62, 'a'), 62);
  EXPECT_EQ(wrapped.lines.size(), 2u);
  EXPECT_TRUE(wrapped.lost.empty());
  // Words that break badly need a third row, which ShowWrapped never prints.
  std::string bad = std::string(40, 'a') + " " + std::string(40, 'b') + " " + std::string(40, 'c');
  // The three words and two blanks are 122 characters, so 122 / 62 + 1 = 2 rows. Two words of 40
  // with a blank need 81 columns, so each row takes one word and the third has no row left; it
  // comes back in lost.
  vc::Wrapped lost = vc::WrapAsShown(bad, 62);
  EXPECT_EQ(lost.lines.size(), 2u);
  EXPECT_EQ(lost.lost, std::string(40, 'c'));
  // The same text cut until nothing remains takes three lines, which is the difference between the
  // two functions.
  EXPECT_EQ(vc::SplitUntilEmpty(bad, 62).size(), 3u);
}

// All warnings of one check, one message a line.
std::string Warnings(const CheckFn& check, const std::string& bytes) {
  // Warnings are kept apart from problems in a Report, so a fixture can be checked for one kind
  // and for the absence of the other.
  vc::Report report;
  check("F", bytes, report);
  std::string out;
  for (const auto& warning : report.warnings()) out += WarningToString(warning) + "\n";
  return out;
}

// A file of one page with one line on it. The line must not hold a double quote itself, because it
// is written between quotes.
std::string OneNotesLine(const std::string& line) { return "1\r\n1\r\n\"" + line + "\"\r\n"; }

// A warning is due when the words fill fewer rows than length / 62 + 1. At 62 characters that is 2
// rows with one filled, at 61 it is 1 row and nothing is left over. The line of 58, 30 and 34
// letters is 124 characters long and gets 3 rows; no two of its words fit together in 62 columns,
// so all three rows are filled and there is no warning.
TEST(Checker, WarnsOfTheBlankRowAfterALineWhoseWordsFillFewerRowsThanItsLengthCounts) {
  const std::string a62(62, 'a'), b61(61, 'b'), b62(62, 'b');
  // The filled text holds both numbers of the message, the rows filled and the rows printed, and
  // is put into the fixed wording in the loop below.
  struct {
    const char* name;
    std::string line;
    const char* filled;  // nullptr: no warning
  } cases[] = {
      {"62 letters", a62, "1 row of the 2"},
      {"62 characters of words", Words(62), "1 row of the 2"},
      {"61 characters", std::string(61, 'a'), nullptr},
      {"a heading's star is not counted", "*" + a62, "1 row of the 2"},
      {"124, breaking cleanly at 62", a62 + " " + b61, "2 rows of the 3"},
      // The blank dropped at the cut counts in the length but fills no row.
      {"125, breaking cleanly at 62", a62 + " " + b62, "2 rows of the 3"},
      {"124, breaking before 62",
       std::string(58, 'a') + " " + std::string(30, 'b') + " " + std::string(34, 'c'), nullptr},
      {"trailing blanks that fill the second row", "abc" + std::string(70, ' '), "1 row of the 2"},
      {"an empty line is one intended blank row", "", nullptr},
  };
  for (const auto& c : cases) {
    std::string expected = c.filled ? std::string("F: page 1, line 1: warning: its words fill ") +
                                          c.filled +
                                          " the game prints for its length, so a blank row "
                                          "shows after it\n"
                                    : "";
    EXPECT_EQ(Warnings(vc::CheckNotes, OneNotesLine(c.line)), expected) << c.name;
    // A blank row is a matter of looks, so the same line must pass without a problem.
    EXPECT_EQ(Problems(vc::CheckNotes, OneNotesLine(c.line)), "") << c.name;
  }
  // Passage screens are laid out the same way.
  EXPECT_EQ(Warnings(vc::CheckPassages, "1\r\n2,0\r\nx\r\n" + a62 + "\r\n"),
            "F: screen 1, line 2: warning: its words fill 1 row of the 2 the game prints for its "
            "length, so a blank row shows after it\n");
}

// The marker is 9 characters wide, so a run of 9 underscores is just covered and gives no warning.
TEST(Checker, WarnsOfAGapWiderThanTheMarker) {
  EXPECT_EQ(Warnings(vc::CheckPassages, "1\r\n1,1\r\n\"The _________ oak\"\r\n\"Old\",7,14\r\n"),
            "");
  // The ten-letter answer fits its ten underscores, so the place is valid and no problem is
  // reported. The one underscore that the marker leaves uncovered is what the warning is about.
  std::string wide = "1\r\n1,1\r\n\"The __________ oak\"\r\n\"Wellgating\",7,14\r\n";
  EXPECT_EQ(Problems(vc::CheckPassages, wide), "");
  EXPECT_EQ(
      Warnings(vc::CheckPassages, wide),
      "F: screen 1, gap 1: warning: the gap at row 7, column 14 is 10 underscores wide, wider "
      "than the 9-character marker; the spare ones give the word's length away\n");
  // The run is measured on both sides of the marker's column.
  std::string early = "1\r\n1,1\r\n\"The ___________ oak\"\r\n\"Old\",7,16\r\n";
  // The run starts at column 14 and the marker at 16, so two underscores stand to its left.
  // Counting only from the marker's column would find 9 of the 11 and give no warning.
  EXPECT_NE(Warnings(vc::CheckPassages, early).find("column 16 is 11 underscores wide"),
            std::string::npos);
}

TEST(Checker, WarnsOfAnEmptyPageAndOfARowCutOffFromItsWords) {
  EXPECT_EQ(Warnings(vc::CheckNotes, "2\r\n1\r\n\"x\"\r\n0\r\n"),
            "F: page 2: warning: the page has no lines\n");
  // The reference lands alone on the second row of the line.
  std::string line = Words(54) + " 'Hm.' (Ch. 31, p. 277). And so on";
  EXPECT_EQ(Warnings(vc::CheckNotes, OneNotesLine(Words(59) + " (Ch. 31, p. 277).")),
            "F: page 1, line 1: warning: the row \"(Ch. 31, p. 277).\" is cut off from the "
            "words it belongs to\n");
  EXPECT_EQ(Warnings(vc::CheckNotes, OneNotesLine(line)), "");
  struct {
    const char* row;
    bool stranded;
  } rows[] = {
      {"23.", true},
      {"(p. 120).", true},
      {"(Ch. 31, p. 277).", true},
      {" (Ch. 31, p. 280)", true},
      {" (Dr Fenn, Ch. 30, p. 269)", false},
      {"               (Ch. 28)", true},
      {"sentence: Corwynd calls his skill 'a small gift' (Ch.", true},
      {"   Tamsy, and we'll count them properly.' (Miss", true},
      {"(Ch. 11, p. 103). Never quote without explaining: two words,", false},
      {"4 and 8. Extract questions follow the topics.", false},
      {" 1  Standing on other people's steps (empathy)", false},
      {"", false},
  };
  for (const auto& r : rows) EXPECT_EQ(vc::StrandedRow(r.row), r.stranded) << "'" << r.row << "'";
}

TEST(Checker, WarnsOfPassageTextOverThePageFramesBottomBorder) {
  auto screen_of_rows = [](int rows) {
    std::string bytes = "1\r\n" + std::to_string(rows) + ",0\r\n";
    for (int r = 0; r < rows; ++r) bytes += "\"x\"\r\n";
    return bytes;
  };
  EXPECT_EQ(Warnings(vc::CheckPassages, screen_of_rows(14)), "");  // rows 7 to 20
  EXPECT_EQ(Warnings(vc::CheckPassages, screen_of_rows(16)),
            "F: screen 1, line 16: warning: the text runs to row 22, over the page frame's "
            "bottom border on row 21\n");
  EXPECT_EQ(Problems(vc::CheckPassages, screen_of_rows(16)), "");
}

TEST(Checker, NotesLineOfTwentyRowsIsTooLong) {
  // 1240 is 20 times 62, the first length refused.
  std::string report = Problems(vc::CheckNotes, "1\r\n1\r\n" + Words(1240) + "\r\n");
  // The report is searched rather than compared, so that other messages about the same line do not
  // matter.
  EXPECT_NE(report.find("F: page 1, line 1: 1240 characters; a line must be shorter than 1240\n"),
            std::string::npos)
      << report;
  // 1239 characters is a long line but not too long to wrap (it runs past the page).
  std::string longest = Problems(vc::CheckNotes, "1\r\n1\r\n" + Words(1239) + "\r\n");
  // This line still gets 1239 / 62 + 1 = 20 rows and overruns the page, so the report is not
  // empty. Only the message about the length must be absent.
  EXPECT_EQ(longest.find("characters; a line must be shorter"), std::string::npos) << longest;
}

// Gives each test its own folder with an empty DATA folder in it. The process number and the test
// name are part of the path, so tests that run at the same time in separate processes do not share
// files.
class PackageFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("vlmr-check-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run may have left under the same name, since a stray file would
    // change what is found or missing. Removing a folder that does not exist is no error.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "DATA");
  }
  // Google Test calls this after a failed ASSERT too, so the folder goes away either way.
  void TearDown() override { std::filesystem::remove_all(dir_); }
  void Write(const std::string& name, const std::string& bytes) {
    // Binary mode keeps each "\r\n" as written on every platform. The stream is a temporary that
    // closes at the end of the statement, so the bytes are in the file before CheckPackage reads
    // it. The folder part of the name must already exist.
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  std::filesystem::path dir_;
};

TEST_F(PackageFolder, ReportsMissingFilesAndFindsNamesWithoutRegardToCase) {
  // The C++ text "DATA\\\"" is DATA, a backslash and the closing quote in the file, so the data
  // path ends in a backslash.
  Write("CONFIG.VLM", "\"B\",12,14,1,11,\"DATA\\\"\r\n");
  Write("DATA/intro.nts", "1\r\n1\r\nHello\r\n");
  // A page count of 0 is wrong on purpose: the problem it causes proves that the file was found
  // and read although its name is in small letters.
  Write("DATA/maps.nts", "0\r\n");
  vc::Report report;
  vc::CheckPackage(dir_, report);
  // ASSERT stops the test here if the count is wrong, because the next line reads element 0.
  ASSERT_EQ(report.problems().size(), 1u);
  // The message names the file as the checker spells it, DATA/MAPS.NTS, and not as it is spelled
  // on disk.
  EXPECT_EQ(ToString(report.problems()[0]),
            "DATA/MAPS.NTS: page count: 0 is not a whole number from 1 to 17");
  const auto& missing = report.missing_files();
  // The comparison is exact, so the names below must use the checker's own spelling, with the
  // DATA/ prefix for files of the data folder and none for the others.
  auto has = [&](const std::string& name) {
    return std::find(missing.begin(), missing.end(), name) != missing.end();
  };
  EXPECT_TRUE(has("mosshall.pic"));
  EXPECT_TRUE(has("clues"));
  EXPECT_TRUE(has("DATA/BORDATA.DTA"));
  EXPECT_TRUE(has("DATA/screen"));
  // On disk this file is intro.nts; it must not count as missing under its other spelling.
  EXPECT_FALSE(has("DATA/Intro.NTS"));
  EXPECT_FALSE(has("CONFIG.VLM"));
}

TEST_F(PackageFolder, UnreadableConfigurationLeavesTheUsualDataFolderToCheck) {
  // The line ends after the speed, so the data path is never read and the check has to fall back
  // on DATA.
  Write("CONFIG.VLM", "\"B\",12\r\n");
  Write("DATA/Intro.NTS", "0\r\n");
  vc::Report report;
  vc::CheckPackage(dir_, report);
  // One problem comes from the configuration and one from the notes file, in that order. The
  // second shows that a bad configuration does not end the whole check.
  ASSERT_EQ(report.problems().size(), 2u);
  EXPECT_EQ(ToString(report.problems()[0]),
            "CONFIG.VLM: field 3 (TextColour): the file ends before this field");
  EXPECT_EQ(ToString(report.problems()[1]),
            "DATA/Intro.NTS: page count: 0 is not a whole number from 1 to 17");
}

TEST_F(PackageFolder, DataFolderComesFromDataPath) {
  Write("CONFIG.VLM", "\"B\",12,14,1,11,\"NOTES\\\"\r\n");
  // SetUp makes only DATA, and Write does not create folders.
  std::filesystem::create_directories(dir_ / "NOTES");
  Write("NOTES/Intro.NTS", "1\r\n1\r\nHello\r\n");
  vc::Report report;
  vc::CheckPackage(dir_, report);
  // Most files are absent here, yet there is no problem: a missing file goes into its own list.
  EXPECT_TRUE(report.problems().empty());
  const auto& missing = report.missing_files();
  EXPECT_EQ(std::count(missing.begin(), missing.end(), "NOTES/Intro.NTS"), 0);
  // Absent files are looked for under NOTES as well, and each name is listed once.
  EXPECT_EQ(std::count(missing.begin(), missing.end(), "NOTES/Compet.NTS"), 1);
}

}  // namespace
