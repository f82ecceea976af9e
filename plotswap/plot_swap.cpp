// Plot swap: twelve events drawn from a level file stand in random order in
// boxes A to L; the student swaps two boxes at a time until every box holds
// the event that belongs there in story order.
#include "plotswap/plot_swap.h"

#include <utility>

#include "console/colours.h"
#include "vlmr/shared.h"

namespace {

// Boxes are numbered from 1, so box A is index 1 and box L index 12.
PlotBoxes Arrangement;  // what the boxes hold now
PlotBoxes RightOrder;   // what they hold when the puzzle is solved
int SwapCount = 0;
// 0 means that no puzzle has been solved since the game was entered; BestAfterSolve relies on
// this.
int BestSwaps = 0;
// An empty string means not chosen. The second choice is filled only once the first is, and both
// are cleared together.
std::string FirstChoice;
std::string SecondChoice;
int PlacesRight = 0;

using con::keys::kEsc, con::keys::kEnter;
constexpr int kPromptRow = 23;
constexpr int kStatusRow = 25;
constexpr int kSoundStateColumn = 67;
using con::kBlack, con::kCyan, con::kRed, con::kYellow;

enum class Outcome { kSolved, kAbandoned };

// The boxes stand four across and three down, each 7 rows by 20 columns. Box 6 (F) is in row 2,
// column 2, so its frame starts at screen row 8, column 21 and ends at row 14, column 40.
int BoxRow(int n) { return (n - 1) / 4 + 1; }
int BoxColumn(int n) { return (n - 1) % 4 + 1; }
int FrameTop(int n) { return 7 * BoxRow(n) - 6; }
int FrameLeft(int n) { return 20 * BoxColumn(n) - 19; }
std::string Letter(int n) { return std::string(1, static_cast<char>('A' + n - 1)); }

void DrawBoxFrame(int n) {
  DrawFrame(FrameTop(n), FrameLeft(n), FrameTop(n) + 6, FrameLeft(n) + 19);
}

void PrintBoxLabel(int n) { PrintAt(FrameTop(n) + 1, FrameLeft(n) + 4, " " + Letter(n) + " "); }

// Each line is printed as a whole line, so the cursor ends on the next row.
void PrintBoxText(int n) {
  // The wrapped lines are left in the shared WrappedLines, so they must be printed before the next
  // box's text is cut.
  int lines = CutBoxText(Arrangement[n]);
  for (int i = 1; i <= lines; ++i) {
    Con().locate(FrameTop(n) + 1 + i, FrameLeft(n) + 1);
    Con().print_line(WrappedLines[i]);
  }
}

void PrintPrompt(int col, const std::string& text) {
  UseReversedTextColours();
  PrintAt(kPromptRow, col, text);
}

// Prints only the state, so a sound key needs no redraw of the board. The blank after "ON" wipes
// the last letter of "OFF".
void PrintSoundState() {
  Con().color(kBlack, kCyan);
  PrintAt(kStatusRow, kSoundStateColumn, SoundOn == 1 ? "ON " : "OFF");
}

void PrintStatusLine() {
  Con().color(kBlack, kCyan);
  std::string line = " SWAPS: " + con::NumberForm(SwapCount) + std::string(14, ' ') +
                     "CORRECT: " + con::NumberForm(PlacesRight) + std::string(18, ' ') + "SOUND: ";
  // Padding to the full width wipes what an earlier status line left. The line also covers the
  // sound state's column, so that has to be printed afterwards.
  line.resize(80, ' ');
  PrintAt(kStatusRow, 1, line);
  PrintSoundState();
}

// Compares the texts, not the item numbers. Only DrawBoard calls this, so a swap has to be
// followed by DrawBoard before PlayBoard can see that the puzzle is solved.
void CountPlacesRight() {
  PlacesRight = 0;
  for (int n = 1; n <= kBoxCount; ++n)
    if (Arrangement[n] == RightOrder[n]) ++PlacesRight;
}

// Repaints everything from Arrangement, which is also how highlights and old prompts disappear.
// The count must come before the status line that shows it.
void DrawBoard() {
  auto& c = Con();
  c.color(std::nullopt, kBlack);
  c.cls();
  UseTextColours();
  for (int n = 1; n <= kBoxCount; ++n) DrawBoxFrame(n);
  UseReversedTextColours();
  for (int n = 1; n <= kBoxCount; ++n) PrintBoxLabel(n);
  UseTextColours();
  for (int n = 1; n <= kBoxCount; ++n) PrintBoxText(n);
  PrintPrompt(5, "First Selection (A-L)?");
  CountPlacesRight();
  PrintStatusLine();
}

// Uses the opposite of DrawBoard's colours for each part: frame and text reversed, label plain.
void HighlightBox(int n) {
  UseReversedTextColours();
  DrawBoxFrame(n);
  UseTextColours();
  PrintBoxLabel(n);
  UseReversedTextColours();
  PrintBoxText(n);
}

// A fresh deal from the level, with no box selected.
void SetUpPuzzle(const std::string& fileName) {
  // SwapCount is not reset here; Restart and the abandoned case in PlotSwapGame do that.
  PlotDeal deal = DealPlotItems(LoadPlotItems(fileName), [] { return Con().rnd(); });
  Arrangement = deal.Arrangement;
  RightOrder = deal.RightOrder;
  FirstChoice.clear();
  SecondChoice.clear();
}

void PlaySwapTones() {
  auto& c = Con();
  c.sound(50, 3);
  for (int hz = 50; hz <= 98; hz += 4) c.sound(hz, 0.5);
  c.sound(100, 5);
}

// Needs both choices filled, which PlayBoard checks first. It changes only the data and the count;
// the caller redraws.
void SwapSelectedBoxes() {
  if (SoundOn == 1) PlaySwapTones();
  ++SwapCount;
  // 'A' is character 65, so "C" gives box 3. Both numbers are taken before the choices are
  // cleared.
  int a = FirstChoice[0] - 64;
  int b = SecondChoice[0] - 64;
  FirstChoice.clear();
  SecondChoice.clear();
  std::swap(Arrangement[a], Arrangement[b]);
}

void SelectBox(int n) {
  auto& c = Con();
  // With two boxes chosen, a further letter only beeps, whatever the sound setting; Enter or Esc
  // has to come first.
  if (!FirstChoice.empty() && !SecondChoice.empty()) {
    c.beep();
    return;
  }
  if (FirstChoice.empty()) {
    if (SoundOn == 1) c.sound(50, 3);
    FirstChoice = Letter(n);
    PrintPrompt(5, "Second Selection (A-L)?");
  } else {
    SecondChoice = Letter(n);
    if (SoundOn == 1) {
      c.sound(50, 2);
      c.sound(con::kSilentHz, 3);
      c.sound(100, 3);
    }
    PrintPrompt(5, "Press <Enter> to Swap or <Esc> to cancel.");
  }
  HighlightBox(n);
}

// Keys until the puzzle is solved or abandoned; the board is drawn already.
Outcome PlayBoard() {
  for (;;) {
    // Tested before waiting for a key, so a deal that happens to come out in story order is solved
    // without a swap.
    if (PlacesRight == kBoxCount) return Outcome::kSolved;
    WaitKey();
    // Handled before the other keys, and leaves the selection and the prompt as they are.
    if (IsSoundKey(KeyPressed)) {
      SoundOn = SoundOn == 1 ? 0 : 1;
      PrintSoundState();
      continue;
    }
    char key = con::keys::UpperCase(KeyPressed[0]);
    if (key == kEsc) {
      // Esc has two steps: with a box selected it only cancels the selection, and with none it
      // leaves the puzzle.
      if (FirstChoice.empty() && SecondChoice.empty()) return Outcome::kAbandoned;
      FirstChoice.clear();
      SecondChoice.clear();
      DrawBoard();
    } else if (key == kEnter) {
      if (FirstChoice.empty()) {
        // Enter with too few boxes only changes the prompt; a first choice already made stays
        // selected.
        PrintPrompt(2, "You must select two plot items.");
      } else if (SecondChoice.empty()) {
        PrintPrompt(2, "You must select two plot items (A-L).");
      } else {
        SwapSelectedBoxes();
        DrawBoard();
      }
    } else if (key >= 'A' && key <= 'L') {
      SelectBox(key - 'A' + 1);
    }
  }
}

void ShowCongratulations() {
  auto& c = Con();
  c.color(kYellow, kRed);
  DrawFrame(22, 1, 25, 80);
  PrintAt(23, 30, "Congratulations!");
  PrintAt(25, 25, "Press any key to see your score.");
  WaitKey();
}

void ShowScore() {
  auto& c = Con();
  c.set_page(0);
  c.color(std::nullopt, kBlack);
  c.cls();
  UseTextColours();
  DrawFrame(7, 17, 20, 64);
  UseReversedTextColours();
  PrintAt(7, 35, "<< SCORE >>");
  PrintAt(20, 29, "<< ANY KEY TO CONTINUE >>");
  UseTextColours();
  PrintAt(9, 20, "It took you " + con::NumberForm(SwapCount) + " Swaps.");
  PrintAt(12, 20, "Best Score today is " + con::NumberForm(BestSwaps) + " Swaps.");
  WaitKey();
}

// The best score is updated before the score screen, so that screen already takes this puzzle into
// account. An abandoned puzzle leaves it unchanged.
Outcome PlayPuzzle(const std::string& fileName) {
  SetUpPuzzle(fileName);
  DrawBoard();
  if (PlayBoard() == Outcome::kAbandoned) return Outcome::kAbandoned;
  ShowCongratulations();
  BestSwaps = BestAfterSolve(BestSwaps, SwapCount);
  ShowScore();
  return Outcome::kSolved;
}

void ShowPlotSwapMenu() {
  Con().set_page(0);
  MenuItems = {"PLOTSWAP MENU",      "BEGINNERS' PLOTSWAP", "INTERMEDIATE PLOTSWAP",
               "ADVANCED PLOTSWAP",  "INSTRUCTIONS",        "RETURN TO GAMES MENU",
               "RETURN TO MAIN MENU"};
  // The list has seven strings but six choices, because the first is the title. Choice 5 is
  // therefore the games menu and 6 the main menu.
  MenuCount = 6;
  ShowMenu();
}

// Also switches the sound back on, so turning it off lasts through abandoned puzzles but not past
// a solved one or the instructions.
void Restart() {
  Con().randomize_from_timer();
  SwapCount = 0;
  SoundOn = 1;
}

const char* const kLevelFiles[] = {"BEGSWAP.DTA", "INTSWAP.DTA", "ADVSWAP.DTA"};

}  // namespace

