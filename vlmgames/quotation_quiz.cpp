// The quotation quiz: who said these words? A quiz run asks the quotations in
// random order without repeats and ends on a score screen that hands over to
// the clue award; a revision run shows them one by one with their context.
#include <vector>

#include "vlmgames/quiz_rules.h"
#include "vlmr/shared.h"

namespace {

constexpr int kQuotationWidth = 50;
constexpr int kQuotationFrameWidth = 52;  // the frame height counts 52 characters a line
constexpr int kContextWidth = 52;
constexpr int kMostQuotationLines = 20;
constexpr int kMostContextLines = 6;
constexpr int kMostQuotations = 32767;
using con::keys::kEsc;

const char* const kRightMusic = "T140L16o3agabML>c";
const char* const kWrongMusic = "MBT80MNO4L16P16C<GEMSO1L2CL16P16";

// Record i lives in element i, counting from 1. A record whose Quotation has
// been emptied counts as used.
struct QuotationRecord {
  std::string Quotation, Speaker, Decoy1, Decoy2, Decoy3, Context;
  double Chapter = 0, Page = 0;
};
std::vector<QuotationRecord> Quotations;
int QuotationCount = 0;
int RecordsLeft = 0;  // records whose Quotation is not yet emptied

int Attempted = 0;
int Correct = 0;
int Percent = 0;
int AnswerSlot = 1;
char AnswerLetter = 'A';
bool SecondTry = false;
std::array<std::string, kMostContextLines + 1> ContextLines;  // 1..6 used
int ContextLineCount = 0;

enum class Next { kQuestion, kScore };

// ---- loading ------------------------------------------------------------

// Quotations and contexts that would not fit their tables are refused.
void RequireWithinLimits(const QuotationRecord& record) {
  if (WrappedLineCount(record.Quotation, kQuotationWidth) > kMostQuotationLines)
    throw con::Failure(con::kSubscriptOutOfRange, "a quotation longer than 20 lines");
  if (WrappedLineCount(record.Context, kContextWidth) > kMostContextLines)
    throw con::Failure(con::kSubscriptOutOfRange, "a context longer than 6 lines");
}

void LoadQuotations(const std::string& fileName) {
  ShowReadingTheBook("quotes");
  OpenDataFile(DataFile(fileName));
  QuotationCount = ReadCount(0, kMostQuotations);
  Quotations.assign(QuotationCount + 1, QuotationRecord{});
  RecordsLeft = 0;
  for (int i = 1; i <= QuotationCount; ++i) {
    QuotationRecord& record = Quotations[i];
    record.Quotation = ReadText();
    record.Speaker = ReadText();
    record.Decoy1 = ReadText();
    record.Decoy2 = ReadText();
    record.Decoy3 = ReadText();
    record.Context = ReadText();
    record.Chapter = ReadNumber();
    record.Page = ReadNumber();
    RequireWithinLimits(record);
    if (!record.Quotation.empty()) ++RecordsLeft;
  }
  CloseAll();
}

// Into WrappedLines; loading has refused a quotation that would not fit.
int WrapQuotation(const QuotationRecord& record) {
  return WrapText(record.Quotation, kQuotationWidth, "a quotation longer than 20 lines");
}

bool IsUsed(int record) { return Quotations[record].Quotation.empty(); }

void MarkUsed(QuotationRecord& record) {
  record.Quotation.clear();
  --RecordsLeft;
}

// A record with an empty quotation is used from the start, so the draws could
// find nothing left before the count is reached.
bool AnyRecordLeft() { return RecordsLeft > 0; }

int DrawRecordNumber() { return static_cast<int>(Con().rnd() * QuotationCount) + 1; }

// Draws a record not yet used, re-seeding from the clock before every draw.
// A draw that lands on a used record is followed by one draw among the
// records left, so that a question waits on two clock readings at most
// however few records are left.
int DrawUnusedRecord() {
  auto& c = Con();
  c.randomize_from_timer();
  int record = DrawRecordNumber();
  if (!IsUsed(record)) return record;
  c.randomize_from_timer();
  int unused_before = static_cast<int>(c.rnd() * RecordsLeft);
  for (int i = 1; i <= QuotationCount; ++i)
    if (!IsUsed(i) && unused_before-- == 0) return i;
  return record;  // not reached: the run ends when no record is left
}

// ---- the question screen ------------------------------------------------

// The whole of row 25, laid out by QuizStatusLayout; the sound state is
// printed last, at its column, which leaves the cursor after it.
void QuizStatusLine() {
  Percent = WholePercent(Correct, Attempted);
  StatusLine status = QuizStatusLayout(Correct, Attempted, Percent, SoundOn == 1);
  Con().color(0, 3);
  PrintAt(25, 1, status.text);
  PrintAt(25, status.sound_column, SoundOn == 1 ? "ON " : "OFF");
}

void DrawQuestionFrames(int frame_lines) {
  auto& c = Con();
  c.color(3, 0);
  c.cls();
  c.color(4, 0);
  DrawFrame(1, 1, 5, 80);
  PrintAt(3, 8, "Press A, B, C, or D to identify the character who said these words.");
  c.color(7, 0);
  PrintAt(4, 60, "Press H for Help");
  c.color(3, 0);
  DrawFrame(7, 9, frame_lines + 12, 72);
  c.color(0, 3);
  DrawFrame(8, 10, frame_lines + 11, 71);
  QuizStatusLine();
}

std::array<std::string, 4> SlotSpeakers(const QuotationRecord& record) {
  return SpeakersBySlot(record.Speaker, record.Decoy1, record.Decoy2, record.Decoy3, AnswerSlot);
}

std::string AnswerLine(int slot, const QuotationRecord& record) {
  return std::string(1, SlotLetter(slot)) + ". " + SlotSpeakers(record)[slot - 1];
}

int AnswerRow(int slot) { return 14 + 2 * slot; }

void BuildContextPage() {
  auto& c = Con();
  c.copy_page(0, 1);
  c.set_pages(1, 0);
  c.color(14, 4);
  DrawFrame(2, 14, ContextLineCount + 3, 68);
  PrintAt(2, 35, "CONTEXT");
  PrintAt(ContextLineCount + 3, 30, "Any Key to continue.  ");
  for (int i = 1; i <= ContextLineCount; ++i) PrintAt(2 + i, 16, ContextLines[i]);
  c.set_page(0);
}

int DrawQuestion() {
  auto& c = Con();
  int record = DrawUnusedRecord();
  QuotationRecord& quotation = Quotations[record];
  DrawQuestionFrames(ShownLineCount(quotation.Quotation, kQuotationFrameWidth));
  int lines = WrapQuotation(quotation);
  c.color(0, 3);
  for (int i = 1; i <= lines; ++i) PrintAt(9 + i, 15, WrappedLines[i]);
  AnswerSlot = static_cast<int>(c.rnd() * 4) + 1;
  AnswerLetter = SlotLetter(AnswerSlot);
  c.color(7, 0);
  for (int slot = 1; slot <= 4; ++slot) PrintAt(AnswerRow(slot), 30, AnswerLine(slot, quotation));
  MarkUsed(quotation);
  std::string context = quotation.Context;
  ContextLineCount = KeepLines(WrapLines(context, kContextWidth), ContextLines);
  BuildContextPage();
  return record;
}

// ---- answers ------------------------------------------------------------

bool RunFinished() { return Attempted == QuotationCount || !AnyRecordLeft(); }

void BlankMessageRow() {
  Con().color(4, 0);
  PrintAt(3, 2, std::string(78, ' '));
}

// Returns true when the run is over (the last record answered right).
bool RightAnswer(const QuotationRecord& record) {
  auto& c = Con();
  ++Correct;
  ++Attempted;
  SecondTry = false;
  if (SoundOn == 1) c.play(kRightMusic);
  c.color(20, std::nullopt);
  PrintAt(AnswerRow(AnswerSlot), 30, std::string(1, AnswerLetter) + ". " + record.Speaker);
  if (RunFinished()) return true;
  BlankMessageRow();
  PrintAt(3, 20, PraiseForSlot(AnswerSlot));
  c.color(7, 0);
  PrintAt(4, 55, "Any Key to continue.  ");
  QuizStatusLine();
  return false;
}

// Returns true when the question is finished (the second wrong answer).
bool WrongAnswer(const QuotationRecord& record, char letter) {
  auto& c = Con();
  int slot = letter - 'A' + 1;
  c.color(0, 7);
  PrintAt(AnswerRow(slot), 30, AnswerLine(slot, record));
  if (SoundOn == 1) c.play(kWrongMusic);
  BlankMessageRow();
  if (!SecondTry) {
    PrintAt(3, 20, "Sorry. That's not correct.");
    c.color(7, 0);
    PrintAt(4, 55, "Try again.");
    SecondTry = true;
    return false;
  }
  SecondTry = false;
  ++Attempted;
  PrintAt(3, 20, "Oops... Still not correct...");
  c.print(" The answer was ");
  c.color(16, 4);
  c.print(" " + record.Speaker + " ");
  c.color(7, 0);
  PrintAt(4, 55, "Any key to continue.  ");
  QuizStatusLine();
  return true;
}

void ToggleSound() {
  SoundOn = SoundOn == 1 ? 0 : 1;
  Con().color(0, 3);
  int column = QuizStatusLayout(Correct, Attempted, Percent, SoundOn == 1).sound_column;
  PrintAt(25, column, SoundOn == 1 ? "ON " : "OFF");
  Con().color(7, 0);
}

Next ContinuePrompt() {
  WaitKey();
  char key = con::keys::UpperCase(KeyPressed[0]);
  if (key == kEsc) return Next::kScore;
  if (key == 'H') {
    Con().set_pages(0, 1);
    WaitKey();
    Con().set_page(0);
  }
  return Next::kQuestion;
}

Next AskQuestion(const QuotationRecord& record) {
  SecondTry = false;
  for (;;) {
    WaitKey();
    if (IsSoundKey(KeyPressed)) {
      ToggleSound();
      continue;
    }
    char key = con::keys::UpperCase(KeyPressed[0]);
    if (key == kEsc) return Next::kScore;
    if (key == 'H') {
      Con().set_page(1);
      WaitKey();
      Con().set_page(0);
      continue;
    }
    if (key < 'A' || key > 'D') {
      Con().beep();
      continue;
    }
    if (key == AnswerLetter) return RightAnswer(record) ? Next::kScore : ContinuePrompt();
    if (WrongAnswer(record, key)) return ContinuePrompt();
  }
}

// ---- the runs -----------------------------------------------------------

void ShowScoreScreen() {
  auto& c = Con();
  c.set_page(0);
  c.color(std::nullopt, 0);
  c.cls();
  c.color(0, Colour(Settings.TextBackground));
  DrawFrame(7, 17, 20, 64);
  UseReversedTextColours();
  PrintAt(7, 35, "<< SCORE >>");
  PrintAt(20, 29, "<< ANY KEY TO CONTINUE >>");
  Percent = WholePercent(Correct, Attempted);
  UseTextColours();
  PrintAt(9, 20, "Questions Attempted : " + con::NumberForm(Attempted));
  PrintAt(12, 20, "Questions Correct : " + con::NumberForm(Correct));
  PrintAt(15, 20, "Percentage : " + con::NumberForm(Percent) + "%");
  c.locate(18, 20);
  ClueAward(Attempted, Percent);
}

void RunQuiz() {
  LoadQuotations("vlquotes.qqz");
  while (!RunFinished()) {
    int record = DrawQuestion();
    if (AskQuestion(Quotations[record]) == Next::kScore) break;
  }
  ShowScoreScreen();
}

void ShowRevisionScreen(const QuotationRecord& record, int quotation_lines) {
  auto& c = Con();
  c.set_page(0);
  c.color(std::nullopt, 0);
  c.cls();
  c.color(3, 0);
  DrawFrame(1, 9, quotation_lines + 6, 72);
  c.color(0, 3);
  DrawFrame(2, 10, quotation_lines + 5, 71);
  PrintAt(2, 33, " QUOTATION #" + con::NumberForm(Attempted));
  for (int i = 1; i <= quotation_lines; ++i) PrintAt(3 + i, 15, WrappedLines[i]);
  int background = Colour(Settings.TextBackground);
  c.color(background, background);
  DrawFrame(12, 14, 22, 68);
  UseReversedTextColours();
  PrintAt(12, 32, " QUOTATION CONTEXT ");
  UseTextColours();
  PrintAt(13, 16, "SPEAKER: " + record.Speaker);
  PrintAt(14, 16, "CHAPTER: " + con::NumberForm(record.Chapter));
  PrintAt(15, 16, "PAGE: " + con::NumberForm(record.Page));
  PrintAt(17, 36, "CONTEXT");
  // Exactly k lines by length: text beyond them is not shown, and short
  // contexts leave the last ones blank.
  std::string context = record.Context;
  int count = ShownLineCount(context, kContextWidth);
  int context_lines = KeepWrapped(WrapToCount(context, kContextWidth, count));
  for (int i = 1; i <= context_lines; ++i) PrintAt(17 + i, 16, WrappedLines[i]);
  c.color(0, 3);
  PrintAt(25, 1,
          std::string(5, ' ') + "ANY KEY FOR NEXT QUOTATION" + std::string(30, ' ') +
              "<ESC> FOR MENU   ");
}

void ShowAllQuotationsSeen() {
  DrawMessageFrame(8, 18, 13, 63);
  PrintAt(9, 27, "That's all the quotations.");
  PrintAt(11, 30, "Any Key to continue.");
  WaitKey();
}

void RunRevision() {
  LoadQuotations("VLQUOTES.QQZ");
  for (;;) {
    ++Attempted;
    if (Attempted > QuotationCount || !AnyRecordLeft()) {
      ShowAllQuotationsSeen();
      return;
    }
    int record = DrawRecordNumber();
    if (IsUsed(record)) {
      --Attempted;
      continue;
    }
    QuotationRecord& quotation = Quotations[record];
    int lines = WrapQuotation(quotation);
    ShowRevisionScreen(quotation, lines);
    MarkUsed(quotation);
    WaitKey();
    if (KeyPressed[0] == kEsc) return;
  }
}

}  // namespace

void QuotationQuiz() {
  auto& c = Con();
  for (;;) {
    c.set_page(0);
    SoundOn = 1;
    Attempted = Correct = Percent = 0;
    c.set_text_mode();
    c.color(Colour(Settings.TextColour), 0);
    c.cls();
    MenuItems = {"QUOTATION QUIZ MENU", "QUIZ", "INSTRUCTIONS", "REVISION", "RETURN TO GAMES MENU",
                 "RETURN TO MAIN MENU"};
    MenuCount = 5;
    ShowMenu();
    switch (MenuChoice) {
      case 1:
        RunQuiz();
        break;
      case 2:
        ViewNotes("QUOTQUIZ.INS", "QUOTATION QUIZ INSTRUCTIONS");
        break;
      case 3:
        RunRevision();
        break;
      case 4:
        return;
      case 5:
        ReturnToMainMenu = 1;
        return;
      default:
        break;
    }
  }
}
