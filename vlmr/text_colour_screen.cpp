// The set-up screen of the notes colours: lettering and background, and the
// page frame picture repainted in them once they are written.
#include "vlmr/setup_screens.h"
#include "vlmr/shared.h"

namespace {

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
// and saves it; the rest of the picture stays as it was. The save lands the
// files being written with it.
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
    SetupKey key = ReadSetupKey();
    for (; key == SetupKey::kSpace || key == SetupKey::kOther; key = ReadSetupKey()) {
      if (key == SetupKey::kOther) {
        Con().beep();
        continue;
      }
      background = !background;
      ShowChangingMark(entry, background);
    }
    double& changed = background ? Settings.TextBackground : Settings.TextColour;
    changed = StepColour(changed, key);
    if (key == SetupKey::kEsc) {
      UseTextColours();
      Con().cls();
      return;
    }
    if (key == SetupKey::kEnter) {
      // The colours and the page frame painted in them are one save: both
      // files land, or neither replaces its old one.
      ShowWritingChanges();
      WriteSettings(Settings);
      RepaintPageFrame();
      SettingsLanded();
      Con().cls();
      return;
    }
  }
}
