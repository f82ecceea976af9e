// Screens whose data and code have not arrived yet: each fails as a missing
// data file would, so the menus that lead to them stay usable. Remove an entry
// when its screen lands.
#include "vlmr/shared.h"

namespace {
[[noreturn]] void NotThereYet(const char* file) {
  throw con::Failure(con::kFileNotFound, std::string(file) + " is not in this package yet");
}
}  // namespace

void QuotationQuiz() { NotThereYet("VLQUOTES.QQZ"); }
void ClueAward(int, int) { NotThereYet("clues"); }
void MissingWords() { NotThereYet("VLMRE.MWD"); }
void DangerGame() { NotThereYet("DANGER.DTA"); }
void BoardGame() { NotThereYet("BORDATA.DTA"); }
void PlotSwapGame() { NotThereYet("BEGSWAP.DTA"); }
void PrintedQuiz() { NotThereYet("VLMRQUIZ.DTA"); }
void MapsMenu() { NotThereYet("STREET.PIC"); }
