// The headless host: scripts, the screen as text and PNG, the sound log, the
// printer capture and the delivery of keys.
#include "hosts/headless/scripted_host.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/failure.h"
#include "hosts/headless/png.h"
#include "tests/console/test_support.h"

namespace con {
namespace {

namespace fs = std::filesystem;
using Kind = ScriptCommand::Kind;
using testing::FileContents;

TEST(ParseScriptTest, ParsesEachCommand) {
  struct Case {
    const char* line;
    Kind kind;
    // One string per key press. A repeat count multiplies the entries, and an extended key such as
    // Up is a single two-byte string.
    std::vector<std::string> keys;
    double seconds;
    std::string path;
  };
  const std::string up = ExtendedKey(scan::kUp);
  const std::vector<Case> cases = {
      {"type abc", Kind::kKeys, {"a", "b", "c"}, 0, ""},
      {"type a b", Kind::kKeys, {"a", " ", "b"}, 0, ""},
      {"type \xC3\xA9", Kind::kKeys, {"\x82"}, 0, ""},  // e acute is 130 in code page 437
      {"key Enter", Kind::kKeys, {"\r"}, 0, ""},
      {"key Esc 3", Kind::kKeys, {"\x1b", "\x1b", "\x1b"}, 0, ""},
      {"key Up 2", Kind::kKeys, {up, up}, 0, ""},
      {"key PgDn", Kind::kKeys, {ExtendedKey(81)}, 0, ""},
      {"key F10", Kind::kKeys, {ExtendedKey(68)}, 0, ""},
      {"key Ctrl+S", Kind::kKeys, {"\x13"}, 0, ""},
      {"key Backspace", Kind::kKeys, {"\b"}, 0, ""},
      {"  key Space", Kind::kKeys, {" "}, 0, ""},
      {"wait 2.5", Kind::kWait, {}, 2.5, ""},
      {"wait 0", Kind::kWait, {}, 0, ""},
      {"show", Kind::kShow, {}, 0, ""},
      {"png out/screen one.png", Kind::kPng, {}, 0, "out/screen one.png"},
      {"png   shot.png", Kind::kPng, {}, 0, "shot.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<ScriptCommand> script = ParseScript(c.line);
    ASSERT_EQ(script.size(), 1u);
    EXPECT_EQ(script[0].kind, c.kind);
    EXPECT_EQ(script[0].keys, c.keys);
    // Exact comparison is sound here because 2.5 and 0 have exact binary values.
    EXPECT_EQ(script[0].seconds, c.seconds);
    EXPECT_EQ(script[0].path, c.path);
    EXPECT_EQ(script[0].line, 1);
  }
}

TEST(ParseScriptTest, SkipsCommentsAndBlankLinesAndCountsLines) {
  auto script = ParseScript("# a comment\n\n   \r\n  # indented comment\ntype x\r\nshow\n");
  ASSERT_EQ(script.size(), 2u);
  EXPECT_EQ(script[0].line, 5);
  EXPECT_EQ(script[0].keys, std::vector<std::string>{"x"});  // the carriage return is not typed
  EXPECT_EQ(script[1].line, 6);
}

TEST(ParseScriptTest, BadLinesNameTheirLine) {
  for (const char* bad :
       {"jump", "type", "key", "key Enterr", "key Esc 0", "key Esc x", "key Esc 2 3", "wait",
        "wait -1", "wait soon", "wait 1 2", "show me", "png", "type \xFF"}) {
    SCOPED_TRACE(bad);
    // The comment line makes the bad line the second command but the third line, so a parser that
    // counted commands instead of lines would fail here.
    std::string text = "type ok\n# fine\n" + std::string(bad) + "\n";
    try {
      ParseScript(text);
      ADD_FAILURE() << "accepted";
    } catch (const ScriptError& error) {
      EXPECT_NE(std::string(error.what()).find("line 3"), std::string::npos) << error.what();
    }
  }
}

// A temporary folder for the files a host writes.
class ScriptedHostTest : public ::testing::Test {
 protected:
  // Must stay above dir_, whose initializer calls folder_.path(); members are initialized in
  // declaration order.
  testing::WorkFolder folder_{"vlmr-host"};
  fs::path dir_ = folder_.path();
  std::ostringstream screen_;
};

// The script holds three keys in all, so the fourth read finds it used up and throws.
TEST_F(ScriptedHostTest, KeysAreDeliveredOnlyToReadsAndInOrder) {
  ScriptedHost host(ParseScript("type ab\nkey Down\n"), {}, screen_);
  Console console(host);
  console.discard_keys();  // runs no command and drops no scripted key
  EXPECT_EQ(console.inkey(), "a");
  console.discard_keys();
  EXPECT_EQ(console.inkey(), "b");
  EXPECT_EQ(console.inkey(), ExtendedKey(scan::kDown));
  EXPECT_EQ(host.now_s(), 0) << "keys that are there cost no time";
  EXPECT_THROW(console.inkey(), ProgramEnd);
}

// A key's count runs from 1 to 100000: at either end the key is delivered
// that many times and then the run ends; one past either end is refused,
// naming its line.
TEST_F(ScriptedHostTest, AKeyCountRunsFrom1To100000) {
  struct Case {
    const char* count;
    int delivered;  // 0: the line is refused
  } cases[] = {{"1", 1}, {"100000", 100000}, {"0", 0}, {"100001", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    std::string text = "# keys\nkey Enter " + std::string(c.count) + "\n";
    if (c.delivered == 0) {
      try {
        ParseScript(text);
        ADD_FAILURE() << "accepted";
      } catch (const ScriptError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "script line 2: bad count '" + std::string(c.count) + "'");
      }
      continue;
    }
    ScriptedHost host(ParseScript(text), {}, screen_);
    Console console(host);
    int delivered = 0;
    try {
      while (console.inkey() == "\r") ++delivered;
      ADD_FAILURE() << "another key came";
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.status(), 0);
    }
    EXPECT_EQ(delivered, c.delivered);
  }
}

// The sleep looks for a key before it lets time pass, so the clock stays at 0 instead of reaching
// 5. Noticing the key must not move it to a place that the discard empties.
TEST_F(ScriptedHostTest, KeyThatEndsASleepSurvivesADiscard) {
  ScriptedHost host(ParseScript("key Enter\n"), {}, screen_);
  Console console(host);
  console.sleep(5);  // ended at once by the script's key, which stays
  EXPECT_EQ(host.now_s(), 0);
  console.discard_keys();
  EXPECT_EQ(console.inkey(), "\r");
}

TEST_F(ScriptedHostTest, UsedUpScriptEndsTheRunWithStatus0) {
  ScriptedHost host(ParseScript(""), {}, screen_);
  Console console(host);
  // A program that polls for keys in a loop would never stop once the script ran dry, so the end
  // arrives as an exception that unwinds through the read.
  try {
    console.inkey();
    ADD_FAILURE() << "no end";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status(), 0);
  }
}

TEST_F(ScriptedHostTest, WaitLetsVirtualTimePassWithNoKey) {
  ScriptedHost host(ParseScript("wait 2\ntype x\n"), {}, screen_);
  Console console(host);
  int empty_polls = 0;
  std::string key;
  while ((key = console.inkey()).empty()) ++empty_polls;
  EXPECT_EQ(key, "x");
  // Time advances in whole poll intervals, so the key may turn up a step or so away from 2 s. The
  // count of empty polls gets the same slack, since each one costs one interval.
  EXPECT_NEAR(host.now_s(), 2.0, 2 * kPollInterval_s);
  EXPECT_NEAR(empty_polls, 2.0 / kPollInterval_s, 2);
}

TEST_F(ScriptedHostTest, WaitDuringSleepLetsTheSleepRunOut) {
  ScriptedHost host(ParseScript("wait 10\nkey Enter\n"), {}, screen_);
  Console console(host);
  // Uses up 3 of the 10 seconds of the wait. The remaining 7 carry over into the next sleep, which
  // therefore ends at 10 s and not at 33 s.
  console.sleep(3);
  EXPECT_NEAR(host.now_s(), 3.0, 2 * kPollInterval_s);
  console.sleep(30);  // the Enter at 10 s ends this one early and stays to be read
  EXPECT_NEAR(host.now_s(), 10.0, 2 * kPollInterval_s);
  EXPECT_EQ(console.inkey(), "\r");
}

TEST_F(ScriptedHostTest, ShowPrintsTheTextScreenAsUtf8) {
  // The read at the end is what makes the host run "show", so the output holds all that was
  // printed before it. The "type x" gives that read a key to return; without it the read would
  // throw ProgramEnd.
  ScriptedHost host(ParseScript("show\ntype x\n"), {}, screen_);
  Console console(host);
  console.locate(1, 1);
  console.print("\xC9\xCD\xBB");  // double corners and line
  console.locate(3, 5);
  console.print("Hello   ");
  // Page 1 becomes the page written to while page 0 stays visible, so the text that follows must
  // not appear in the output.
  console.set_pages(1, 0);
  console.print("hidden page");
  console.inkey();
  std::vector<std::string> lines;
  std::istringstream in(screen_.str());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[0], "\u2554\u2550\u2557");
  EXPECT_EQ(lines[1], "");
  // Column 5 leaves four leading blanks, which are kept; the three trailing ones are dropped.
  EXPECT_EQ(lines[2], "    Hello");
}