// Bubble sort of the entries from index 1; entry 0 is left alone. Each pass carries the smallest
// remaining value to the front, and a pass without a swap ends the work. From 3, 1, 2 the first
// pass gives 1, 3, 2 and the second 1, 2, 3.
void SortAscending(std::span<int> list) {
  int n = static_cast<int>(list.size()) - 1;
  for (int i = 2; i <= n; ++i) {
    bool swapped = false;
    for (int j = n; j >= i; --j) {
      if (list[j - 1] > list[j]) {
        std::swap(list[j - 1], list[j]);
        swapped = true;
      }
    }
    if (!swapped) return;
  }
}

std::vector<std::string> LoadPlotItems(const std::string& fileName) {
  OpenDataFile(DataFile(fileName));
  int PlotItemCount = ReadCount(kBoxCount, kMostPlotItems);
  // One extra entry keeps the numbering from 1; entry 0 stays empty. The file's order is the story
  // order DealPlotItems relies on.
  std::vector<std::string> items(PlotItemCount + 1);
  for (int i = 1; i <= PlotItemCount; ++i) items[i] = ReadText();
  CloseAll();
  return items;
}

// Draws twelve different items. There must be at least kBoxCount of them, or the search for an
// unused one would not end, and draw must return at least 0 and less than 1, or the index would
// leave the pool.
PlotDeal DealPlotItems(const std::vector<std::string>& items, const std::function<double()>& draw) {
  int count = static_cast<int>(items.size()) - 1;
  std::vector<int> pool(count + 1);
  for (int i = 1; i <= count; ++i) pool[i] = i;
  PlotDeal deal;
  std::array<int, kBoxCount + 1> ChosenNumbers{};
  for (int n = 1; n <= kBoxCount; ++n) {
    int k;
    do {
      // With 20 items a draw of 0.37 gives 8.4, cut to item 8. An item already dealt is marked 0
      // in the pool, and the draw is repeated.
      k = static_cast<int>(draw() * count + 1);
    } while (pool[k] == 0);
    deal.Arrangement[n] = items[k];
    ChosenNumbers[n] = k;
    pool[k] = 0;
  }
  // Sorting the drawn numbers restores story order: if items 9, 2 and 5 were drawn first, they
  // rank 2, 5, 9 among themselves in RightOrder.
  SortAscending(ChosenNumbers);
  for (int n = 1; n <= kBoxCount; ++n) deal.RightOrder[n] = items[ChosenNumbers[n]];
  return deal;
}

