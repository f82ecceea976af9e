// The quizzes and games menu, the return protocol every game follows, and
// the notice the games show while they read their data.
#include "vlmr/shared.h"

namespace {
void (*const kGames[])() = {QuotationQuiz, MissingWords, DangerGame,
                            BoardGame,     PlotSwapGame, PrintedQuiz};
}

void GamesMenu() {
  for (;;) {
    MenuItems = {
        "QUIZZES AND GAMES MENU", "QUOTATION QUIZ", "MISSING WORDS", "DANGER",
        "TAMSY'S JOURNEY",        "PLOT SWAP",      "PRINT QUIZ",    "RETURN TO MAIN MENU"};
    MenuCount = 7;
    ShowMenu();
    if (MenuChoice == 7) return;
    kGames[MenuChoice - 1]();
    if (ReturnToMainMenu != 0) {
      ReturnToMainMenu = 0;
      return;
    }
  }
}

void ShowReadingTheBook(const std::string& things) {
  Con().cls();
  UseTextColours();
  DrawFrame(5, 15, 10, 65);
  PrintAt(7, 17, "Just a moment while I read the book again");
  PrintAt(8, 17, "to find a few good " + things + "....");
}
