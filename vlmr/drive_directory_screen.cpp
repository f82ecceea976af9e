// The set-up screen of the data drive and directory: the prefix of every
// data file name.
#include "vlmr/shared.h"

namespace {

// Waits for y, Y, n or N, ignoring every other key; true for yes.
bool ReadYesNo() {
  for (;;) {
    std::string key = Con().inkey();
    if (key == "y" || key == "Y") return true;
    if (key == "n" || key == "N") return false;
  }
}

void DrawDriveDirectoryText() {
  UseTextColours();
  Con().cls();
  PrintAt(1, 28, "CHANGE DRIVE/DIRECTORY");
  PrintAt(3, 1,
          "This screen allows you to change the drive and directory from which the         "
          "programmes will retrieve data.");
  PrintAt(6, 1,
          "This allows you to copy all the programmes and data onto a hard disk, for       "
          "example, or onto a High Density Disk.");
  PrintAt(9, 1, "Examples of valid settings are:");
  UseReversedTextColours();
  PrintAt(10, 30, "C:\\Vlmre");
  PrintAt(11, 30, "A:");
  UseTextColours();
  PrintAt(12, 1, "The current setting is shown below.");
  UseReversedTextColours();
  PrintAt(14, 20, Settings.DataPath);
  UseTextColours();
  PrintAt(16, 1, "Do you wish to change this setting?  (Y/N)");
}

// Asks for the new setting until the student confirms it.
std::string ReadNewSetting() {
  auto& c = Con();
  for (;;) {
    UseTextColours();
    PrintAt(16, 1, "Type the new setting carefully and press <Enter>");
    UseReversedTextColours();
    PrintAt(20, 20, std::string(20, ' '));
    c.locate(20, 20);
    // A double quote could not be saved in the quoted field: it is refused as typed.
    std::string typed = c.line_input("\"");
    PrintAt(22, 20, "New Drive and Directory:  " + typed + std::string(15, ' '));
    UseTextColours();
    PrintAt(24, 20, "Is this correct?  (Y/N)");
    if (ReadYesNo()) return typed;
    UseTextColours();
    PrintAt(22, 20, std::string(40, ' '));
    PrintAt(24, 20, std::string(20, ' '));
  }
}

}  // namespace

void DriveDirectoryScreen() {
  DrawDriveDirectoryText();
  if (!ReadYesNo()) {
    Con().cls();
    return;
  }
  std::string typed = ReadNewSetting();
  Con().cls();
  PrintAt(10, 10, "Writing changes to disk...");
  // The path in memory changes only once it is saved.
  SettingsRecord changed = Settings;
  changed.DataPath = WithFinalBackslash(typed);
  SaveSettings(changed);
  Settings.DataPath = changed.DataPath;
}
