// The notes menus: the root and its three sub-menus, whose leaves open one
// notes file each in the viewer.
#include "vlmr/shared.h"

namespace {

// Where a sub-menu sends the student when it ends.
enum class Next { kNotesMenu, kMainMenu };

// One notes file and the heading shown with it. The rows of each table follow the order of the
// menu items, so an item moved in one must be moved in the other.
struct Leaf {
  const char* file;
  const char* title;
};

void ShowNotes(const Leaf& leaf) {
  ViewNotes(leaf.file, leaf.title);
  Con().cls();
}

// Shown once per call: after a summary has been read, the student goes back to the notes menu, not
// to this one.
Next PlotSummariesMenu() {
  static const Leaf kLeaves[] = {{"OVERALL.PLT", "OVERALL SUMMARY"},
                                 {"CH1-6.PLT", "SUMMARY OF CHAPTERS 1 - 6"},
                                 {"CH7-11.PLT", "SUMMARY OF CHAPTERS 7 - 11"},
                                 {"CH12-16.PLT", "SUMMARY OF CHAPTERS 12 - 16"},
                                 {"CH17-22.PLT", "SUMMARY OF CHAPTERS 17 - 22"},
                                 {"CH23-31.PLT", "SUMMARY OF CHAPTERS 23 - 31"},
                                 {"KEY.PLT", "KEY INCIDENTS"}};
  Con().set_page(0);
  MenuItems = {"PLOT SUMMARIES MENU", "OVERALL",         "CHAPTERS 1 - 6",
               "CHAPTERS 7 - 11",     "CHAPTERS 12 -16", "CHAPTERS 17 - 22",
               "CHAPTERS 23 - 31",    "KEY INCIDENTS",   "RETURN TO NOTES MENU",
               "RETURN TO MAIN MENU"};
  MenuCount = 9;
  ShowMenu();
  if (MenuChoice == 9) return Next::kMainMenu;
  // Items 1 to 7 are the summaries, so choice 3 opens row 2, CH7-11.PLT. Choice 8 has no row; it
  // skips this and returns to the notes menu.
  if (MenuChoice <= 7) ShowNotes(kLeaves[MenuChoice - 1]);
  return Next::kNotesMenu;
}

// After a study has been read this menu shows itself again.
Next CharacterStudiesMenu() {
  static const Leaf kLeaves[] = {{"TAMSY.CHR", "TAMSY"}, {"CORWYND.CHR", "CORWYND"},
                                 {"TOV.CHR", "TOV"},     {"OLWENA.CHR", "MISS OLWENA"},
                                 {"WIMM.CHR", "WIMM"},   {"OTHERS.CHR", "OTHER CHARACTERS"}};
  for (;;) {
    Con().set_page(0);
    // The menu texts are shared by all menus, so they are set again on each pass rather than once
    // before the loop.
    MenuItems = {"CHARACTER STUDIES MENU",
                 "TAMSY",
                 "CORWYND",
                 "TOV",
                 "MISS OLWENA",
                 "WIMM",
                 "OTHERS",
                 "RETURN TO NOTES MENU",
                 "RETURN TO MAIN MENU"};
    MenuCount = 8;
    ShowMenu();
    // Both return items must be dealt with before the table is indexed: it has six rows, and
    // choices 7 and 8 would read past its end.
    if (MenuChoice == 7) return Next::kNotesMenu;
    if (MenuChoice == 8) return Next::kMainMenu;
    ShowNotes(kLeaves[MenuChoice - 1]);
  }
}

// Reached only from the notes menu, with page 0 already active and visible.
Next ExamQuestionsMenu() {
  static const Leaf kLeaves[] = {{"ESSAYS.NTS", "HOW TO WRITE ESSAYS"},
                                 {"EXTOPICS.NTS", "ESSAY TOPICS"},
                                 {"EXAMTIPS.NTS", "EXAM TIPS"}};
  MenuItems = {"EXAM QUESTIONS MENU", "HOW TO WRITE ESSAYS",  "ESSAY TOPICS",
               "EXAM TIPS",           "RETURN TO NOTES MENU", "RETURN TO MAIN MENU"};
  MenuCount = 5;
  ShowMenu();
  if (MenuChoice == 5) return Next::kMainMenu;
  // The three leaves are choices 1 to 3. Choice 4 opens nothing and, like a finished leaf, leads
  // back to the notes menu.
  if (MenuChoice <= 3) ShowNotes(kLeaves[MenuChoice - 1]);
  return Next::kNotesMenu;
}

}  // namespace

// Runs until item 8 is chosen or a sub-menu asks for the main menu. Returning is what takes the
// student there, since MainMenu's own loop then draws its menu again.
void NotesMenu() {
  static const Leaf kLeaves[] = {{"THEMES.NTS", "THEMES"},
                                 {"SETTING.NTS", "SETTING AND BACKGROUND"},
                                 {"LANGUAGE.NTS", "LANGUAGE"},
                                 {"QUENTA.NTS", "QUENTA"}};
  for (;;) {
    Con().set_page(0);
    // A sub-menu leaves its own items and count in the shared variables, so this menu has to
    // restore its own before every showing.
    MenuItems = {"NOTES MENU",     "PLOT SUMMARIES", "CHARACTER STUDIES",
                 "EXAM QUESTIONS", "THEMES",         "SETTING/BACKGROUND",
                 "LANGUAGE",       "QUENTA",         "RETURN TO MAIN MENU"};
    MenuCount = 8;
    ShowMenu();
    // Reading a leaf does not touch this value, so the loop shows the notes menu again afterwards.
    Next next = Next::kNotesMenu;
    switch (MenuChoice) {
      case 1:
        next = PlotSummariesMenu();
        break;
      case 2:
        next = CharacterStudiesMenu();
        break;
      case 3:
        next = ExamQuestionsMenu();
        break;
      case 8:
        next = Next::kMainMenu;
        break;
      default:
        // Only choices 4 to 7 get here, because 1 to 3 and 8 have their own cases. Subtracting 4
        // maps them to rows 0 to 3: choice 5 opens SETTING.NTS. A new sub-menu placed before them
        // would change that offset.
        ShowNotes(kLeaves[MenuChoice - 4]);
        break;
    }
    if (next == Next::kMainMenu) return;
  }
}
