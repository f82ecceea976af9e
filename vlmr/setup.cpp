// The set-up menu and its four screens: notes colours, menu colour, data
// drive/directory and speed. Each confirmed change rewrites CONFIG.VLM whole.
#include "console/glyphs.h"
#include "vlmr/shared.h"

namespace {

constexpr const char* kArrowsText =
    "Use the left and right arrow keys to change the values of the colours. The      bottom of "
    "the screen will show the effect of the changes.";
constexpr const char* kConfirmText =
    "When you are happy with the colour combination, Press <Enter> to write the      changes to "
    "disk, and return to the Menu or <Esc> to exit.";

void PrintCharAt(int row, int col, char ch) { PrintAt(row, col, std::string(1, ch)); }

// The screens driven by WaitKey judge the key's last character as it is.
enum class Key { kRaise, kLower, kEnter, kEsc, kSpace, kOther };

Key ReadSetupKey() {
  WaitKey();
  switch (KeyPressed.back()) {
    case con::scan::kUp:     // Up, and H
    case con::scan::kRight:  // Right, and M
      return Key::kRaise;
    case con::scan::kDown:  // Down, and P
    case con::scan::kLeft:  // Left, and K
      return Key::kLower;
    case con::keys::kEnter:
      return Key::kEnter;
    case con::keys::kEsc:
      return Key::kEsc;
    case con::keys::kSpace:
      return Key::kSpace;
    default:
      return Key::kOther;
  }
}

// Reads keys until one raises, lowers, confirms or leaves; beeps at the rest.
Key ReadStepKey() {
  Key key = ReadSetupKey();
  for (; key == Key::kSpace || key == Key::kOther; key = ReadSetupKey()) Con().beep();
  return key;
}

// The colour number one up for a raising key, one down for a lowering key,
// wrapping between 0 and 15; any other key leaves the colour as it is.
double StepColour(double colour, Key key) {
  if (key != Key::kRaise && key != Key::kLower) return colour;
  int next = Colour(colour) + (key == Key::kRaise ? 1 : -1);
  if (next > 15) next = 0;
  if (next < 0) next = 15;
  return next;
}

// The confirmed change of a screen: the message on a clear page, then CONFIG.VLM.
void WriteChangesToDisk() {
  UseTextColours();
  Con().cls();
  PrintAt(10, 10, "Writing Changes to disk...");
  SaveSettings();
}

// The heading and instructions of a colour screen; space_help is for a
// screen with two colours to switch between.
void DrawColourScreenText(const char* title, const char* purpose,
                          const char* space_help = nullptr) {
  UseTextColours();
  Con().cls();
  PrintAt(1, 31, title);
  PrintAt(3, 1, purpose);
  PrintAt(6, 1, kArrowsText);
  if (space_help) PrintAt(9, 1, space_help);
  PrintAt(12, 1, kConfirmText);
}

// ---- text colour --------------------------------------------------------

struct EntryColours {
  int foreground;
  int background;
  void use() const { Con().color(foreground, background); }
};

void ShowTextColourValues(const EntryColours& entry) {
  entry.use();
  PrintAt(15, 20, "Lettering Colour:  " + con::NumberForm(Settings.TextColour));
  PrintAt(17, 20, "Background Colour: " + con::NumberForm(Settings.TextBackground));
  UseTextColours();
  PrintAt(20, 10, " This is an example of the current colour        ");
  PrintAt(21, 10, " combination. All text in notes and instructions ");
  PrintAt(22, 10, " will be printed in this colour.                 ");
}

void ShowChangingMark(const EntryColours& entry, bool background) {
  entry.use();
  PrintAt(background ? 17 : 15, 11, "Changing");
  PrintAt(background ? 15 : 17, 11, std::string(8, ' '));
}

// Repaints the text area of the page frame picture in the new notes colours
// and saves it; the rest of the picture stays as it was.
void RepaintPageFrame() {
  auto& c = Con();
  c.set_pages(1, 0);
  c.load_page(1, DataFile(ScreenFile));
  DrawPageFrame();
  c.save_page(1, DataFile(ScreenFile));
  UseTextColours();
  c.set_page(0);
}

}  // namespace

void DrawPageFrame() {
  auto& c = Con();
  UseTextColours();
  for (int row = 6; row <= 20; ++row) PrintAt(row, 9, std::string(64, ' '));
  c.color(15, Colour(Settings.TextBackground));
  for (int row : {5, 21}) {
    PrintCharAt(row, 8, con::glyph::kTeeLeft);
    PrintCharAt(row, 73, con::glyph::kTeeRight);
    PrintAt(row, 9, std::string(64, con::glyph::kSingleHorizontal));
  }
  for (int col : {19, 29, 39, 49, 59}) {
    PrintCharAt(5, col, con::glyph::kYen);
    PrintCharAt(21, col, con::glyph::kPhi);
  }
  for (int row = 6; row <= 20; ++row) {
    PrintCharAt(row, 8, con::glyph::kVertical);
    PrintCharAt(row, 73, con::glyph::kVertical);
  }
}