TEST_F(ScriptedHostTest, ShowReadsTheGraphicsGridBack) {
  ScriptedHost host(ParseScript("show\ntype x\n"), {}, screen_);
  Console console(host);
  console.set_graphics_mode();
  console.locate(2, 3);
  console.print("SCORE 12");
  console.inkey();
  std::istringstream in(screen_.str());
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Graphics mode also gives 25 lines, with the text at its own row and column: row 2 is lines[1],
  // and column 3 means two blanks before it.
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[1], "  SCORE 12");
  EXPECT_EQ(lines[0], "");
}

TEST_F(ScriptedHostTest, PngIsTheVisibleScreenAt640x400) {
  fs::path png = dir_ / "shot.png";
  ScriptedHost host(ParseScript("png " + png.string() + "\ntype x\n"), {}, screen_);
  Console console(host);
  console.set_graphics_mode();
  // Both corners are included, so this covers 10 by 10 pixels. Doubled, they fill 0 to 19 in each
  // direction of the picture: (19, 19) is the last white pixel on the diagonal and (20, 20) the
  // first black one.
  console.fill_box(0, 0, 9, 9, 3);  // white in palette 1
  console.inkey();
  RgbImage image = ReadPng(png.string());
  ASSERT_EQ(image.width, kFrameWidth);
  ASSERT_EQ(image.height, kFrameHeight);
  EXPECT_EQ(image.pixels[0], 0xAAAAAAu);
  EXPECT_EQ(image.pixels[19 * kFrameWidth + 19], 0xAAAAAAu);  // doubled
  EXPECT_EQ(image.pixels[20 * kFrameWidth + 20], 0x000000u);
}