int CutBoxText(const std::string& item) {
  std::string text = item;
  return KeepWrapped(WrapLines(text, kBoxTextWidth, kBoxTextLines));
}

int BestAfterSolve(int best, int swaps) {
  // No score yet counts as 100, so a first solve in 14 swaps gives 14; a later one in 20 leaves it
  // at 14.
  if (best == 0) best = 100;
  return swaps < best ? swaps : best;
}

// A solved puzzle and the instructions lead to a restart; an abandoned puzzle
// goes back to the menu as it stands.
void PlotSwapGame() {
  // Set outside the loop, so the best score survives restarts and is lost only when the game is
  // entered anew.
  BestSwaps = 0;
  for (;;) {
    Restart();
    bool restart = false;
    while (!restart) {
      ShowPlotSwapMenu();
      switch (MenuChoice) {
        case 1:
        case 2:
        case 3:
          if (PlayPuzzle(kLevelFiles[MenuChoice - 1]) == Outcome::kSolved) {
            restart = true;
          } else {
            // No restart follows here, so the count is cleared by hand; the sound setting and the
            // random sequence carry on.
            SwapCount = 0;
          }
          break;
        case 4:
          ViewNotes("PlotSwap.INS", "PLOTSWAP INSTRUCTIONS");
          restart = true;
          break;
        case 6:
          // Tells the caller to go on to the main menu; the default case returns without setting
          // it.
          ReturnToMainMenu = 1;
          return;
        default:
          return;
      }
    }
  }
}
