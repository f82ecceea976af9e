// The program's entry: start-up (settings, seed, title picture, credit), the
// main menu loop, and the one place where failures are caught.
#include "console/files.h"
#include "vlmr/shared.h"

namespace {

constexpr const char* kTitlePicture = "mosshall.pic";
constexpr double kTitle_s = 5;
constexpr double kCredit_s = 3;

// Every table and flag as it stands before the configuration is read.
void CreateSharedState() {
  Settings = SettingsRecord{};
  MenuItems = {};
  MenuCount = MenuChoice = 0;
  WrappedLines = {};
  for (auto& page : NotesText)
    for (auto& line : page) line.clear();
  PageLineCount = {};
  ReturnToMainMenu = 0;
}

void ShowTitlePicture() {
  auto& c = Con();
  c.set_graphics_mode();
  c.load_picture(kTitlePicture);
  c.sleep(kTitle_s);  // a key ends it early and stays to be read
}

void ShowCredit() {
  auto& c = Con();
  c.set_text_mode();
  UseTextColours();
  DrawFrame(10, 20, 15, 61);
  c.locate(12, 32);
  c.print("VELLAMORE by QUENTA");
  c.locate(13, 34);
  c.print("A Study Guide");
  c.sleep(kCredit_s);
}

void StartUp() {
  CreateSharedState();
  // Temporary files that saves cut short (a killed program) left behind.
  con::RemoveSaveLeftovers(kConfigFile);
  con::RemoveSaveLeftovers(kClueFile);
  LoadSettingsAtStart();  // ends DataPath in a backslash
  con::RemoveSaveLeftovers(DataFile(ScreenFile));
  Con().randomize_from_timer();
  ShowTitlePicture();
  Con().play("MF");  // foreground music from now on
  ShowCredit();
}

}  // namespace

void MainMenu() {
  auto& c = Con();
  for (;;) {
    c.set_page(0);
    c.cls();
    MenuItems = {"MAIN MENU", "INTRODUCTION", "QUIZZES AND GAMES", "NOTES", "MAPS", "COMPETITION",
                 "SETUP",     "QUIT"};
    MenuCount = 7;
    ShowMenu();
    switch (MenuChoice) {
      case 1:
        ViewNotes("Intro.NTS", "Vellamore - Introduction");
        c.cls();
        break;
      case 2:
        GamesMenu();
        break;
      case 3:
        NotesMenu();
        break;
      case 4:
        MapsMenu();
        break;
      case 5:
        ViewNotes("Compet.NTS", "VELLAMORE - COMPETITION");
        c.cls();
        break;
      case 6:
        SetupMenu();
        break;
      default:
        c.cls();
        return;
    }
  }
}

// Start-up runs once; a failure anywhere, start-up included, is shown by the
// handler and the program carries on at the top of the main menu. ProgramEnd
// is not a failure and passes through.
int RunGuide(con::Console& console) {
  BindConsole(console);
  bool started = false;
  for (;;) {
    try {
      if (!started) {
        started = true;
        StartUp();
      }
      MainMenu();
      return 0;
    } catch (const con::Failure& failure) {
      HandleFailure(failure);
    }
  }
}
