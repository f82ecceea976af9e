// The menu engine: bar moves with wrap-around, help page, beeps, and the frame.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "console/screen_text.h"
#include "hosts/headless/scripted_host.h"
#include "tests/console/test_support.h"
#include "vlmr/shared.h"

namespace {

// Drives the menu engine with scripted keys and checks what it leaves on the screen, in the
// globals and in the sound log. RunMenu binds a console to a scripted host, fills the shared menu
// globals, lets ShowMenu run and copies the outcome into a MenuRun, from which the table tests
// read choice, beeps and colours. The help, frame and key tests build their own host instead.
// BindConsole has to come before any engine call, and the globals outlive each test, so each run
// sets those it depends on.
struct MenuRun {
  int choice;
  int beeps;
  std::vector<std::string> screen;
  int foreground;
  int background;
};

// Shows a seven-item menu with the keys of script and returns what happened.
MenuRun RunMenu(const std::string& script) {
  con::testing::WorkFolder folder("vlmr-menu");
  const std::string log = "menu.sound";
  std::ostringstream out;
  MenuRun run;
  {
    con::ScriptedHost host(con::ParseScript(script), {"", log}, out);
    con::Console console(host);
    BindConsole(console);
    // Settings is shared between tests, so it goes back to defaults before the one colour wanted
    // here is set.
    Settings = SettingsRecord{};
    Settings.MenuColour = 11;
    // Element 0 is the title, so choices run from 1 to 7 and MenuCount is one less than the size
    // of the list.
    MenuItems = {"MAIN MENU", "ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN"};
    MenuCount = 7;
    ShowMenu();
    // Screen and colours must be copied here, while the console still exists; it ends with this
    // block.
    run.choice = MenuChoice;
    run.screen = con::ScreenText(console.video());
    run.foreground = console.foreground();
    run.background = console.background();
  }
  // The host has gone out of scope by now, which closes the log, so the count sees each beep.
  std::ifstream in(log);
  run.beeps = 0;
  for (std::string line; std::getline(in, line);) {
    // A log line holds start, frequency and duration; a tone other than 800 Hz for a quarter of a
    // second fails here instead of passing as a beep.
    EXPECT_NE(line.find(" 800.00 0.250000"), std::string::npos) << line;
    ++run.beeps;
  }
  return run;
}

TEST(ShowMenuTest, KeysMoveTheBarWithWrapAround) {
  // The bar starts on item 1. Six Downs give 1 + 6 = 7, and a seventh wraps to 1. Left acts as
  // Down and Right as Up. In the long row Esc, PgUp, PgDn, Home, End, Space and 5 make seven beeps
  // and leave the choice at 1.
  struct Case {
    const char* keys;
    int choice;
    int beeps;
  } cases[] = {
      {"key Enter", 1, 0},
      {"key Down\nkey Enter", 2, 0},
      {"key Down 6\nkey Enter", 7, 0},
      {"key Down 7\nkey Enter", 1, 0},  // past the last item to the first
      {"key Up\nkey Enter", 7, 0},      // above the first to the last
      {"key Right\nkey Enter", 7, 0},
      {"key Left\nkey Enter", 2, 0},
      {"type p\nkey Enter", 2, 0},
      {"type P\nkey Enter", 2, 0},
      {"type m\nkey Enter", 7, 0},
      {"type k\nkey Enter", 2, 0},
      {"key Down 2\nkey Up\nkey Enter", 2, 0},
      {"key Esc\nkey PgUp\nkey PgDn\nkey Home\nkey End\nkey Space\ntype 5\nkey Enter", 1, 7},
      {"key Down\ntype x\nkey Enter", 2, 1},
      {"type h\nkey Down\nkey Enter", 1, 0},  // the key that closes help does nothing
      {"key Down\ntype H\nkey Enter\nkey Enter", 2, 0},
  };
  for (const Case& c : cases) {
    MenuRun run = RunMenu(c.keys);
    EXPECT_EQ(run.choice, c.choice) << c.keys;
    EXPECT_EQ(run.beeps, c.beeps) << c.keys;
  }
}

// Callers clear and print in the colours the menu leaves: those of the last
// item printed, never the help page's.
TEST(ShowMenuTest, LeavesTheColoursOfTheLastItemPrinted) {
  // Enter at once leaves the bar's colours, 0 on 7. After a Down, a refused key or the help page
  // the last item printed is a plain one, 7 on 0.
  struct Case {
    const char* keys;
    int foreground;
    int background;
  } cases[] = {
      {"key Enter", 0, 7},
      {"key Down\nkey Enter", 7, 0},
      {"type x\nkey Enter", 7, 0},
      {"type h\nkey Enter\nkey Enter", 7, 0},
  };
  for (const Case& c : cases) {
    MenuRun run = RunMenu(c.keys);
    EXPECT_EQ(run.foreground, c.foreground) << c.keys;
    EXPECT_EQ(run.background, c.background) << c.keys;
  }
}

TEST(ShowMenuTest, HelpPageShowsOnPageOneOverTheMenuAsDrawn) {
  std::ostringstream out;
  con::ScriptedHost host(con::ParseScript("key Down 5\ntype h\nshow\nkey Enter\nshow\nkey Enter"),
                         {}, out);
  con::Console console(host);
  BindConsole(console);
  Settings = SettingsRecord{};
  MenuItems = {"MAIN MENU", "ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN"};
  MenuCount = 7;
  ShowMenu();
  std::vector<std::string> lines;
  std::istringstream shown(out.str());
  for (std::string line; std::getline(shown, line);) lines.push_back(line);
  // Each show prints 25 screen lines, the first with help open and the second after it closes. The
  // assertion stops the test before a short list is indexed.
  ASSERT_EQ(lines.size(), 50u);
  EXPECT_EQ(lines[1],
            "║            ╔════════════════════MENU HELP════════════════════════╗           ║");
  EXPECT_EQ(lines[2],
            "╟────────────║ You are at the MAIN MENU                            ║───────────╢");
  EXPECT_EQ(lines[5],
            "║            ║  7  menu options.                                   ║           ║");
  EXPECT_EQ(lines[8],
            "║            ║ <Enter> to go to that option.                       ║           ║");
  EXPECT_EQ(lines[10],
            "║            ╚═══════════════ Any Key to continue.  ═══════════════╝           ║");
  EXPECT_EQ(console.video().visible_page, 0);
  EXPECT_EQ(MenuChoice, 6);
  // the help page keeps the menu as it was drawn, the bar not yet moved
  const con::Video& v = console.video();
  // The attribute byte follows the character byte, hence the + 1. This cell is in the row of item
  // 6: plain on page 1, under the bar on page 0.
  EXPECT_EQ(v.ram[v.cell_offset(1, 15, 27) + 1], 0x07);
  EXPECT_EQ(v.ram[v.cell_offset(0, 15, 27) + 1], 0x70);
  EXPECT_EQ(v.ram[v.cell_offset(1, 5, 27) + 1], 0x4E);  // under the help box
}

TEST(DrawFrameTest, DrawsADoubleBoxInTheCurrentColours) {
  std::ostringstream out;
  con::ScriptedHost host({}, {}, out);
  con::Console console(host);
  BindConsole(console);
  console.color(14, 4);
  // The arguments are top, left, bottom and right, with the border drawn on those rows and columns
  // themselves.
  DrawFrame(10, 20, 15, 61);
  EXPECT_EQ(console.char_at(10, 20), 201);
  for (int col = 21; col <= 60; ++col) EXPECT_EQ(console.char_at(10, col), 205) << col;
  EXPECT_EQ(console.char_at(10, 61), 187);
  for (int row = 11; row <= 14; ++row) {
    EXPECT_EQ(console.char_at(row, 20), 186);
    EXPECT_EQ(console.char_at(row, 40), ' ');
    // Background times 16 plus foreground: 4 * 16 + 14 = 0x4E, so the inside is cleared in the
    // frame's colours.
    EXPECT_EQ(console.attribute_at(row, 40), 0x4E);
    EXPECT_EQ(console.char_at(row, 61), 186);
  }
  EXPECT_EQ(console.char_at(15, 20), 200);
  EXPECT_EQ(console.char_at(15, 61), 188);
  EXPECT_EQ(console.foreground(), 14);
  EXPECT_FALSE(console.video().cursor_visible);
}

TEST(WaitKeyTest, LeavesTheLastCharacterAndWhetherTheKeyWasExtended) {
  std::ostringstream out;
  con::ScriptedHost host(con::ParseScript("key Down\ntype P"), {}, out);
  con::Console console(host);
  BindConsole(console);
  WaitKey();
  // Code 80 is also the letter P, so both keys leave the same string and KeyExtended alone tells
  // them apart.
  EXPECT_EQ(KeyPressed, std::string(1, 80));
  EXPECT_EQ(KeyExtended, 1);
  WaitKey();
  EXPECT_EQ(KeyPressed, "P");
  EXPECT_EQ(KeyExtended, 0);
}

}  // namespace
