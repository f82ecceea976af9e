// The SETUP MENU and its four screens. Each confirmed change rewrites
// CONFIG.VLM whole.
#include "vlmr/shared.h"

void SetupMenu() {
  for (;;) {
    MenuItems = {"SETUP MENU",         "CHANGE TEXT COLOUR",
                 "CHANGE MENU COLOUR", "CHANGE DRIVE/DIRECTORY",
                 "CHANGE SPEED",       "RETURN TO MAIN MENU"};
    MenuCount = 5;
    ShowMenu();
    switch (MenuChoice) {
      case 1:
        TextColourScreen();
        break;
      case 2:
        MenuColourScreen();
        break;
      case 3:
        DriveDirectoryScreen();
        break;
      case 4:
        SpeedScreen();
        break;
      default:
        return;
    }
  }
}
