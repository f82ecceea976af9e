// Missing words: passages with gaps, answered by the first letter of each
// missing word. A set is up to six screens read into the notes tables; the
// gap marker blinks by counting key polls while the student thinks.
#include <algorithm>
#include <array>

#include "vlmgames/quiz_rules.h"
#include "vlmr/shared.h"

namespace {

constexpr int kMostScreens = 6;
constexpr int kMostLines = 20;
constexpr int kMostGaps = 20;
constexpr int kTextColumns = 80;
using con::keys::kEsc, con::keys::kSoundKey;
const std::string GapMarker = "_?__?__?_";
// As wide as GapMarker, so printing it wipes the marker and nothing beside it.
const std::string kMarkerBlanks(9, ' ');

struct PassageSet {
  const char* caption;
  const char* file;
};
constexpr PassageSet kSets[] = {{"VELLAMORE...", "VLMRE.MWD"},
                                {"THE THORSK HOUSE", "MOSSHALL.MWD"},
                                {"MAD DOG", "MADDOG.MWD"},
                                {"OTHER PEOPLE'S SHOES", "SHOES.MWD"},
                                {"REAL COURAGE", "COURAGE.MWD"}};

struct Gap {
  std::string answer;
  int row = 0;
  int column = 0;
};
// Screens count from 1 here but from 0 in GapCount, PageLineCount and NotesText, hence the s - 1
// beside a plain s below.
Gap Gaps[kMostScreens + 1][kMostGaps + 1];  // screens 1..6 by gaps 1..20
std::array<int, kMostScreens> GapCount{};   // of screens 1..6 in elements 0..5

int ScreenCount = 0;
int ScreenNumber = 0;
int TitleColumn = 1;
int TotalQuestions = 0;
int QuestionsCorrect = 0;
int PercentCorrect = 0;
// 1 only between the first and second wrong answer to one gap; it tells AskGap which of the two a
// wrong key is.
int RetryPending = 0;
double BlinkCount = 0;  // runs on from gap to gap; reset only at its limit

enum class Outcome { kGoOn, kQuit };

// Used as a timed wait, whatever SoundOn says.
void SilentPause(double ticks) { Con().sound(con::kSilentHz, ticks); }

// ---- loading ------------------------------------------------------------

// A gap's answer and its marker's row and column, which must be on the
// screen: a place off it is refused as the file is read (failure 9, naming
// the file), not left to fail as a display fault when the gap is asked.
Gap ReadGap(int screen, int number) {
  Gap gap;
  gap.answer = ReadText();
  gap.row = ReadWhole();
  gap.column = ReadWhole();
  if (gap.row < 1 || gap.row > con::kTextRows || gap.column < 1 || gap.column > kTextColumns)
    RefuseData(con::kSubscriptOutOfRange, "screen " + std::to_string(screen) + ", gap " +
                                              std::to_string(number) + ": the marker at row " +
                                              std::to_string(gap.row) + ", column " +
                                              std::to_string(gap.column) + " is off the screen");
  return gap;
}

// Counts beyond the tables are refused (failure 9) rather than written past them.
void LoadPassages(const std::string& fileName) {
  OpenDataFile(DataFile(fileName));
  ScreenCount = ReadCount(0, kMostScreens);
  for (int s = 1; s <= ScreenCount; ++s) {
    PageLineCount[s - 1] = ReadCount(0, kMostLines);
    GapCount[s - 1] = ReadCount(0, kMostGaps);
    for (int l = 1; l <= PageLineCount[s - 1]; ++l) NotesText[s - 1][l] = ReadText();
    for (int g = 1; g <= GapCount[s - 1]; ++g) Gaps[s][g] = ReadGap(s, g);
  }
  CloseAll();
}

// ---- the passage screen -------------------------------------------------

void PrintSoundState() {
  Con().color(12, 0);
  PrintAt(3, 73, SoundOn == 1 ? "ON " : "OFF");
}

// Built on page 0 while the loading screen stays in view on page 1.
void ShowScreen(const std::string& caption) {
  auto& c = Con();
  // Moves on to the next screen itself, so it must run once per screen and before AskScreenGaps,
  // which reads the same number.
  ++ScreenNumber;
  c.set_pages(0, 1);
  c.cls();
  c.load_page(0, DataFile(ScreenFile));
  UseReversedTextColours();
  PrintAt(5, TitleColumn, " " + caption + " ");
  c.color(12, 0);
  PrintAt(2, 70, con::NumberForm(ScreenNumber));
  PrintAt(2, 76, con::NumberForm(ScreenCount));
  c.color(2, 0);
  PrintAt(3, 65, "Sound ");
  PrintSoundState();
  c.locate(kPageTextRow, kPageTextColumn);
  int s = ScreenNumber;
  for (int l = 1; l <= PageLineCount[s - 1]; ++l) {
    std::string line = NotesText[s - 1][l];
    ShowWrapped(line, kPageTextColumn, kPageTextWidth);
  }
  c.color(std::nullopt, 0);
  PrintAt(24, 2, std::string(77, ' '));
  c.locate(kPageTextRow, kPageTextColumn);
  // Brings the finished page into view; until here the drawing went on out of sight.
  c.set_page(0);
}

// ---- asking a gap -------------------------------------------------------

void RedrawMarker(const Gap& gap) {
  UseTextColours();
  PrintAt(gap.row, gap.column, kMarkerBlanks);
  // The short gap between blanks and marker is what the eye sees as a blink.
  SpeedPause(70);
  PrintAt(gap.row, gap.column, GapMarker);
}

// Polls the keyboard while the marker blinks: it shows for Speed x 30 polls,
// then is redrawn. The sound key toggles and restarts the blink.
std::string AwaitKey(const Gap& gap) {
  RedrawMarker(gap);
  for (;;) {
    std::string key = Con().inkey();
    BlinkCount += 1;
    // With Speed at 10 the redraw comes on the 300th poll, counting polls left over from the gap
    // before.
    if (BlinkCount == Settings.Speed * 30) {
      BlinkCount = 0;
      RedrawMarker(gap);
      continue;
    }
    if (key.empty()) continue;
    if (key[0] == kSoundKey) {
      SoundOn = SoundOn == 1 ? 0 : 1;
      PrintSoundState();
      RedrawMarker(gap);
      continue;
    }
    return key;
  }
}

void PrintMessage(int column, const std::string& text) {
  UseReversedTextColours();
  PrintAt(23, column, text);
}

void PrintAnswerInGap(const Gap& gap) {
  UseTextColours();
  // The whole marker goes first, since a short answer would leave parts of it standing on both
  // sides.
  PrintAt(gap.row, gap.column, kMarkerBlanks);
  UseReversedTextColours();
  Con().locate(gap.row, AnswerColumn(gap.column, gap.answer));
  Con().print_line(gap.answer);
}

void RightAnswer(const Gap& gap) {
  auto& c = Con();
  if (SoundOn == 1) {
    c.sound(64, 3);
    c.sound(64, 3);
    c.sound(99, 3);
    c.sound(128, 9);
  }
  // AskGap has already counted the question, so only the correct total rises here. A right second
  // try earns the same as a right first one.
  ++QuestionsCorrect;
  RetryPending = 0;
  // Blanks columns 21 to 56, because an earlier OOPS message (columns 23 to 55) may still stand
  // there and the praise is shorter.
  PrintMessage(21, std::string(36, ' '));
  PrintMessage(25, PraiseForGap(static_cast<int>(c.rnd() * 4)));
  PrintAnswerInGap(gap);
  SpeedPause(300);
}

void FirstWrongAnswer() {
  if (SoundOn == 1) Con().sound(64, 20);
  PrintMessage(23, "     SORRY --- THAT'S NOT RIGHT    ");
  RetryPending = 1;
  SilentPause(Settings.Speed * 3);
  // Takes back the count AskGap made for this try. Wrong then right runs 1, 0, 1, so the gap
  // counts once; leaving with Esc before the second try leaves it uncounted.
  --TotalQuestions;  // only the try that decides the gap counts
}

// Spells the answer into the gap twice, a tone before each letter.
void SecondWrongAnswer(const Gap& gap) {
  auto& c = Con();
  // Cleared so that the next gap starts with a first try again.
  RetryPending = 0;
  if (SoundOn == 1) {
    c.sound(200, 2);
    c.sound(75, 6);
  }
  PrintMessage(23, "     OOPS! STILL NOT CORRECT!    ");
  UseReversedTextColours();
  for (int time = 1; time <= 2; ++time) {
    SilentPause(Settings.Speed * 2);
    // Wiped at the start of both rounds, so the second spelling builds up from an empty gap
    // instead of printing over the first.
    PrintAt(gap.row, gap.column, kMarkerBlanks);
    c.locate(gap.row, AnswerColumn(gap.column, gap.answer));
    for (char letter : gap.answer) {
      c.sound(200, 0.25);
      // The cursor was placed once before the loop; each letter lands after the one before it.
      c.print(std::string(1, letter));
      SilentPause(Settings.Speed);
    }
  }
  SilentPause(Settings.Speed * 3);
}

Outcome AskGap(const Gap& gap) {
  // Drops keys pressed during the messages and pauses of the gap before, which would otherwise be
  // taken as answers to this one.
  Con().discard_keys();
  UseReversedTextColours();
  PrintAt(25, 23, "GIVE FIRST LETTER OF MISSING WORD");
  for (;;) {
    std::string key = AwaitKey(gap);
    // Compares the whole key, so a key of two characters is not taken for Esc.
    if (key == std::string(1, kEsc)) return Outcome::kQuit;
    // Counted before the verdict; FirstWrongAnswer undoes it when a second try follows.
    ++TotalQuestions;
    if (AnswersGap(key, gap.answer)) {
      RightAnswer(gap);
      return Outcome::kGoOn;
    }
    if (RetryPending == 1) {
      SecondWrongAnswer(gap);
      return Outcome::kGoOn;
    }
    FirstWrongAnswer();
    // Blanks columns 22 to 59, covering the SORRY message in 23 to 57, before the shorter TRY
    // AGAIN is printed.
    PrintMessage(22, std::string(38, ' '));
    PrintMessage(35, "TRY AGAIN");
  }
}

std::string WaitAnyKey() {
  std::string key;
  while ((key = Con().inkey()).empty()) {
  }
  return key;
}

Outcome AskScreenGaps() {
  int s = ScreenNumber;
  // A screen without gaps goes straight to the key prompt, so it can still be read.
  for (int g = 1; g <= GapCount[s - 1]; ++g)
    if (AskGap(Gaps[s][g]) == Outcome::kQuit) return Outcome::kQuit;
  UseReversedTextColours();
  PrintAt(25, 23, "      ANY KEY TO CONTINUE        ");
  WaitAnyKey();
  return Outcome::kGoOn;
}

// ---- the score screen ---------------------------------------------------

void ShowScoreScreen() {
  auto& c = Con();
  c.set_page(0);
  c.color(Colour(Settings.TextColour), 0);
  c.cls();
  PercentCorrect = WholePercent(QuestionsCorrect, TotalQuestions);
  int background = Colour(Settings.TextBackground);
  // Foreground and background are the same, so the characters DrawFrame prints do not stand out
  // and the box looks plain.
  c.color(background, background);
  DrawFrame(5, 15, 15, 66);
  UseTextColours();
  PrintAt(7, 28, "Total Questions: " + con::NumberForm(TotalQuestions));
  PrintAt(9, 28, "Questions Correct: " + con::NumberForm(QuestionsCorrect));
  PrintAt(11, 28, "Percentage Correct: " + con::NumberForm(PercentCorrect) + "%");
  UseReversedTextColours();
  PrintAt(15, 31, " ANY KEY FOR MENU ");
  PrintAt(1, BannerColumn(Settings.BannerText), " " + Settings.BannerText + " ");
  PrintAt(5, 30, " MISSING WORDS SCORE ");
  WaitAnyKey();
}

void RunPassageSet(const PassageSet& set) {
  ShowLoadingMessage();
  // The totals and the retry flag outlive a run, and a run left with Esc may leave the flag at 1,
  // so they are cleared for each set.
  ScreenNumber = TotalQuestions = QuestionsCorrect = PercentCorrect = 0;
  RetryPending = 0;
  std::string caption = set.caption;
  // A caption of 12 letters gives column 34; ShowScreen prints a blank first, so the letters start
  // at 35.
  TitleColumn = (80 - static_cast<int>(caption.size())) / 2;
  LoadPassages(set.file);
  for (int s = 1; s <= ScreenCount; ++s) {
    ShowScreen(caption);
    // Esc skips the remaining screens but not the score, which then covers the gaps decided so
    // far.
    if (AskScreenGaps() == Outcome::kQuit) break;
  }
  ShowScoreScreen();
}

}  // namespace

