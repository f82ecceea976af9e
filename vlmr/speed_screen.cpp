// The set-up screen of the speed that every pause of the package follows.
#include "vlmr/setup_screens.h"
#include "vlmr/shared.h"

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
  // The keys change only this local copy, so leaving with Esc keeps Settings.Speed as it was. A
  // stored delay of 5 is shown as 20.
  double shown = 25 - Settings.Speed;
  for (;;) {
    PrintAt(24, 20, "Current Speed: " + con::NumberForm(shown));
    SetupKey key = ReadStepKey();
    // The step is taken inside the condition, so only the matching key moves the value. It wraps
    // at both ends: raising 25 gives 1 and lowering 1 gives 25.
    if (key == SetupKey::kRaise && ++shown > 25) shown = 1;
    if (key == SetupKey::kLower && --shown < 1) shown = 25;
    if (key == SetupKey::kEsc) return;
    if (key == SetupKey::kEnter) {
      // Turns the shown speed back into a delay, 20 into 5, before the write, so that Settings
      // already holds the new value. Shown speeds of 1 to 25 give delays of 24 to 0.
      Settings.Speed = 25 - shown;
      WriteChangesToDisk();
      Con().cls();
      return;
    }
  }
}
