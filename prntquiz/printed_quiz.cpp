// The printed quiz: a menu, then printing passes that draw twenty different
// items from the question file and print the questions and, after a second
// confirmation, the answers in the same order.
#include "prntquiz/printed_quiz.h"

#include "vlmr/shared.h"

namespace {

using con::keys::kEsc;
const std::string kQuestionTitle = "                  VELLAMORE - SHORT ANSWER QUIZ";
const std::string kAnswerTitle = "         VELLAMORE - SHORT ANSWER QUIZ ANSWERS";
const std::string kLineEnd = "\r\n";

// Cuts a text into WrappedLines(1), (2), ... at 60 columns and returns the
// number of lines; more than 20 is failure 9.
int WrapSheetText(const std::string& item) {
  return WrapText(item, kSheetTextWidth, "a quiz text too long for 20 lines");
}

std::string ItemNumber(int p) {
  std::string digits = std::to_string(p);
  return std::string(6 - digits.size(), ' ') + digits + ". ";
}

void ShowSettingUp() {
  auto& c = Con();
  c.set_text_mode();
  c.cls();
  UseTextColours();
  DrawFrame(8, 10, 18, 69);
  PrintAt(10, 12, "Just setting up Quiz....");
}

// Twenty different items in drawing order; the generator is not re-seeded.
// The pool holds each item's number until it is drawn (then 0).
SheetLists DrawSheetItems(const QuizItems& items) {
  std::array<int, kMostQuizItems + 1> ItemPool{};
  for (int i = 1; i <= items.ItemCount; ++i) ItemPool[i] = i;
  SheetLists SheetItems;
  for (int p = 1; p <= kSheetItemCount; ++p) {
    int k;
    do {
      k = static_cast<int>(Con().rnd() * items.ItemCount) + 1;
    } while (ItemPool[k] == 0);
    SheetItems.question[p] = items.QuizQuestions[k];
    SheetItems.answer[p] = items.QuizAnswers[k];
    ItemPool[k] = 0;
  }
  return SheetItems;
}

// Waits for a key; false when it was Esc.
bool ReadyToPrint() {
  UseReversedTextColours();
  PrintAt(16, 12, "Press any key when ready or <Esc> to cancel");
  WaitKey();
  return KeyPressed[0] != kEsc;
}

bool AskForQuestionSheet() {
  UseTextColours();
  PrintAt(12, 12, "Please check that the printer is turned on");
  PrintAt(13, 12, "and has paper.");
  return ReadyToPrint();
}

bool AskForAnswerSheet() {
  PrintAt(12, 12, "Ready to print answers now....            ");
  UseTextColours();
  PrintAt(13, 12, std::string(21, ' '));
  return ReadyToPrint();
}

void PrintSheet(const QuizList& items, const std::string& title, int indent, int trailing_lines) {
  Con().lprint(SheetBytes(items, title, indent, trailing_lines));
  Con().lprint_end_job();
}

// Returns false when the student cancels at a prompt.
bool PrintQuiz() {
  ShowSettingUp();
  SheetLists SheetItems = DrawSheetItems(LoadQuizItems());
  if (!AskForQuestionSheet()) return false;
  PrintSheet(SheetItems.question, kQuestionTitle, 9, 10);
  if (!AskForAnswerSheet()) return false;
  PrintSheet(SheetItems.answer, kAnswerTitle, 11, 8);
  return true;
}

void ShowPrintQuizMenu() {
  Con().set_page(0);
  MenuItems = {"PRINT QUIZ MENU", "PRINT SHORT ANSWER QUIZ", "INSTRUCTIONS", "RETURN TO GAMES MENU",
               "RETURN TO MAIN MENU"};
  MenuCount = 4;
  ShowMenu();
}

}  // namespace

QuizItems LoadQuizItems() {
  OpenDataFile(DataFile("VLMRQUIZ.DTA"));
  QuizItems items;
  int count = 0;
  do {
    if (count == kMostQuizItems)
      throw con::Failure(con::kSubscriptOutOfRange, "more than 125 quiz records");
    ++count;
    items.QuizQuestions[count] = ReadText();
    items.QuizAnswers[count] = ReadText();
    WrapSheetText(items.QuizQuestions[count]);
    WrapSheetText(items.QuizAnswers[count]);
  } while (!AtEnd());
  CloseAll();
  if (count < kSheetItemCount)
    throw con::Failure(con::kSubscriptOutOfRange, "fewer than 20 quiz records");
  items.ItemCount = count;
  return items;
}

std::string SheetBytes(const QuizList& items, const std::string& title, int indent,
                       int trailing_lines) {
  std::string sheet = "\x1bN\n\r\r\r";
  sheet += title + kLineEnd + kLineEnd + kLineEnd;
  for (int p = 1; p <= kSheetItemCount; ++p) {
    int lines = WrapSheetText(items[p]);
    sheet += ItemNumber(p) + WrappedLines[1] + kLineEnd;
    for (int i = 2; i <= lines; ++i) sheet += std::string(indent, ' ') + WrappedLines[i] + kLineEnd;
    sheet += kLineEnd;
  }
  sheet += std::string(27, ' ') + "*** THE END ***" + kLineEnd;
  for (int i = 0; i < trailing_lines; ++i) sheet += kLineEnd;
  return sheet;
}

void PrintedQuiz() {
  auto& c = Con();
  c.set_text_mode();
  c.cls();
  UseTextColours();
  for (;;) {
    c.randomize_from_timer();
    ShowPrintQuizMenu();
    switch (MenuChoice) {
      case 1:
        if (!PrintQuiz()) return;
        break;
      case 2:
        ViewNotes("PrntQuiz.INS", "PRINTED QUIZ INSTRUCTIONS");
        break;
      case 4:
        ReturnToMainMenu = 1;
        return;
      default:
        return;
    }
  }
}
