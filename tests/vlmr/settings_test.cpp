// CONFIG.VLM: loading with the backslash rule, saving the whole record, and
// what a missing or short file leaves in Settings.
#include <sys/resource.h>

#include <csignal>
#include <functional>
#include <memory>

#include "tests/vlmr/guide_fixture.h"

namespace guide_test {
namespace {

using SettingsTest = GuideTest;

TEST_F(SettingsTest, LoadReadsTheSixFieldsAndEndsTheDataPathInABackslash) {
  struct Case {
    const char* record;
    const char* data_path;
  } cases[] = {
      {"\"B\",3,14,1,11,\"A:\"", "A:\\"},
      {"\"B\",3,14,1,11,\"DATA\\\"", "DATA\\"},
      {"\"B\",3,14,1,11,\"\"", "\\"},
      {"\"B\",3,14,1,11,C:\\VLMRE", "C:\\VLMRE\\"},
  };
  for (const Case& c : cases) {
    WriteConfig(c.record);
    Settings = SettingsRecord{};
    LoadSettings();
    EXPECT_EQ(Settings.BannerText, "B") << c.record;
    EXPECT_EQ(Settings.Speed, 3);
    EXPECT_EQ(Settings.TextColour, 14);
    EXPECT_EQ(Settings.TextBackground, 1);
    EXPECT_EQ(Settings.MenuColour, 11);
    EXPECT_EQ(Settings.DataPath, c.data_path) << c.record;
  }
}

TEST_F(SettingsTest, AShortFileKeepsTheFieldsReadBeforeFailure62) {
  WriteConfig("\"B\",7,9");
  Settings = SettingsRecord{};
  try {
    LoadSettings();
    FAIL() << "a short file must fail";
  } catch (const con::Failure& failure) {
    EXPECT_EQ(failure.number(), con::kInputPastEnd);
  }
  EXPECT_EQ(Settings.BannerText, "B");
  EXPECT_EQ(Settings.Speed, 7);
  EXPECT_EQ(Settings.TextColour, 9);
  EXPECT_EQ(Settings.TextBackground, 0);
  EXPECT_EQ(Settings.DataPath, "");  // the backslash rule is not reached
}

TEST_F(SettingsTest, SaveWritesOneRecordLine) {
  Settings = {"VELLAMORE STUDY GUIDE", 12, 14, 1, 11, "DATA\\"};
  SaveSettings();
  EXPECT_EQ(Read("CONFIG.VLM"), "\"VELLAMORE STUDY GUIDE\",12,14,1,11,\"DATA\\\"\r\n");
  Settings = SettingsRecord{};
  SaveSettings();
  EXPECT_EQ(Read("CONFIG.VLM"), "\"\",0,0,0,0,\"\"\r\n");
}

TEST_F(SettingsTest, ASaveThatFailsLeavesTheOldFileWhole) {
  WriteConfig("\"OLD\",1,2,3,4,\"X\\\"");
  Settings = {"NEW", 5, 6, 7, 8, "Y\\"};
  CreateDataFile("CONFIG.VLM");
  WriteRecord({Settings.BannerText});
  Con().files().abandon_all();  // what the handler does after a failure part way
  EXPECT_EQ(Read("CONFIG.VLM"), "\"OLD\",1,2,3,4,\"X\\\"\r\n");
}

// The new notes colours and the page frame painted in them are one save: a
// failure in the page frame's save (the second file) leaves CONFIG.VLM with
// its old colours too, and the picture as it was.
TEST_F(SettingsTest, TheTextColourSaveLandsBothFilesOrNeither) {
  using Step = con::testing::FailingSaveStep;
  struct Case {
    const char* name;
    std::function<std::unique_ptr<Step>()> inject;
    int failure;
  } cases[] = {
      {"the page frame missing",
       [] {
         fs::remove("DATA/screen");
         return nullptr;
       },
       con::kFileNotFound},
      {"no room for the page frame",  // room for CONFIG.VLM, not for the 4103-byte page
       [] {
         std::signal(SIGXFSZ, SIG_IGN);
         rlimit limit{1000, 1000};
         ::setrlimit(RLIMIT_FSIZE, &limit);
         return nullptr;
       },
       con::kDiskFull},
      {"the page frame's flush fails", [] { return std::make_unique<Step>(Step::kFlush, 2, EIO); },
       con::kDeviceIoError},
      {"the page frame's rename fails",
       [] { return std::make_unique<Step>(Step::kRename, 2, EIO); }, con::kDeviceIoError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteStandardPackage();
    std::string old_config = Read("CONFIG.VLM"), old_page = Read("DATA/screen");
    // SETUP, CHANGE TEXT COLOUR, the lettering one up, Enter.
    int shown = con::testing::StatusWithin(20, [&] {
      std::unique_ptr<Step> step = c.inject();
      Run(kPastTitle + "key Down 5\nkey Enter\nkey Enter\nkey Right\nkey Enter\n");
      return std::stoi(Cells(7, 38, 3));  // the number after "ERROR # "
    });
    EXPECT_EQ(shown, c.failure);
    EXPECT_EQ(Read("CONFIG.VLM"), old_config);
    bool page_there = fs::exists("DATA/screen");
    EXPECT_TRUE(!page_there || Read("DATA/screen") == old_page) << "the page frame changed";
    EXPECT_EQ(std::distance(fs::directory_iterator("DATA"), fs::directory_iterator()),
              page_there ? 1 : 0)
        << "a temporary file was left";
  }
}

// Another copy of the guide (a second window, another browser tab) saved
// the file after this one started: each save keeps the fields the other
// copy changed, unless this copy changed the same field itself.
TEST_F(SettingsTest, ASaveKeepsWhatAnotherCopySavedSince) {
  const std::string started = "\"B\",12,14,1,11,\"DATA\\\"";
  struct Case {
    const char* other_copy_saved;  // the file as the other copy left it
    SettingsRecord changed_here;   // this copy's settings at its save
    const char* saved;             // what the save leaves
    SettingsRecord afterwards;     // this copy's settings after it
    const char* why;
  } cases[] = {
      {"\"B\",12,3,1,11,\"DATA\\\"",
       {"B", 5, 14, 1, 11, "DATA\\"},
       "\"B\",5,3,1,11,\"DATA\\\"",
       {"B", 5, 3, 1, 11, "DATA\\"},
       "the other copy's colour and this copy's speed"},
      {"\"B\",12,3,7,11,\"DATA\\\"",
       {"B", 12, 4, 1, 11, "DATA\\"},
       "\"B\",12,4,7,11,\"DATA\\\"",
       {"B", 12, 4, 7, 11, "DATA\\"},
       "the same field changed in both: this copy's, the later save, wins"},
      {"\"B\",12,14,1,11,\"ELSEWHERE\\\"",
       {"B", 12, 14, 1, 2, "DATA\\"},
       "\"B\",12,14,1,2,\"ELSEWHERE\\\"",
       {"B", 12, 14, 1, 2, "ELSEWHERE\\"},
       "the other copy's data path"},
      {"\"B\",12,99,1,11,\"DATA\\\"",
       {"B", 5, 14, 1, 11, "DATA\\"},
       "\"B\",5,14,1,11,\"DATA\\\"",
       {"B", 5, 14, 1, 11, "DATA\\"},
       "a file the screens cannot use gives nothing"},
      {"\"B\",12,3",
       {"B", 5, 14, 1, 11, "DATA\\"},
       "\"B\",5,14,1,11,\"DATA\\\"",
       {"B", 5, 14, 1, 11, "DATA\\"},
       "nor does a short one"},
  };
  for (const Case& c : cases) {
    WriteConfig(started);
    Settings = SettingsRecord{};
    LoadSettingsAtStart();
    WriteConfig(c.other_copy_saved);
    Settings = c.changed_here;
    SaveSettings();
    EXPECT_EQ(Read("CONFIG.VLM"), std::string(c.saved) + "\r\n") << c.why;
    EXPECT_EQ(Settings.TextColour, c.afterwards.TextColour) << c.why;
    EXPECT_EQ(Settings.TextBackground, c.afterwards.TextBackground) << c.why;
    EXPECT_EQ(Settings.Speed, c.afterwards.Speed) << c.why;
    EXPECT_EQ(Settings.DataPath, c.afterwards.DataPath) << c.why;
  }
}

// Saves in turn by two copies, each changing its own field: every change
// stands, however the saves alternate.
TEST_F(SettingsTest, TwoCopiesSavingInTurnKeepEachOthersChanges) {
  WriteConfig("\"B\",12,14,1,11,\"DATA\\\"");
  LoadSettingsAtStart();  // this copy; the other is the file written below
  Settings.Speed = 3;
  SaveSettings();
  WriteConfig("\"B\",3,2,1,11,\"DATA\\\"");  // the other copy's text colour 2
  Settings.MenuColour = 9;
  SaveSettings();
  WriteConfig("\"B\",3,2,1,9,\"DATA\\\"");  // unchanged: the other copy's next save had nothing new
  Settings.Speed = 4;
  SaveSettings();
  EXPECT_EQ(Read("CONFIG.VLM"), "\"B\",4,2,1,9,\"DATA\\\"\r\n");
  EXPECT_EQ(Settings.TextColour, 2);
}

// The text colour screen's save, which lands with the page frame, counts as
// this copy's last save: a colour another copy saves after it stands at this
// copy's next save of another field, as after any other save.
TEST_F(SettingsTest, ASaveAfterTheTextColourScreensKeepsWhatAnotherCopySavedSince) {
  WriteStandardPackage();
  // SETUP, CHANGE TEXT COLOUR, the lettering one up, Enter.
  Run(kPastTitle + "key Down 5\nkey Enter\nkey Enter\nkey Right\nkey Enter\n");
  ASSERT_EQ(Read("CONFIG.VLM"), "\"BANNER\",12,15,1,11,\"DATA\\\"\r\n");
  WriteConfig("\"BANNER\",12,3,1,11,\"DATA\\\"");  // the other copy's lettering colour
  Settings.MenuColour = 9;
  SaveSettings();
  EXPECT_EQ(Read("CONFIG.VLM"), "\"BANNER\",12,3,1,9,\"DATA\\\"\r\n");
  EXPECT_EQ(Settings.TextColour, 3);
}

// From the main menu: SETUP, CHANGE DRIVE/DIRECTORY, Y, the typed setting and Y.
std::string DriveScreenTyping(const std::string& typed) {
  return "key Up 2\nkey Enter\nkey Down 2\nkey Enter\ntype Y\ntype " + typed +
         "\nkey Enter\nshow\ntype Y\n";
}

int Beeps(const std::string& sound_log) {
  int beeps = 0;
  std::istringstream lines(sound_log);
  double start_s, frequency_hz, duration_s;
  while (lines >> start_s >> frequency_hz >> duration_s) beeps += frequency_hz == 800;
  return beeps;
}

// A double quote could not be saved in the quoted field: the drive screen
// does not take it, and beeps instead.
TEST_F(SettingsTest, TheDriveScreenRefusesATypedQuoteWithABeep) {
  WriteStandardPackage();
  Run(kPastTitle + DriveScreenTyping("MY \"DATA\""), {"", (dir_ / "sound.log").string()});
  EXPECT_NE(shown_.str().find("New Drive and Directory:  MY DATA\n"), std::string::npos);
  console_.reset();
  host_.reset();  // closes the sound log
  EXPECT_EQ(Beeps(Read("sound.log")), 2);
  EXPECT_EQ(Settings.DataPath, "MY DATA\\");
  EXPECT_EQ(Read("CONFIG.VLM"), "\"BANNER\",12,14,1,11,\"MY DATA\\\"\r\n");
}

// The data path in memory changes only once it is saved: after a failed
// save the old path stays in use.
TEST_F(SettingsTest, AFailedSaveLeavesTheDataPathAsItWas) {
  WriteTitlePicture();
  fs::create_directories("CONFIG.VLM");  // neither read nor written
  Run("key Enter\n" + DriveScreenTyping("ELSEWHERE"));
  EXPECT_EQ(Cells(7, 30, 12), "ERROR #  75 ");
  EXPECT_EQ(Settings.DataPath, "");
}

}  // namespace
}  // namespace guide_test
