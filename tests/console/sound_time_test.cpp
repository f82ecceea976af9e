// Music strings, tones, sleeping, the clock, random numbers and the keyboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/failure.h"
#include "console/music.h"
#include "tests/console/recording_host.h"
#include "tests/console/test_support.h"

namespace con {
namespace {

using testing::FailureOf;
using testing::RecordingHost;

// Tolerance for values that are plain arithmetic on doubles. Clock readings after a wait add up
// many steps and are mostly given 1e-6 or more.
constexpr double kEps = 1e-9;

// Counts semitones from C of octave 0, twelve to an octave, so A of octave 2 is 2 * 12 + 9 = 33,
// the 440 Hz reference. The N command counts from 1, which makes N34 the same note.
double NoteHz(int index) { return 440.0 * std::pow(2.0, (index - 33) / 12.0); }

// The plain "A" shows that the default octave is 4: index 57 is 1760 Hz. A flat may cross an
// octave, as O3C- is index 35, the B below. The shifts < and > stop at octaves 0 and 6 without a
// failure, so O6>C is still index 72.
TEST(MusicTest, NotesHaveTheirFrequencies) {
  struct Case {
    const char* music;
    double hz;
  };
  const std::vector<Case> cases = {
      {"O2A", 440.0},       {"O3C", 523.2511},    {"O2A#", NoteHz(34)}, {"O2A+", NoteHz(34)},
      {"O2B-", NoteHz(34)}, {"O3C-", NoteHz(35)}, {"O0C", NoteHz(0)},   {"O6B", NoteHz(83)},
      {"A", NoteHz(57)},    {"o2a", 440.0},       {"O2G", NoteHz(31)},  {"N34", 440.0},
      {"N1", NoteHz(0)},    {"N84", NoteHz(83)},  {"O3<A", 440.0},      {"O1>A", 440.0},
      {"O0<C", NoteHz(0)},  {"O6>C", NoteHz(72)}, {"O 2 A", 440.0},     {"O2;A", 440.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.music);
    // A new state for each case, because octave, length, tempo and mode outlive a parse and would
    // leak into the next one.
    MusicState music;
    auto notes = music.parse(c.music);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NEAR(notes[0].frequency_hz, c.hz, 0.001);
  }
}

TEST(MusicTest, LengthsDotsTempoAndArticulation) {
  struct Case {
    const char* music;
    double duration_s;
    double sounding_s;
  };
  // Defaults: L4, T120 (a quarter note is 0.5 s), MN (7/8 sounds).
  const std::vector<Case> cases = {
      {"C", 0.5, 0.4375},
      {"C8", 0.25, 0.21875},
      {"C1", 2.0, 1.75},
      {"C64", 1.0 / 32, 7.0 / 256},
      {"C.", 0.75, 0.65625},
      {"C4..", 1.125, 1.125 * 7 / 8},
      {"L2C", 1.0, 0.875},
      {"L16C4", 0.5, 0.4375},
      {"T60C", 1.0, 0.875},
      {"T255C", 60.0 / 255, 60.0 / 255 * 7 / 8},
      {"T32C", 60.0 / 32, 60.0 / 32 * 7 / 8},
      {"MLC", 0.5, 0.5},
      {"MSC", 0.5, 0.375},
      {"MSMNC", 0.5, 0.4375},
      {"N34", 0.5, 0.4375},
      {"L8N34.", 0.375, 0.375 * 7 / 8},
      {"P4", 0.5, 0},
      {"P8.", 0.375, 0},
      {"N0", 0.5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.music);
    MusicState music;
    auto notes = music.parse(c.music);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NEAR(notes[0].duration_s, c.duration_s, kEps);
    EXPECT_NEAR(notes[0].sounding_s, c.sounding_s, kEps);
    // A rest is a note with frequency 0 that still takes its time.
    if (c.sounding_s == 0) {
      EXPECT_EQ(notes[0].frequency_hz, 0);
    }
  }
}

TEST(MusicTest, SettingsPersistFromOneStringToTheNext) {
  MusicState music;
  // A string without notes is valid and only changes settings.
  music.parse("O2L8T60MLMB");
  auto notes = music.parse("A");
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NEAR(notes[0].frequency_hz, 440.0, 0.001);
  EXPECT_NEAR(notes[0].duration_s, 0.5, kEps);  // an eighth at 60
  EXPECT_NEAR(notes[0].sounding_s, 0.5, kEps);  // legato
  EXPECT_FALSE(music.foreground());
  // The octave shift persists as well: octave 2 becomes 3, and the next A doubles to 880 Hz.
  music.parse(">");
  EXPECT_NEAR(music.parse("A")[0].frequency_hz, 880.0, 0.001);
  music.parse("MF");
  EXPECT_TRUE(music.foreground());
}

// Many of these lie one step outside an accepted limit: C65, T31, T256, O7 and N85. O0C- and O6B+
// have valid parts, but the accidental pushes the note off the 84-note scale. The long number
// would overflow a 32-bit int, so it must not wrap round into a valid length.
TEST(MusicTest, BadStringsAreFailure5) {
  for (const char* bad :
       {"H", "C0", "C65", "L0", "L65", "O7", "T31", "T256", "N85",  "P",           "P0",
        "M", "MX", "L",   "O",  "T",   "X",  "C$",  "O0C-", "O6B+", "C99999999999"}) {
    SCOPED_TRACE(bad);
    MusicState music;
    EXPECT_EQ(FailureOf([&] { music.parse(bad); }), kIllegalFunctionCall);
  }
}

class ConsoleSoundTest : public ::testing::Test {
 protected:
  // Declared before console, which is constructed from it. Each test gets a new pair, so the clock
  // starts at 0 and music settings are at their defaults.
  RecordingHost host;
  Console console{host};
};

TEST_F(ConsoleSoundTest, ForegroundMusicWaitsForItsLastNote) {
  console.play("T120L4O2AB");
  // The wait covers the whole slot of B, up to 1.0 s, and not just its sound, which stops at
  // 0.9375 s.
  EXPECT_NEAR(host.now_s(), 1.0, 1e-6);
  ASSERT_EQ(host.tones.size(), 2u);
  EXPECT_NEAR(host.tones[0].start_s, 0.0, kEps);
  EXPECT_NEAR(host.tones[0].frequency_hz, 440.0, 0.001);
  EXPECT_NEAR(host.tones[0].duration_s, 0.4375, kEps);
  EXPECT_NEAR(host.tones[1].start_s, 0.5, kEps);
}

TEST_F(ConsoleSoundTest, BackgroundMusicReturnsAtOnceAndQueues) {
  console.play("MBL4CD");
  EXPECT_NEAR(host.now_s(), 0.0, kEps);
  EXPECT_FALSE(console.music_foreground());
  console.play("E");  // still background: queued after the first two
  EXPECT_NEAR(host.now_s(), 0.0, kEps);
  ASSERT_EQ(host.tones.size(), 3u);
  // C and D fill 0 to 1.0 s, so E starts there although the clock still reads 0. The queue keeps
  // its own end time, apart from the current time.
  EXPECT_NEAR(host.tones[2].start_s, 1.0, kEps);
  // The background mode applies to tones too.
  console.sound(1000, 18.2);
  EXPECT_NEAR(host.now_s(), 0.0, kEps);
  EXPECT_NEAR(host.tones[3].start_s, 1.5, kEps);
  // Back to foreground: the next string waits for everything queued before it.
  console.play("MFC");
  // The queue ended at 1.5 s, the tone of 18.2 ticks took it to 2.5 s, and C adds 0.5 s.
  EXPECT_NEAR(host.now_s(), 3.0, 1e-6);
}

TEST_F(ConsoleSoundTest, BoardGameWinTuneLength) {
  // A digit belongs only to the note before it, so "ccc4" is two eighths and a quarter. The >
  // comes last and raises just the final c.
  const char* tune = "MNT220L8O3ccc4ccc4c4e4c4c4eee4eee4e4g4e4e4ggg4ege4g4>c2";
  console.play(tune);
  // 12 eighths, 15 quarters and one half: 23 quarters at 220 a minute.
  EXPECT_NEAR(host.now_s(), 23 * 60.0 / 220, 1e-6);
  ASSERT_EQ(host.tones.size(), 28u);
  EXPECT_NEAR(host.tones.front().frequency_hz, 523.2511, 0.001);
  EXPECT_NEAR(host.tones.back().frequency_hz, 2 * 523.2511, 0.001);
  // The total time counts full slots, but this tone is only the heard 7/8 of its half note, about
  // 0.477 s out of 0.545 s.
  EXPECT_NEAR(host.tones.back().duration_s, 2 * 60.0 / 220 * 7 / 8, kEps);
}

// There are 18.2 ticks in a second, and a tone sounds for its whole length, without the gap that
// notes have. 37 and 32766 are the lowest and highest whole frequencies that give a tone, since
// 32767 is the pause.
TEST_F(ConsoleSoundTest, ToneDurationsAreInClockTicks) {
  struct Case {
    double hz, ticks, seconds;
  };
  for (const Case& c : std::vector<Case>{
           {440, 18.2, 1.0}, {37, 1, 1 / 18.2}, {1000, 9.1, 0.5}, {32766, 36.4, 2.0}}) {
    SCOPED_TRACE(std::to_string(c.hz) + " Hz for " + std::to_string(c.ticks) + " ticks");
    // The fixture is shared by the cases, so the clock and the list of tones keep growing; each
    // case measures its change from here.
    double start = host.now_s();
    std::size_t before = host.tones.size();
    console.sound(c.hz, c.ticks);
    EXPECT_NEAR(host.now_s() - start, c.seconds, 1e-6);
    ASSERT_EQ(host.tones.size(), before + 1);
    EXPECT_NEAR(host.tones.back().duration_s, c.seconds, 1e-9);
    EXPECT_EQ(host.tones.back().frequency_hz, c.hz);
  }
}

TEST_F(ConsoleSoundTest, Frequency32767IsASilentPauseThatKeepsItsTime) {
  console.sound(32767, 18.2);
  EXPECT_NEAR(host.now_s(), 1.0, 1e-6);
  EXPECT_TRUE(host.tones.empty());
  console.play("MB");
  console.sound(32767, 9.1);
  console.sound(500, 9.1);  // queued after the pause
  ASSERT_EQ(host.tones.size(), 1u);
  // The first pause took 1.0 s in the foreground. The second takes 0.5 s of the queue although the
  // host is given no tone for it.
  EXPECT_NEAR(host.tones[0].start_s, 1.5, 1e-6);
}

TEST_F(ConsoleSoundTest, BadTonesAreFailure5) {
  for (double hz : {36.9, 0.0, -5.0, 32768.0}) {
    SCOPED_TRACE(hz);
    EXPECT_EQ(FailureOf([&] { console.sound(hz, 1); }), kIllegalFunctionCall);
  }
  EXPECT_EQ(FailureOf([&] { console.sound(440, -1); }), kIllegalFunctionCall);
  // The arguments are checked before a tone is handed to the host, so a refused call leaves no
  // trace.
  EXPECT_TRUE(host.tones.empty());
  EXPECT_EQ(FailureOf([&] { console.play("Q"); }), kIllegalFunctionCall);
}

TEST_F(ConsoleSoundTest, BeepIs800HzForAQuarterSecond) {
  console.beep();
  ASSERT_EQ(host.tones.size(), 1u);
  EXPECT_EQ(host.tones[0].frequency_hz, 800);
  EXPECT_NEAR(host.tones[0].duration_s, 0.25, 1e-9);
  EXPECT_NEAR(host.now_s(), 0.25, 1e-6);
}

TEST_F(ConsoleSoundTest, SleepRunsItsTimeWithNoKey) {
  console.sleep(3);
  EXPECT_NEAR(host.now_s(), 3.0, 1e-6);
}

TEST_F(ConsoleSoundTest, KeyEndsSleepEarlyAndStaysToBeRead) {
  // Arrives at 1.25 s of virtual time. The sleep notices it at its next look at the keyboard,
  // hence the small tolerance below.
  host.timed_keys.push_back({1.25, "\r"});
  console.sleep(5);
  EXPECT_NEAR(host.now_s(), 1.25, 0.002);
  EXPECT_EQ(console.inkey(), "\r");
  EXPECT_EQ(console.inkey(), "");
}

TEST_F(ConsoleSoundTest, KeyAlreadyWaitingEndsSleepAtOnce) {
  host.keys.push_back("x");
  console.sleep(5);
  EXPECT_NEAR(host.now_s(), 0.0, kEps);
  EXPECT_EQ(console.inkey(), "x");
}

TEST_F(ConsoleSoundTest, TimerCountsFromTheClockOrigin) {
  console.set_clock_origin(36000);
  double first = console.timer();
  EXPECT_GE(first, 36000.0);
  EXPECT_LT(first, 36000.01);
  host.wait_s(2.5);
  EXPECT_NEAR(console.timer() - first, 2.5, 0.01);
  // One second before midnight, so the 3 s wait crosses it. A timer that stood still or ran on
  // past 86400 would break the upper bound below.
  console.set_clock_origin(86399);
  host.wait_s(3);
  double wrapped = console.timer();
  EXPECT_GE(wrapped, 0.0);
  EXPECT_LT(wrapped, 86400.0 - 1);  // past midnight it starts again at 0
}

TEST_F(ConsoleSoundTest, RandomNumbersRepeatAfterTheSameSeed) {
  // Seeds anew before each run of 2000 numbers, so a sequence depends on the seed alone and not on
  // earlier draws.
  auto draw = [&](double seed) {
    console.randomize(seed);
    std::vector<double> values;
    for (int i = 0; i < 2000; ++i) values.push_back(console.rnd());
    return values;
  };
  std::vector<double> a = draw(36000.5), b = draw(36000.5), c = draw(36001.5);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  std::set<double> distinct(a.begin(), a.end());
  // Allows a few repeats but catches a generator with a short cycle or coarse steps.
  EXPECT_GT(distinct.size(), 1900u);
  for (double value : a) {
    ASSERT_GE(value, 0.0);
    ASSERT_LT(value, 1.0);
  }
  // Both halves of [0, 1) are drawn about equally.
  auto low = std::count_if(a.begin(), a.end(), [](double v) { return v < 0.5; });
  // About 1000 are expected, with a standard deviation near 22, so the limits are very wide. The
  // seed is fixed, so the result does not vary from run to run.
  EXPECT_GT(low, 800);
  EXPECT_LT(low, 1200);
}

class KeyboardTest : public ConsoleSoundTest {};

// An empty poll moves the virtual clock, so a program that loops until a key or a time arrives
// makes progress without a real delay.
TEST_F(KeyboardTest, EmptyPollCostsOnePollInterval) {
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(console.inkey(), "");
    EXPECT_NEAR(host.now_s(), i * kPollInterval_s, 1e-12);
  }
  host.keys.push_back("a");
  double before = host.now_s();
  EXPECT_EQ(console.inkey(), "a");
  EXPECT_EQ(host.now_s(), before) << "a poll that finds a key costs nothing";
}

TEST_F(KeyboardTest, ExtendedKeysAreZeroAndScanCode) {
  struct Case {
    int scan;
    const char* name;
  };
  for (const Case& c : std::vector<Case>{{72, "Up"},
                                         {80, "Down"},
                                         {75, "Left"},
                                         {77, "Right"},
                                         {73, "PgUp"},
                                         {81, "PgDn"},
                                         {71, "Home"},
                                         {59, "F1"}}) {
    SCOPED_TRACE(c.name);
    // The first byte is NUL, so the key must be handled as a std::string with its length; as a C
    // string it would look empty. One read returns both bytes together.
    std::string key = ExtendedKey(c.scan);
    ASSERT_EQ(key.size(), 2u);
    EXPECT_EQ(key[0], '\0');
    EXPECT_EQ(static_cast<unsigned char>(key[1]), c.scan);
    host.keys.push_back(key);
    EXPECT_EQ(console.inkey(), key);
  }
}

TEST_F(KeyboardTest, LineInputEchoesAndEditsWithBackspace) {
  console.locate(5, 10);
  for (const char* key : {"A", ":", "\\", "X", "\b", "D", "\x1b"}) host.keys.push_back(key);
  // The explicit length keeps the NUL, which a plain literal would lose. This extended key and the
  // Esc before it must add nothing to the line, not even the K.
  host.keys.push_back(std::string("\x00", 1) + "K");
  host.keys.push_back("\r");
  host.keys.push_back("after");
  EXPECT_EQ(console.line_input(), "A:\\D");
  EXPECT_EQ(console.char_at(5, 10), 'A');
  EXPECT_EQ(console.char_at(5, 13), 'D');
  EXPECT_EQ(console.char_at(5, 14), ' ') << "the erased X is blanked";
  EXPECT_EQ(console.row(), 6);
  EXPECT_EQ(console.column(), 1);
  EXPECT_EQ(console.inkey(), "after") << "the key after Enter is left";
}

TEST_F(KeyboardTest, BackspaceOnAnEmptyLineDoesNothing) {
  console.locate(3, 1);
  // Fills columns 1 and 2, so input starts at column 3 and backspace may not go left of that.
  console.print("> ");
  host.keys = {"\b", "\b", "o", "k", "\r"};
  EXPECT_EQ(console.line_input(), "ok");
  EXPECT_EQ(console.char_at(3, 1), '>') << "the prompt is not erased";
  EXPECT_EQ(console.char_at(3, 3), 'o');
}

// Keys past the 255th character are ignored, and the line still ends at Enter.
TEST_F(KeyboardTest, LineInputKeepsAtMost255Characters) {
  const struct {
    int typed;
    std::size_t kept;
  } cases[] = {{254, 254}, {255, 255}, {256, 255}, {300, 255}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.typed) + " typed");
    // Lines this long run over several rows, so each case starts on an empty page at row 1.
    console.cls();
    std::string typed;
    for (int i = 0; i < c.typed; ++i) typed += static_cast<char>('a' + i % 26);
    for (char ch : typed) host.keys.emplace_back(1, ch);
    host.keys.push_back("\r");
    host.keys.push_back("after");
    std::string line = console.line_input();
    EXPECT_EQ(line.size(), c.kept) << "characters kept";
    // Uses the length actually returned, so a wrong count is reported once, above, and this check
    // speaks only of content.
    EXPECT_EQ(line, typed.substr(0, line.size())) << "the first ones, in order";
    // The surplus letters must be consumed and not left in the queue, or this read would return
    // one of them. It also empties the queue for the next case.
    EXPECT_EQ(console.inkey(), "after") << "Enter still ends the line";
  }
}

// The poll has already moved "a" from the host into the console, so a discard has two places to
// empty: the held key and the "b" and "c" still in the host.
TEST_F(KeyboardTest, DiscardDropsKeysTypedAhead) {
  host.keys = {"a", "b", "c"};
  EXPECT_TRUE(console.key_waiting());  // "a" now held by the console
  console.discard_keys();
  EXPECT_EQ(console.inkey(), "");
  host.keys = {"d"};
  EXPECT_EQ(console.inkey(), "d");
}

TEST(PrinterTest, LinesEndInCarriageReturnLineFeed) {
  RecordingHost host;
  Console console(host);
  console.lprint("Name: ");
  console.lprint_line("Q1");
  console.lprint("\x0c");
  console.lprint_end_job();
  // Only lprint_line adds a line end. Ending the job is counted by the host but sends no byte, so
  // the form feed comes from the program itself.
  EXPECT_EQ(host.printed, "Name: Q1\r\n\x0c");
  EXPECT_EQ(host.jobs, 1);
}

}  // namespace
}  // namespace con
