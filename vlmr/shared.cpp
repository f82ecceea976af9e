#include "vlmr/shared.h"

#include <cmath>

SettingsRecord Settings;
std::array<std::string, 10> MenuItems;
int MenuCount = 0;
int MenuChoice = 0;
std::string KeyPressed;
int KeyExtended = 0;
std::array<std::string, 21> WrappedLines;
std::string NotesText[kNotesPages][kNotesLines];
std::array<int, 21> PageLineCount{};
int ReturnToMainMenu = 0;
int SoundOn = 1;

namespace {
con::Console* bound_console = nullptr;
}

// BindConsole must run before anything here that uses the console; the pointer does not own it, so
// the console must outlive its use.
con::Console& Con() { return *bound_console; }
void BindConsole(con::Console& console) { bound_console = &console; }

void OpenDataFile(std::string_view name) { Con().files().open_for_reading(name); }
std::string ReadText() { return Con().files().reader().read_text(); }
double ReadNumber() { return Con().files().reader().read_number(); }
bool AtEnd() { return Con().files().reader().at_end(); }
void CloseAll() { Con().files().close_all(); }
void CreateDataFile(std::string_view name) { Con().files().create(name); }
void WriteRecord(const std::vector<con::Field>& fields) { Con().files().write_record(fields); }
int ReadWhole() { return Con().files().read_whole(); }
std::uint16_t ReadSpriteWord() { return Con().files().read_sprite_word(); }
void RefuseData(int number, const std::string& what) { Con().files().refuse_data(number, what); }

void RequirePlaceableSprite(const std::vector<std::uint16_t>& sprite, int max_width_px,
                            int max_height_px) {
  int width_bits = static_cast<std::int16_t>(sprite.at(0));
  int height_px = static_cast<std::int16_t>(sprite.at(1));
  int width_px = width_bits / 2;
  bool fits =
      width_px >= 1 && width_px <= max_width_px && height_px >= 1 && height_px <= max_height_px;
  if (fits && con::SpriteWords(width_bits, height_px) <= sprite.size()) return;
  RefuseData(con::kSubscriptOutOfRange,
             "words 0 and 1: a sprite " + std::to_string(width_bits) + " bits wide and " +
                 std::to_string(height_px) + " rows high; at most " + std::to_string(max_width_px) +
                 " by " + std::to_string(max_height_px) + " pixels in " +
                 std::to_string(sprite.size()) + " words stands whole here");
}

void PrintAt(int row, int col, const std::string& text) {
  Con().locate(row, col);
  Con().print(text);
}

void PrintCharAt(int row, int col, char ch) { PrintAt(row, col, std::string(1, ch)); }

int Colour(double value) { return con::WholeNumber(value, kConfigFile); }

void UseTextColours() { Con().color(Colour(Settings.TextColour), Colour(Settings.TextBackground)); }

void UseReversedTextColours() {
  Con().color(Colour(Settings.TextBackground), Colour(Settings.TextColour));
}

// No separator is added, so DataPath must already end in one.
std::string DataFile(const std::string& name) { return Settings.DataPath + name; }

void SpeedPause(double k) { Con().pause(Settings.Speed * k * con::kPauseUnit_s); }

bool IsSoundKey(const std::string& key) {
  return !key.empty() && key.back() == con::keys::kSoundKey;
}

// The range is checked while the value is still a double, so the cast cannot overflow. With limits
// 1 and 17, both 2.5 and 18 throw.
int ReadCount(int low, int high) {
  double value = ReadNumber();
  if (value != std::floor(value) || value < low || value > high)
    throw con::Failure(con::kSubscriptOutOfRange, "a count outside the tables");
  return static_cast<int>(value);
}
