// The set-up screen of the menus' frame colour.
#include "console/colours.h"
#include "console/glyphs.h"
#include "vlmr/setup_screens.h"
#include "vlmr/shared.h"

namespace {

// Redrawn on every pass of MenuColourScreen's loop, reading the colour straight from Settings, so
// each step shows at once.
void DrawMenuColourSample() {
  auto& c = Con();
  int menu = Colour(Settings.MenuColour);
  c.color(std::nullopt, con::kBlack);
  for (int row = 21; row <= 23; ++row) PrintAt(row, 2, std::string(78, ' '));
  c.key_line_off();
  PrintAt(25, 1, std::string(79, ' '));
  PrintAt(25, 80, " ");
  UseTextColours();
  PrintAt(15, 20, "Current Menu Colour:  " + con::NumberForm(Settings.MenuColour));
  c.color(menu, con::kBlack, con::kBlack);
  PrintAt(20, 1,
          con::glyph::kTopLeft + std::string(78, con::glyph::kHorizontal) + con::glyph::kTopRight);
  PrintAt(24, 1,
          con::glyph::kBottomLeft + std::string(78, con::glyph::kHorizontal) +
              con::glyph::kBottomRight);
  for (int row = 21; row <= 23; ++row) {
    PrintCharAt(row, 1, con::glyph::kVertical);
    PrintCharAt(row, 80, con::glyph::kVertical);
  }
  // Black on the menu colour is the pairing that the menu engine uses for its title bar, so the
  // sample shows both uses of the colour.
  c.color(con::kBlack, menu);
  PrintAt(22, 10, " This is an example of the current colour. ");
}

}  // namespace

void MenuColourScreen() {
  DrawColourScreenText(
      "CHANGE MENU COLOUR",
      "This screen allows you to change the colour of the frames in the menus used in   most "
      "of the programmes.");
  // Stepping changes the shared setting itself, because the sample is drawn from it. This copy is
  // what lets Esc undo all the steps.
  const double remembered = Settings.MenuColour;
  for (;;) {
    DrawMenuColourSample();
    SetupKey key = ReadStepKey();
    // This runs for Esc and Enter too, before either is tested. The Esc branch must therefore
    // assign the remembered value afterwards, while Enter keeps the value as it stands here.
    Settings.MenuColour = StepColour(Settings.MenuColour, key);
    if (key == SetupKey::kEsc) {
      Settings.MenuColour = remembered;
      UseTextColours();
      Con().cls();
      return;
    }
    if (key == SetupKey::kEnter) {
      WriteChangesToDisk();
      Con().cls();
      return;
    }
  }
}
