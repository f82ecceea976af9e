// What the set-up screens share: their keys, the colour step, the
// confirmed write and the colour screens' instructions.
#include "vlmr/setup_screens.h"

#include "vlmr/shared.h"

namespace {

// The run of spaces is layout: 74 characters and six blanks fill an 80-column row, so "bottom"
// starts the next one. Rewording needs the padding recounted.
constexpr const char* kArrowsText =
    "Use the left and right arrow keys to change the values of the colours. The      bottom of "
    "the screen will show the effect of the changes.";
constexpr const char* kConfirmText =
    "When you are happy with the colour combination, Press <Enter> to write the      changes to "
    "disk, and return to the Menu or <Esc> to exit.";

}  // namespace

// KeyExtended is not consulted, so an arrow's scan code and a typed letter with the same code give
// the same answer.
SetupKey ReadSetupKey() {
  WaitKey();
  switch (KeyPressed.back()) {
    case con::scan::kUp:     // Up, and H
    case con::scan::kRight:  // Right, and M
      return SetupKey::kRaise;
    case con::scan::kDown:  // Down, and P
    case con::scan::kLeft:  // Left, and K
      return SetupKey::kLower;
    case con::keys::kEnter:
      return SetupKey::kEnter;
    case con::keys::kEsc:
      return SetupKey::kEsc;
    case con::keys::kSpace:
      return SetupKey::kSpace;
    default:
      return SetupKey::kOther;
  }
}

SetupKey ReadStepKey() {
  SetupKey key = ReadSetupKey();
  for (; key == SetupKey::kSpace || key == SetupKey::kOther; key = ReadSetupKey()) Con().beep();
  return key;
}

// Raising 15 gives 16, which wraps to 0; lowering 0 gives -1, which wraps to 15. A fractional
// colour is rounded before the step, but comes back unrounded for other keys.
double StepColour(double colour, SetupKey key) {
  if (key != SetupKey::kRaise && key != SetupKey::kLower) return colour;
  int next = Colour(colour) + (key == SetupKey::kRaise ? 1 : -1);
  if (next > 15) next = 0;
  if (next < 0) next = 15;
  return next;
}

void ShowWritingChanges() {
  UseTextColours();
  Con().cls();
  PrintAt(10, 10, "Writing Changes to disk...");
}

void WriteChangesToDisk() {
  ShowWritingChanges();
  SaveSettings();
}

void DrawColourScreenText(const char* title, const char* purpose, const char* space_help) {
  UseTextColours();
  Con().cls();
  PrintAt(1, 31, title);
  PrintAt(3, 1, purpose);
  PrintAt(6, 1, kArrowsText);
  if (space_help) PrintAt(9, 1, space_help);
  PrintAt(12, 1, kConfirmText);
}
