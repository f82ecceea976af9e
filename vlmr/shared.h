// The guide's shared state and the procedures every screen and game uses.
// State that only one screen or game uses stays in that screen's own file.
// The application is plain procedures over this state; it reaches the
// machine only through the console (Con()) and the data-file operations.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/failure.h"

// ---- the console --------------------------------------------------------
con::Console& Con();
void BindConsole(con::Console& console);

// ---- the console's data files, under the names the application uses ----
void OpenDataFile(std::string_view name);
std::string ReadText();
double ReadNumber();
bool AtEnd();
void CloseAll();
void CreateDataFile(std::string_view name);
void WriteRecord(const std::vector<con::Field>& fields);
int ReadWhole();
std::uint16_t ReadSpriteWord();
[[noreturn]] void RefuseData(int number, const std::string& what);
// A sprite array just read from the data file must make a sprite of 1 to
// max_width_px by 1 to max_height_px pixels whose rows the array holds, so
// that it stands whole wherever its game places it; any other header (words
// 0 and 1) is refused with failure 9, naming the file.
void RequirePlaceableSprite(const std::vector<std::uint16_t>& sprite, int max_width_px,
                            int max_height_px);

// ---- settings (CONFIG.VLM) ----------------------------------------------
struct SettingsRecord {
  std::string BannerText;
  double Speed = 0;  // delay factor 0..24, larger is slower
  double TextColour = 0;
  double TextBackground = 0;
  double MenuColour = 0;
  std::string DataPath;  // prefix of every data file name; ends in a backslash
};
extern SettingsRecord Settings;
// The longest BannerText that the missing-words score screen can centre on
// its row with a blank on each side.
inline constexpr std::size_t kLongestBanner = 78;

void LoadSettings();  // from CONFIG.VLM in the current folder
void SaveSettings();  // rewrites CONFIG.VLM whole
void SaveSettings(const SettingsRecord& record);
// CONFIG.VLM written whole but not yet landed: it lands with the next CloseAll
// or saved page, as one save with them; SettingsLanded then tells that it is
// this copy's last save.
void WriteSettings(const SettingsRecord& record);
void SettingsLanded();
// Start-up's load, remembering what the file held, however the load ends, so
// that a later save keeps what another copy of the guide saved meanwhile.
void LoadSettingsAtStart();
// A data path ending in a backslash: one is appended when missing ("" gives "\").
std::string WithFinalBackslash(const std::string& path);

// A setting used as a colour: its nearest whole number.
int Colour(double value);
// The configuration file's name, in the current folder.
inline constexpr const char* kConfigFile = "CONFIG.VLM";
// Prints a text at a row and column in the current colours.
void PrintAt(int row, int col, const std::string& text);
void PrintCharAt(int row, int col, char ch);  // one character
// Colours TextColour on TextBackground, the notes colours, and reversed.
void UseTextColours();
void UseReversedTextColours();
// DataPath followed by a file name.
std::string DataFile(const std::string& name);

// ---- menu engine, frames and keys ---------------------------------------
extern std::array<std::string, 10> MenuItems;  // 0 is the title
extern int MenuCount;
extern int MenuChoice;
void ShowMenu();
void DrawFrame(int top, int left, int bottom, int right);
// Clears the screen to black and frames a message box there in the notes colours.
void DrawMessageFrame(int top, int left, int bottom, int right);

extern std::string KeyPressed;  // one character: the key, or an extended key's scan code
extern int KeyExtended;         // 1 when the key was an extended key
void WaitKey();

// ---- text helpers -------------------------------------------------------
extern std::array<std::string, 21> WrappedLines;  // 1..20 used
void SplitLine(std::string& text, std::string& rest, int width);
// The lines SplitLine cuts off the front of text, one after another until
// nothing is left (at least one line) or `most` lines are cut; text keeps
// what did not fit.
std::vector<std::string> WrapLines(std::string& text, int width,
                                   int most = std::numeric_limits<int>::max());
// The fixed number of lines ShowWrapped gives a text: length / width + 1.
int ShownLineCount(const std::string& text, int width);
// Exactly count lines: WrapLines up to count, then blank lines of width.
std::vector<std::string> WrapToCount(std::string& text, int width, int count);
// Puts lines into elements 1, 2, ... of a list whose element 0 is unused and
// returns how many; lines beyond the list's end are left out.
template <std::size_t N>
int KeepLines(const std::vector<std::string>& lines, std::array<std::string, N>& list) {
  int count = static_cast<int>(std::min(lines.size(), N - 1));
  std::copy(lines.begin(), lines.begin() + count, list.begin() + 1);
  return count;
}
// KeepLines into WrappedLines.
int KeepWrapped(const std::vector<std::string>& lines);
void ShowWrapped(std::string& text, int column, int width);
// Cuts a text into WrappedLines 1, 2, ... at this width until nothing is left
// and returns the number of lines; a text needing more lines than the list
// holds is failure 9 with too_long as its detail.
int WrapText(std::string text, int width, const std::string& too_long);
void Shuffle(std::vector<int>& order);  // rearranges elements 1..last

// ---- notes viewer -------------------------------------------------------
inline constexpr int kNotesPages = 17;
inline constexpr int kNotesLines = 21;
// The notes file shown last, page by page; missing words keeps its passages
// here too, a screen a page.
extern std::string NotesText[kNotesPages][kNotesLines];
extern std::array<int, 21> PageLineCount;
inline const std::string ScreenFile = "screen";
void ViewNotes(const std::string& fileName, const std::string& title);
// "Loading Data..." on text page 1, active and visible, in the notes colours.
void ShowLoadingMessage();
// The text area of the page frame picture, drawn on the active page in the
// notes colours: the blank panel with its border and the rows 5 and 21 rules.
void DrawPageFrame();
// Where the notes and the passages are written inside the page frame: from
// row 7, wrapped in columns 10 to 71.
inline constexpr int kPageTextRow = 7;
inline constexpr int kPageTextColumn = 10;
inline constexpr int kPageTextWidth = 62;

// ---- main menu, error handling ------------------------------------------
int RunGuide(con::Console& console);  // the program: start-up, then the main menu until QUIT
void MainMenu();                      // the main menu loop; returns on QUIT
void HandleFailure(const con::Failure& failure);

// ---- menus of the shell and of the notes and maps -----------------------
void SetupMenu();
void TextColourScreen();
void MenuColourScreen();
void DriveDirectoryScreen();
void SpeedScreen();
void NotesMenu();
void MapsMenu();
// Searches at the street map figure's place; true when the treasure was found.
bool TreasureSearch();

// ---- games --------------------------------------------------------------
extern int ReturnToMainMenu;
extern int SoundOn;
void GamesMenu();
void SpeedPause(double k);                // Speed x k units of idle time
bool IsSoundKey(const std::string& key);  // character code 19 (Ctrl+S)
// The framed notice while a game reads its data: "... to find a few good <things>....".
void ShowReadingTheBook(const std::string& things);

// The clue file, in the current folder, not under DataPath.
inline constexpr const char* kClueFile = "clues";
// Stored clues have every character's code lowered by this much.
inline constexpr int ClueShift = 3;

void QuotationQuiz();
void ClueAward(int attempted, int percent);
void MissingWords();
void DangerGame();
void BoardGame();
void PlotSwapGame();
void PrintedQuiz();

// Reads a count field that sizes a table: whole, and from low to high, or failure 9.
int ReadCount(int low, int high);