void TextColourScreen() {
  DrawColourScreenText(
      "CHANGE TEXT COLOUR",
      "This screen allows you to change the lettering and background colour of the     notes "
      "and instructions throughout the programmes.",
      "Press <Space> to switch from changing lettering colour to changing the colour   of the "
      "background, and vice versa.");
  const EntryColours entry{Colour(Settings.TextColour), Colour(Settings.TextBackground)};
  bool background = false;
  entry.use();
  PrintAt(15, 11, "Changing");
  for (;;) {
    ShowTextColourValues(entry);
    Key key = ReadSetupKey();
    for (; key == Key::kSpace || key == Key::kOther; key = ReadSetupKey()) {
      if (key == Key::kOther) {
        Con().beep();
        continue;
      }
      background = !background;
      ShowChangingMark(entry, background);
    }
    double& changed = background ? Settings.TextBackground : Settings.TextColour;
    changed = StepColour(changed, key);
    if (key == Key::kEsc) {
      UseTextColours();
      Con().cls();
      return;
    }
    if (key == Key::kEnter) {
      WriteChangesToDisk();
      RepaintPageFrame();
      Con().cls();
      return;
    }
  }
}

// ---- menu colour --------------------------------------------------------

namespace {

void DrawMenuColourSample() {
  auto& c = Con();
  int menu = Colour(Settings.MenuColour);
  c.color(std::nullopt, 0);
  for (int row = 21; row <= 23; ++row) PrintAt(row, 2, std::string(78, ' '));
  c.key_line_off();
  PrintAt(25, 1, std::string(79, ' '));
  PrintAt(25, 80, " ");
  UseTextColours();
  PrintAt(15, 20, "Current Menu Colour:  " + con::NumberForm(Settings.MenuColour));
  c.color(menu, 0, 0);
  PrintAt(20, 1,
          con::glyph::kTopLeft + std::string(78, con::glyph::kHorizontal) + con::glyph::kTopRight);
  PrintAt(24, 1,
          con::glyph::kBottomLeft + std::string(78, con::glyph::kHorizontal) +
              con::glyph::kBottomRight);
  for (int row = 21; row <= 23; ++row) {
    PrintCharAt(row, 1, con::glyph::kVertical);
    PrintCharAt(row, 80, con::glyph::kVertical);
  }
  c.color(0, menu);
  PrintAt(22, 10, " This is an example of the current colour. ");
}

}  // namespace

void MenuColourScreen() {
  DrawColourScreenText(
      "CHANGE MENU COLOUR",
      "This screen allows you to change the colour of the frames in the menus used in   most "
      "of the programmes.");
  const double remembered = Settings.MenuColour;
  for (;;) {
    DrawMenuColourSample();
    Key key = ReadStepKey();
    Settings.MenuColour = StepColour(Settings.MenuColour, key);
    if (key == Key::kEsc) {
      Settings.MenuColour = remembered;
      UseTextColours();
      Con().cls();
      return;
    }
    if (key == Key::kEnter) {
      WriteChangesToDisk();
      Con().cls();
      return;
    }
  }
}

// ---- drive and directory ------------------------------------------------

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

// ---- speed --------------------------------------------------------------

namespace {

void DrawSpeedText() {
  UseTextColours();
  Con().cls();
  struct Line {
    int row;
    const char* text;
  };
  const Line lines[] = {{8, "Different computers today run at different speeds."},
                        {9, "You may want to change the value below,"},
                        {10, "to a more suitable speed for your system."},
                        {12, "This change will be written to disk and will affect"},
                        {13, "all the programmes in this package. Some of the other"},
                        {14, "programmes allow you to change the speed for that"},
                        {15, "selection only."},
                        {18, "Use the arrow keys to raise or lower the speed."},
                        {19, "Press <Enter> to confirm the new speed or <ESC> to"},
                        {20, "return to the Menu without making any change."}};
  for (const Line& line : lines) PrintAt(line.row, 10, line.text);
}

}  // namespace

// The student sees 25 minus the delay factor: 25 is the fastest.
void SpeedScreen() {
  DrawSpeedText();
  double shown = 25 - Settings.Speed;
  for (;;) {
    PrintAt(24, 20, "Current Speed: " + con::NumberForm(shown));
    Key key = ReadStepKey();
    if (key == Key::kRaise && ++shown > 25) shown = 1;
    if (key == Key::kLower && --shown < 1) shown = 25;
    if (key == Key::kEsc) return;
    if (key == Key::kEnter) {
      Settings.Speed = 25 - shown;
      WriteChangesToDisk();
      Con().cls();
      return;
    }
  }
}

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