TEST_F(ScriptedHostTest, SoundLogHasOneLinePerTone) {
  fs::path log = dir_ / "sound.log";
  {
    ScriptedHost host(ParseScript(""), {"", log.string()}, screen_);
    Console console(host);
    console.play("T120L4O2AP4MLO3C");
    console.sound(32767, 18.2);  // a silent pause: no line
    console.beep();
  }
  // Columns are start, frequency and sounding time. A takes 0.5 s but sounds for 7/8 of it, and
  // the rest P4 fills up to 1.0. The legato C sounds its full 0.5 s, the silent pause runs from
  // 1.5 to 2.5, and the beep follows.
  EXPECT_EQ(FileContents(log),
            "0.000000 440.00 0.437500\n"
            "1.000000 523.25 0.500000\n"
            "2.500000 800.00 0.250000\n");
}

TEST_F(ScriptedHostTest, PrinterCaptureAppendsEveryByte) {
  fs::path capture = dir_ / "printer.out";
  // Existing content shows whether the capture is appended to or truncated.
  testing::WriteFile(capture, "earlier run\r\n");
  ScriptedHost host(ParseScript(""), {capture.string(), ""}, screen_);
  Console console(host);
  console.lprint_line("QUIZ");
  // The literal is split because E is a hex digit and would be read as part of the \x1b escape.
  // The length of 4 is given because the text contains a NUL.
  console.lprint(
      std::string("\x1b"
                  "E\0\x0c",
                  4));
  console.lprint_end_job();
  // 13 bytes from the earlier run, 6 for QUIZ and its line end, and 4 raw ones make 23, so ending
  // the job adds none. The host is still alive here, so the bytes must already have reached the
  // file.
  EXPECT_EQ(FileContents(capture), std::string("earlier run\r\nQUIZ\r\n\x1b"
                                               "E\0\x0c",
                                               23));
}

// A capture that cannot be opened, or whose bytes the disk refuses (a full
// device takes the open and fails the write), is a printer that fails.
TEST_F(ScriptedHostTest, UnwritablePrinterCaptureIsDeviceFault) {
  for (const fs::path& capture : {dir_ / "no such folder" / "printer.out", fs::path("/dev/full")}) {
    SCOPED_TRACE(capture.string());
    ScriptedHost host(ParseScript(""), {capture.string(), ""}, screen_);
    Console console(host);
    // The host and console are built outside the try block, so a bad capture must go unreported
    // until something is printed.
    try {
      console.lprint_line("x");
      ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.number(), kDeviceFault);
    }
  }
}

// Unlike the printer capture, the log is opened by the constructor, so a missing folder stops the
// run before any program code executes.
TEST_F(ScriptedHostTest, UnwritableSoundLogIsRefusedAtTheStart) {
  EXPECT_THROW(ScriptedHost(ParseScript(""), {"", (dir_ / "none" / "s.log").string()}, screen_),
               std::runtime_error);
}

}  // namespace
}  // namespace con
