// The quizzes and games menu and the return protocol every game follows.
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
