// The clue award at the end of a quotation quiz run: a good enough run moves
// the clue count in the clue file on by one, then shows every clue won so far.
#include "vlmgames/quiz_rules.h"
#include "vlmr/shared.h"

namespace {

std::array<std::string, kClues + 1> Clues;  // 1..5
int CluesSeen = 0;
bool AllSeen = false;

void Wrapped(const std::string& text, int width) {
  std::string copy = text;
  ShowWrapped(copy, 16, width);
}

void Spacer(int width) { Wrapped("    ", width); }

// The new count reaches the disk before any clue shows. The rewrite goes to a
// new file renamed over the old one, so a failed write keeps the old clues.
void FetchClues() {
  DrawMessageFrame(8, 18, 13, 63);
  PrintAt(9, 27, "Getting the clue file.");
  PrintAt(11, 27, "Just a moment...");
  OpenDataFile(kClueFile);
  ClueProgress progress = ClueProgressAfter(ReadCount(0, kClues));
  CluesSeen = progress.seen;
  AllSeen = progress.all_seen;
  for (int i = 1; i <= kClues; ++i) {
    Clues[i] = ReadText();
    // The file is written back in quoted fields, which cannot hold a quote.
    if (!con::Storable(Clues[i]))
      RefuseData(con::kInputPastEnd, "clue " + std::to_string(i) + " holds a double quote");
  }
  CloseAll();
  CreateDataFile(kClueFile);
  WriteRecord({static_cast<double>(CluesSeen)});
  for (int i = 1; i <= kClues; ++i) WriteRecord({Clues[i]});
  CloseAll();
  for (int i = 1; i <= CluesSeen; ++i) Clues[i] = ShownClue(Clues[i]);
}

void ShowAllCluesAgain() {
  PrintAt(5, 16, "You have already seen all the clues.");
  Con().locate(6, 16);
  Con().print_line("Here they are again:");
  Con().locate(9, 16);
  for (int i = 1; i <= kClues; ++i) {
    Wrapped(Clues[i], 60);
    Spacer(50);
  }
}

void ShowFirstClue() {
  Con().locate(5, 16);
  Con().print_line("Here is your first clue:");
  Spacer(60);
  Wrapped(Clues[1], 50);
}

void ShowCluesSoFar() {
  Con().locate(5, 16);
  Con().print_line("Clues so far:");
  Spacer(50);
  for (int i = 1; i < CluesSeen; ++i) {
    Wrapped(Clues[i], 60);
    Spacer(50);
  }
  Con().print("Your new clue:");
  Spacer(60);  // from column 16 of the same row, so the heading stays
  Wrapped(Clues[CluesSeen], 60);
}

void ShowClues() {
  auto& c = Con();
  c.set_page(0);
  c.color(std::nullopt, Colour(Settings.TextBackground));
  c.cls();
  UseReversedTextColours();
  PrintAt(3, 35, "<< CLUES >>");
  PrintAt(24, 29, "<< ANY KEY TO CONTINUE >>");
  UseTextColours();
  c.locate(5, 16);
  if (AllSeen) {
    ShowAllCluesAgain();
  } else if (CluesSeen == 1) {
    ShowFirstClue();
  } else {
    ShowCluesSoFar();
  }
  PrintAt(22, 16, "Write the clues down carefully.");
  WaitKey();
}

}  // namespace

void ClueAward(int attempted, int percent) {
  if (!QualifiesForClue(attempted, percent)) {
    Con().print("Sorry. No clue this time.");
    WaitKey();
    return;
  }
  Con().print("Congratulations! You qualify for a clue.");
  WaitKey();
  FetchClues();
  ShowClues();
}