void MissingWords() {
  auto& c = Con();
  c.play("MF");
  for (;;) {
    c.set_page(0);
    // Sound comes back on at each return to this menu, even if it was switched off during a set.
    SoundOn = 1;
    MenuItems = {"MISSING WORDS MENU"};
    // Item n stands for kSets[n - 1]. Adding a set means moving the fixed items 6 to 8, MenuCount
    // and the tests on MenuChoice together.
    for (int n = 1; n <= 5; ++n) MenuItems[n] = kSets[n - 1].caption;
    MenuItems[6] = "INSTRUCTIONS";
    MenuItems[7] = "RETURN TO GAMES MENU";
    MenuItems[8] = "RETURN TO MAIN MENU";
    MenuCount = 8;
    ShowMenu();
    if (MenuChoice >= 1 && MenuChoice <= 5) {
      RunPassageSet(kSets[MenuChoice - 1]);
    } else if (MenuChoice == 6) {
      ViewNotes("MWords.INS", "MISSING WORDS INSTRUCTIONS");
    } else if (MenuChoice == 7) {
      return;
    } else if (MenuChoice == 8) {
      // GamesMenu looks at this flag after the game returns, clears it and returns in turn;
      // without it the games menu would show again.
      ReturnToMainMenu = 1;
      return;
    }
  }
}
