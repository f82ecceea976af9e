// Data files a hand or a broken disk has spoiled, run through the whole
// guide: numbers beyond a whole number, texts that could not be written
// back, colours the screens cannot show.
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "tests/vlmr/guide_fixture.h"

namespace guide_test {
namespace {

using BadDataTest = GuideTest;

// Replaces the first occurrence of from in the file name.
void Edit(const std::string& name, const std::string& from, const std::string& to) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  std::string text = bytes.str();
  std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << name << " has no " << from;
  text.replace(at, from.size(), to);
  std::ofstream(name, std::ios::binary | std::ios::trunc) << text;
}

int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

// A number that no int holds is failure 6, wherever it is used as a whole
// number; before, it was converted anyway (undefined, and garbage in use).
TEST_F(BadDataTest, NumbersBeyondAWholeNumberAreFailure6) {
  struct Case {
    const char* name;
    const char* file;
    const char* from;
    const char* to;
    const char* keys;  // from the main menu to the loader
  } cases[] = {
      {"board square x", "DATA/BORDATA.DTA", "0,165\r\n", "2147483648,165\r\n",
       "key Down\nkey Enter\nkey Down 3\nkey Enter\nkey Enter\n"},
      {"board square y", "DATA/BORDATA.DTA", "0,165\r\n", "0,-2147483649\r\n",
       "key Down\nkey Enter\nkey Down 3\nkey Enter\nkey Enter\n"},
      {"dance pose word", "DATA/DANCE.IMG", "90,47,21845", "90,47,1000000",
       "key Down\nkey Enter\nkey Down 2\nkey Enter\nkey Enter\n"},
      {"dance pose word past a sprite word", "DATA/DANCE.IMG", "90,47,21845", "90,47,32768",
       "key Down\nkey Enter\nkey Down 2\nkey Enter\nkey Enter\n"},
      {"two dance words joined by a bare line feed", "DATA/DANCE.IMG", "21845\r\n21845",
       "21845\n21845", "key Down\nkey Enter\nkey Down 2\nkey Enter\nkey Enter\n"},
      {"menu colour", "CONFIG.VLM", ",11,", ",1E10,", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CopyBuiltPackage();
    Edit(c.file, c.from, c.to);
    bool at_start = std::strcmp(c.file, "CONFIG.VLM") == 0;
    Run(at_start ? "" : kPastTitle + c.keys);  // ends while the error screen waits
    EXPECT_EQ(Cells(7, 30, 11), "ERROR #  6 ");
    EXPECT_EQ(Cells(8, 18, 17), "Unexpected error.");
  }
  // Only the bad field of the configuration takes its starting value.
  EXPECT_EQ(Settings.MenuColour, 0);
  EXPECT_EQ(Settings.TextColour, 14);
  EXPECT_EQ(Settings.DataPath, "DATA\\");
}

// A field the screens cannot use (a colour or a delay out of range, a banner
// too long to centre, a text the rewrite could not store) takes its starting
// value, and every other field stays as read: the failure (62) shows once,
// never the display message of failure 5, and the notes open from the data
// path read; before, one bad field threw every field away.
TEST_F(BadDataTest, ABadFieldTakesItsStartingValueAndTheGoodOnesStay) {
  const std::string banner78(78, 'B'), banner79(79, 'B');
  struct Case {
    std::string record;
    SettingsRecord expected;
  } cases[] = {
      {"\"B\",-1,14,1,11,\"DATA\\\"", {"B", 0, 14, 1, 11, "DATA\\"}},
      {"\"B\",24.5,14,1,11,\"DATA\\\"", {"B", 0, 14, 1, 11, "DATA\\"}},
      {"\"B\",1E10,14,1,11,\"DATA\\\"", {"B", 0, 14, 1, 11, "DATA\\"}},
      {"\"B\",12,16,1,11,\"DATA\\\"", {"B", 12, 0, 1, 11, "DATA\\"}},
      {"\"B\",12,31,1,11,\"DATA\\\"", {"B", 12, 0, 1, 11, "DATA\\"}},
      {"\"B\",12,14,16,11,\"DATA\\\"", {"B", 12, 14, 0, 11, "DATA\\"}},
      {"\"B\",12,14,1,16,\"DATA\\\"", {"B", 12, 14, 1, 0, "DATA\\"}},
      {"\"B\",12,14,1,15.6,\"DATA\\\"", {"B", 12, 14, 1, 0, "DATA\\"}},
      {"\"B\",12,14,1,40,\"DATA\\\"", {"B", 12, 14, 1, 0, "DATA\\"}},
      {"\"B\",12,14,1,-1,\"DATA\\\"", {"B", 12, 14, 1, 0, "DATA\\"}},
      {"\"B\",12,14,1,-0.6,\"DATA\\\"", {"B", 12, 14, 1, 0, "DATA\\"}},
      {"\"" + banner79 + "\",12,14,1,11,\"DATA\\\"", {"", 12, 14, 1, 11, "DATA\\"}},
      {"MY \"BANNER\",12,14,1,11,\"DATA\\\"", {"", 12, 14, 1, 11, "DATA\\"}},
      {"\"B\",-1,16,1,11,\"DATA\\\"", {"B", 0, 0, 1, 11, "DATA\\"}},
      // the data path takes its starting value too: the current folder
      {"\"B\",12,14,1,11,DA\"TA\\", {"B", 12, 14, 1, 11, ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    shown_.str("");
    WriteStandardPackage();
    Write("DATA/Intro.NTS", "1\r\n1\r\nThe introduction\r\n");
    WriteConfig(c.record);
    // the error, the main menu, INTRODUCTION, back, QUIT
    Run("show\nkey Enter\nkey Enter\nshow\nkey Esc\nkey Up\nkey Enter\n");
    const SettingsRecord& e = c.expected;
    EXPECT_EQ(Settings.BannerText, e.BannerText);
    EXPECT_EQ(Settings.Speed, e.Speed);
    EXPECT_EQ(Settings.TextColour, e.TextColour);
    EXPECT_EQ(Settings.TextBackground, e.TextBackground);
    EXPECT_EQ(Settings.MenuColour, e.MenuColour);
    EXPECT_EQ(Settings.DataPath, e.DataPath);
    EXPECT_EQ(Count(shown_.str(), "ERROR #  62"), 1);
    if (!e.DataPath.empty()) {
      EXPECT_EQ(Count(shown_.str(), "ERROR #"), 1);
      EXPECT_NE(shown_.str().find("The introduction"), std::string::npos);
    }
    EXPECT_EQ(Row(2), "") << "QUIT cleared the screen";
  }
  // The longest banner the score screen can centre is kept.
  WriteConfig("\"" + banner78 + "\",12,14,1,11,\"DATA\\\"");
  Run("");
  EXPECT_EQ(Settings.BannerText, banner78);
}

// A speed from 0 to 24 and a colour whose nearest whole number is one of the
// 16 stay as read.
TEST_F(BadDataTest, ValuesWithinTheirRangesStayAsRead) {
  WriteStandardPackage();
  WriteConfig("\"B\",24,14.4,-0.4,15.4,\"DATA\\\"");
  Run(kPastTitle + "show");
  EXPECT_EQ(shown_.str().find("ERROR"), std::string::npos);
  EXPECT_EQ(Settings.Speed, 24);
  EXPECT_EQ(Settings.TextColour, 14.4);
  EXPECT_EQ(Settings.TextBackground, -0.4);
  EXPECT_EQ(Settings.MenuColour, 15.4);
  EXPECT_EQ(Settings.DataPath, "DATA\\");
}

// Data that the screens could not show whole are refused as their file is
// read, with failure 9: a missing-words marker off the screen, a street-map
// figure or a dance pose that does not fit where it is placed, a board square
// that puts the token off the screen. Before, each came out as failure 5
// with its message about the display. Values at the edge still play.
TEST_F(BadDataTest, DataOffTheScreenIsRefusedWhenReadNotShownAsADisplayFault) {
  const std::string missing_words =
      kPastTitle + "key Down\nkey Enter\nkey Down\nkey Enter\nkey Enter\n";
  const std::string street_map = kPastTitle + "key Down 3\nkey Enter\nkey Enter\n";
  const std::string danger = kPastTitle + "key Down\nkey Enter\nkey Down 2\nkey Enter\nkey Enter\n";
  const std::string board = kPastTitle + "key Down\nkey Enter\nkey Down 3\nkey Enter\nkey Enter\n";
  auto passage = [](const std::string& place) {
    return "1\r\n1,1\r\nA line of the passage\r\n\"Word\"," + place + "\r\n";
  };
  struct Case {
    std::string file, from, to;  // to replaces from in the built package's file
    std::string keys;
    bool refused;
  };
  std::vector<Case> cases;
  for (const char* place : {"0,10", "-1,10", "26,10", "65536,10", "7,0", "7,-1", "7,81"})
    cases.push_back({"DATA/VLMRE.MWD", "", passage(place), missing_words, true});
  for (const char* place : {"1,1", "25,72"})
    cases.push_back({"DATA/VLMRE.MWD", "", passage(place), missing_words, false});
  for (const char* word : {"0", "-1", "0.5", "1", "640", "641", "32767"}) {
    cases.push_back({"DATA/TAMSY.IMG", "46,23,", std::string(word) + ",23,", street_map, true});
    cases.push_back({"DATA/DANCE.IMG", "90,47,", std::string(word) + ",47,", danger, true});
  }
  cases.push_back({"DATA/TAMSY.IMG", "46,23,", "46,24,", street_map, true});
  cases.push_back({"DATA/TAMSY.IMG", "46,23,", "47,23,", street_map, false});
  cases.push_back({"DATA/DANCE.IMG", "90,47,", "90,95,", danger, true});
  for (const char* square : {"282,165", "-1,165", "0,166", "0,-1"})
    cases.push_back({"DATA/BORDATA.DTA", "0,165\r\n", std::string(square) + "\r\n", board, true});
  cases.push_back({"DATA/BORDATA.DTA", "0,165\r\n", "281,0\r\n", board, false});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + ": " + c.to);
    shown_.str("");
    CopyBuiltPackage();
    if (c.from.empty())
      Write(c.file, c.to);
    else
      Edit(c.file, c.from, c.to);
    Run(c.keys + "show\n");
    const std::string screens = shown_.str();
    EXPECT_EQ(screens.find("CGA"), std::string::npos);
    if (c.refused) {
      EXPECT_EQ(Cells(7, 30, 11), "ERROR #  9 ");
    } else {
      EXPECT_EQ(screens.find("ERROR"), std::string::npos);
    }
  }
}

// A FIFO or a device where the guide expects a data file (the configuration,
// the title picture, a notes file) is failure 75 at once, and the guide goes
// on at the main menu; before, it waited for a writer, or read for ever, with
// nothing shown.
TEST_F(BadDataTest, WhatIsNoRegularFileInADataFilesPlaceIsFailure75AtOnce) {
  struct Case {
    const char* file;
    const char* device;  // linked to, or null for a FIFO in the file's place
    std::string keys;
  } cases[] = {
      {"CONFIG.VLM", nullptr, ""},
      {"mosshall.pic", nullptr, ""},
      {"DATA/Intro.NTS", nullptr, kPastTitle + "key Enter\n"},
      {"DATA/Intro.NTS", "/dev/zero", kPastTitle + "key Enter\n"},
      {"CONFIG.VLM", "/dev/full", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + (c.device ? std::string(" linked to ") + c.device : ""));
    WriteStandardPackage();
    fs::remove(c.file);
    if (c.device)
      fs::create_symlink(c.device, c.file);
    else
      ASSERT_EQ(::mkfifo(c.file, 0600), 0);
    int shown = con::testing::StatusWithin(20, [&] {
      Run(c.keys + "show\nkey Enter\nshow\n");
      std::string screens = shown_.str();
      return screens.find("ERROR #  75") != std::string::npos &&
             screens.find("MAIN MENU") != std::string::npos;
    });
    EXPECT_EQ(shown, 1) << "-1: the guide hung";
    fs::remove(c.file);  // before the next case writes the standard files
  }
}

// Temporary files of saves that were cut short go at the next start, for the
// configuration, the clue file and the page frame picture.
TEST_F(BadDataTest, StartUpRemovesTheLeftoversOfKilledSaves) {
  WriteStandardPackage();
  for (const char* name :
       {"CONFIG.VLM.Ab3dE9.vlmr-save", "clues.x1Y2z3.vlmr-save", "DATA/screen.QQQQQQ.vlmr-save"})
    Write(name, "half");
  Write("DATA/Intro.NTS.Ab3dE9.vlmr-save", "not a file the guide rewrites");
  Write("CONFIG.VLM.new", "someone's own");
  Run(kPastTitle);
  EXPECT_FALSE(fs::exists("CONFIG.VLM.Ab3dE9.vlmr-save"));
  EXPECT_FALSE(fs::exists("clues.x1Y2z3.vlmr-save"));
  EXPECT_FALSE(fs::exists("DATA/screen.QQQQQQ.vlmr-save"));
  EXPECT_TRUE(fs::exists("DATA/Intro.NTS.Ab3dE9.vlmr-save"));
  EXPECT_TRUE(fs::exists("CONFIG.VLM.new"));
}

}  // namespace
}  // namespace guide_test
