// The whole guide on the scripted host: start-up paths, the error handler,
// the viewer's pages and colours, the set-up screens and the notes menus.
#include <cstring>

#include "tests/vlmr/guide_fixture.h"

namespace guide_test {
namespace {

// A notes file of one page whose only line is text.
std::string OnePage(const std::string& text) { return "1\r\n1\r\n\"" + text + "\"\r\n"; }

TEST_F(GuideTest, StartUpReadsTheSettingsSeedsAndShowsTheCreditInTheNotesColours) {
  WriteStandardPackage();
  EXPECT_EQ(Run("wait 5.5"), 0);  // the run ends during the credit
  EXPECT_EQ(Settings.DataPath, "DATA\\");
  EXPECT_EQ(video().mode, con::ScreenMode::kText);
  EXPECT_EQ(Cells(10, 20, 1), "\xC9");
  EXPECT_EQ(Cells(12, 32, 19), "VELLAMORE by QUENTA");
  EXPECT_EQ(Cells(13, 34, 13), "A Study Guide");
  EXPECT_EQ(AttributeAt(0, 12, 32), 0x1E);  // 14 on 1
  EXPECT_TRUE(console_->music_foreground());
}

TEST_F(GuideTest, AKeyThatCutsTheTitleShortIsTheMainMenusFirstKey) {
  WriteStandardPackage();
  Write("DATA/Intro.NTS", OnePage("Welcome"));
  Run("key Enter");  // Enter on the title screen chooses INTRODUCTION
  EXPECT_EQ(Cells(7, 10, 7), "Welcome");
  EXPECT_EQ(Cells(5, 28, 26), " Vellamore - Introduction ");
}

TEST_F(GuideTest, WithoutAConfigFileTheErrorScreenComesFirstAndTheSeedIsTheDefault) {
  WriteTitlePicture();
  Run("show\nkey Enter\nshow");
  EXPECT_NE(shown_.str().find("File not found."), std::string::npos);
  EXPECT_EQ(Settings.DataPath, "");
  EXPECT_EQ(Settings.MenuColour, 0);
  EXPECT_EQ(Cells(2, 30, 19), "     MAIN MENU     ");
  EXPECT_EQ(AttributeAt(0, 5, 27), 0x70);  // black menu colour: only the bar shows
  con::ScriptedHost other({}, {}, shown_);
  con::Console fresh(other);
  EXPECT_EQ(console_->rnd(), fresh.rnd());  // never reseeded
}

TEST_F(GuideTest, QuitClearsTheScreenAndEndsWithStatusZero) {
  WriteStandardPackage();
  EXPECT_EQ(Run(kPastTitle + "key Up\nkey Enter\nshow"), 0);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(Row(row), "") << row;
  EXPECT_EQ(shown_.str(), "");  // the program ended before the show
}

TEST_F(GuideTest, FailureScreensKeepTheirTextsAndReturnToTheMainMenu) {
  struct Case {
    const char* name;
    const char* notes;  // Intro.NTS, or null for none
    const char* data_path;
    const char* line8;
    const char* number;
  } cases[] = {
      {"missing notes", nullptr, "DATA", "File not found.", "ERROR #  53"},
      {"short notes", "2\r\n1\r\nonly\r\n", "DATA", "Unexpected error.", "ERROR #  62"},
      {"missing folder", nullptr, "NOWHERE", "Path not found.", "ERROR #  76"},
      {"too many pages", "18\r\n", "DATA", "Unexpected error.", "ERROR #  9"},
      {"too many lines", "1\r\n22\r\n", "DATA", "Unexpected error.", "ERROR #  9"},
      {"negative lines", "1\r\n-1\r\n", "DATA", "Unexpected error.", "ERROR #  9"},
      {"a line too long", "1\r\n1\r\n", "DATA", "Unexpected error.", "ERROR #  9"},
  };
  for (const Case& c : cases) {
    fs::remove("DATA/Intro.NTS");
    std::string notes = c.notes ? c.notes : "";
    if (std::string(c.name) == "a line too long") notes += std::string(20 * 62, 'x') + "\r\n";
    if (c.notes) Write("DATA/Intro.NTS", notes);
    WriteConfig(std::string("\"B\",0,14,1,11,\"") + c.data_path + "\"");
    WriteTitlePicture();
    WriteScreenFile();
    Run(kPastTitle + "key Enter");  // the run ends while the handler waits for its key
    EXPECT_EQ(Cells(8, 18, std::strlen(c.line8)), c.line8) << c.name;
    EXPECT_EQ(Cells(7, 30, std::strlen(c.number) + 1), std::string(c.number) + " ") << c.name;
    EXPECT_EQ(Cells(5, 37, 7), " ERROR ") << c.name;
    EXPECT_EQ(AttributeAt(0, 7, 30), 0x4E) << c.name;  // 14 on 4
    EXPECT_EQ(AttributeAt(0, 1, 1), 0x0E) << c.name;   // background 0 outside the frame
    EXPECT_EQ(video().visible_page, 0) << c.name;
  }
}

TEST_F(GuideTest, UnexpectedErrorNamesTheHelpLine) {
  WriteStandardPackage();
  Write("DATA/Intro.NTS", "3\r\n");
  Run(kPastTitle + "key Enter");
  EXPECT_EQ(Row(9), "             ║   If it persists, note the error number and call   ║");
  EXPECT_EQ(Row(10), "             ║   01632 960 418 for help.                          ║");
  EXPECT_EQ(Row(12), "             ╚═════════ Press any key to return to Main Menu ═════╝");
}

// A failure inside the notes branch leads to the main menu, and the file it
// left open is closed: the next notes file opens.
TEST_F(GuideTest, AfterAFailureTheMainMenuFollowsWithNoFileLeftOpen) {
  WriteStandardPackage();
  Write("DATA/THEMES.NTS", "2\r\n1\r\nx\r\n");
  Write("DATA/Intro.NTS", OnePage("Intro text"));
  Run(kPastTitle +
      "key Down 2\nkey Enter\nkey Down 3\nkey Enter\nshow\nkey Space\nshow\nkey Enter");
  std::string text = shown_.str();
  EXPECT_NE(text.find("ERROR #  62"), std::string::npos);
  EXPECT_NE(text.find("MAIN MENU"), std::string::npos);
  EXPECT_EQ(text.find("NOTES MENU"), std::string::npos);
  EXPECT_EQ(Cells(7, 10, 10), "Intro text");
}

// From the main menu to the set-up menu, and on to its nth screen.
std::string ToSetupScreen(int n) {
  return kPastTitle + "key Up 2\nkey Enter\nkey Down " + std::to_string(n - 1) + "\nkey Enter\n";
}

// Back on the set-up menu its frame is drawn in the menu colour in force:
// the one confirmed, or after Esc the one the screen started with.
TEST_F(GuideTest, TheMenuColourScreenKeepsOnlyAConfirmedColour) {
  struct Case {
    const char* keys;
    int frame;  // the frame's attribute, on black
    const char* saved;
  } cases[] = {
      {"key Right\nkey Esc", 0x0B, "11"},
      {"key Left\nkey Left\nkey Esc", 0x0B, "11"},
      {"key Right\nkey Enter", 0x0C, "12"},
      {"key Left\nkey Enter", 0x0A, "10"},
  };
  for (const Case& c : cases) {
    WriteStandardPackage();
    Run(ToSetupScreen(2) + c.keys);
    ASSERT_EQ(Cells(2, 30, 20), "     SETUP MENU     ") << c.keys;
    for (auto [row, col] : {std::pair{1, 1}, {1, 80}, {12, 1}, {24, 80}})
      EXPECT_EQ(VisibleAttribute(row, col), c.frame) << c.keys << " at " << row << "," << col;
    EXPECT_EQ(Read("CONFIG.VLM"),
              std::string("\"BANNER\",12,14,") + "1," + c.saved + ",\"DATA\\\"\r\n")
        << c.keys;
  }
}

// The student sees 25 minus the delay factor, from 1 to 25 with wrap-around.
TEST_F(GuideTest, TheSpeedScreenRunsFromOneToTwentyFiveAndWrapsAround) {
  struct Case {
    int speed;  // the delay factor in CONFIG.VLM
    const char* keys;
    const char* shown;
  } cases[] = {
      {1, "", "24"},          {1, "key Up", "25"},      {1, "key Up 2", "1"},  {0, "key Up", "1"},
      {24, "key Down", "25"}, {24, "key Down 2", "24"}, {2, "key Down", "22"},
  };
  for (const Case& c : cases) {
    WriteConfig("\"BANNER\"," + std::to_string(c.speed) + ",14,1,11,\"DATA\\\"");
    WriteTitlePicture();
    WriteScreenFile();
    Run(ToSetupScreen(4) + c.keys);
    EXPECT_EQ(Row(24), std::string(19, ' ') + "Current Speed:  " + c.shown)
        << "speed " << c.speed << ", " << c.keys;
  }
}

// Enter saves the delay factor: 25 shown is 0, 1 shown is 24.
TEST_F(GuideTest, TheSpeedScreenSavesTwentyFiveMinusTheShownSpeed) {
  struct Case {
    int speed;
    const char* keys;
    const char* saved;
  } cases[] = {
      {1, "key Up\nkey Enter", "0"},
      {0, "key Up\nkey Enter", "24"},
      {1, "key Esc", "1"},
  };
  for (const Case& c : cases) {
    WriteConfig("\"BANNER\"," + std::to_string(c.speed) + ",14,1,11,\"DATA\\\"");
    WriteTitlePicture();
    WriteScreenFile();
    Run(ToSetupScreen(4) + c.keys);
    EXPECT_EQ(Read("CONFIG.VLM"), std::string("\"BANNER\",") + c.saved + ",14,1,11,\"DATA\\\"\r\n")
        << c.keys;
  }
}

}  // namespace
}  // namespace guide_test
