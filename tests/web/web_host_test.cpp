// The browser host on a page of its own: the program's clock against the
// page's, handing control to the browser, frames, the text mirror, tones,
// printed sheets and keys.
#include "hosts/web/web_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/screen_text.h"
#include "hosts/printer/sheet_text.h"
#include "tests/web/fake_page.h"

namespace con {
namespace {

using testing::FakePage;

// The members' order matters: origin is read from the page before anything runs, the host is built
// on the page and the console on the host. The page gets the host's address in the constructor
// body, once the host exists.
struct Rig {
  FakePage page;
  double origin = page.now_s();  // host time 0
  WebHost host{page};
  Console console{host};
  Rig() { page.host = &host; }
  double now() { return page.now_s(); }
  // Polls the keyboard as a waiting program does until the page's clock has
  // moved this far; returns the number of polls.
  int poll_for(double seconds) {
    // Nothing but the polls runs in this loop, so it ends because empty polls move the page's
    // clock. The last poll may pass the end a little.
    double end = now() + seconds;
    int polls = 0;
    while (now() < end) {
      console.inkey();
      ++polls;
    }
    return polls;
  }
};

BrowserKey Key(const std::string& key, const std::string& code) {
  BrowserKey event;
  event.key = key;
  event.code = code;
  return event;
}

// The longest stretch of page time between two hand-overs to the browser.
double LongestHold(const FakePage& page) {
  // Fewer than two sleeps give 0, and the time before the first sleep and after the last is not
  // measured.
  double longest = 0;
  for (std::size_t i = 1; i < page.sleeps.size(); ++i) {
    const auto& before = page.sleeps[i - 1];
    // The wake time is the one asked for, so a timer's lateness counts as holding. A sleep at
    // 1.000 for 0.004 followed by one at 1.020 is a hold of 0.016. A negative request counts as no
    // sleep.
    double woke = before.at_s + std::max(before.asked_s, 0.0);
    longest = std::max(longest, page.sleeps[i].at_s - woke);
  }
  return longest;
}

TEST(WebHostTiming, PollsKeepTheProgramsClockWithoutASleepEach) {
  // Browsers fire timers late, by little when idle and by more when busy.
  for (double lateness_s : {0.0005, 0.004, 0.012}) {
    SCOPED_TRACE("timers late by " + std::to_string(lateness_s));
    Rig rig;
    rig.page.lateness_s = lateness_s;
    double start = rig.now();
    for (int i = 0; i < 1000; ++i) rig.console.inkey();
    double elapsed = rig.now() - start;
    EXPECT_GE(elapsed, 0.999);  // a thousand empty polls are a second
    // The clock may run over by the last hand-over alone: one frame, one late timer and a
    // millisecond of slack. Lateness added up over many sleeps would break this.
    EXPECT_LE(elapsed, 1.0 + WebHost::kFrame_s + lateness_s + 0.001);
    // Eighty sleeps in a second are one for every 12.5 polls.
    EXPECT_LT(rig.page.sleeps.size(), 80u) << "the host must not sleep once a poll";
  }
}

TEST(WebHostTiming, PausesSleepsAndTonesEndOnTime) {
  enum class Wait { kPause, kSleep, kTone, kShortWait };
  struct Case {
    const char* name;
    double seconds;
    Wait wait;
  } cases[] = {
      {"the board game's message box at Speed 12", 12 * 900 * kPauseUnit_s, Wait::kPause},
      {"a street-map step at Speed 12", 12 * 25 * kPauseUnit_s, Wait::kPause},
      {"the title picture", 5, Wait::kSleep},
      {"the credit", 3, Wait::kSleep},
      {"a one-tick tone in the foreground", 1 / kTicksPerSecond, Wait::kTone},
      {"a silent pause of ten ticks", 10 / kTicksPerSecond, Wait::kTone},
      {"a wait shorter than a poll", 0.0004, Wait::kShortWait},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    // With music in the foreground, sound() holds the program until its tone ends, so a tone can
    // be timed like a pause.
    rig.console.play("MF");
    rig.poll_for(2);  // quiet already: the idle steps are in use
    rig.console.pause(0.1);
    rig.page.advance(0.0006);  // the program's own work before the wait
    double start = rig.now();
    switch (c.wait) {
      case Wait::kPause:
        rig.console.pause(c.seconds);
        break;
      case Wait::kSleep:
        rig.console.sleep(c.seconds);
        break;
      case Wait::kTone:
        // sound() takes ticks, so the seconds are turned back: 1 / kTicksPerSecond becomes one
        // tick again.
        rig.console.sound(440, c.seconds * kTicksPerSecond);
        break;
      case Wait::kShortWait:
        // This wait goes straight to the host, without the console between.
        rig.host.wait_s(c.seconds);
        break;
    }
    double elapsed = rig.now() - start;
    // A wait right after idle polls may make up one frame of their oversleep,
    // and never ends a frame late.
    EXPECT_GE(elapsed, c.seconds - WebHost::kFrame_s - 0.001);
    // The one percent grows with the wait: 5 seconds may take 5.05, plus the page's shortest sleep
    // and a millisecond.
    EXPECT_LE(elapsed, c.seconds * 1.01 + rig.page.min_sleep_s + 0.001);
  }
}

TEST(WebHostTiming, AQuietKeyReadSleepsInLongerSteps) {
  Rig rig;
  // The quiet time is passed first, so that the sleeps counted from here on are all idle ones.
  rig.poll_for(WebHost::kQuietBeforeIdle_s + 0.1);
  std::size_t before = rig.page.sleeps.size();
  int polls = rig.poll_for(8);
  std::size_t sleeps = rig.page.sleeps.size() - before;
  // Eight seconds at a thousand polls a second are 8000, however long each sleep is.
  EXPECT_NEAR(polls, 8000, 300);  // the polls still keep time
  // Sleeping a full idle step each time would need 8 / kIdleStep_s sleeps; a tenth more is
  // allowed.
  EXPECT_LE(sleeps, static_cast<std::size_t>(8 / WebHost::kIdleStep_s * 1.1));
  for (std::size_t i = before; i < rig.page.sleeps.size(); ++i)
    EXPECT_LE(rig.page.sleeps[i].asked_s, WebHost::kIdleStep_s + 1e-9);
}

TEST(WebHostTiming, AKeyEndsAnIdleSleepAtOnce) {
  Rig rig;
  rig.poll_for(3);
  // The press falls 12.3 ms ahead, between two whole milliseconds, so it does not coincide with a
  // poll counted from here.
  double pressed = rig.now() + 0.0123;
  rig.page.keys_to_come.push_back({pressed, Key("a", "KeyA")});
  std::string key;
  while ((key = rig.console.inkey()).empty()) {
  }
  EXPECT_EQ(key, "a");
  // One poll of a millisecond and a little slack: the key may not wait for the idle sleep to run
  // out.
  EXPECT_LE(rig.now() - pressed, 0.0011);
}

TEST(WebHostTiming, ABusyProgramStillHandsOverEveryFrame) {
  Rig rig;
  for (int i = 0; i < 400; ++i) {
    rig.page.advance(0.004);  // work that takes longer than the poll it is followed by
    rig.console.inkey();
  }
  // The host gets control only in inkey(), so a frame that falls due just after a poll waits for
  // one more piece of work, 4 ms here.
  EXPECT_LE(LongestHold(rig.page), WebHost::kFrame_s + 0.004 + 1e-9);
}

TEST(WebHostTiming, AStallIsLetGoAndAPauseAfterItStillPauses) {
  Rig rig;
  // A poll before the stall gives the host a recent time to measure the two lost seconds from.
  rig.console.inkey();
  rig.page.advance(2);  // the tab was in the background
  double start = rig.now();
  rig.console.pause(0.5);
  // The stall is longer than the pause, so if all of it were made up the pause would end at once.
  // At most kMaxCatchUp_s may be taken off.
  EXPECT_GE(rig.now() - start, 0.5 - WebHost::kMaxCatchUp_s - 0.001);
  EXPECT_LE(rig.now() - start, 0.5 + 0.002);
}

TEST(WebHostFrames, AChangedScreenIsShownWhenTheProgramWaitsAndHandedOverAtOnce) {
  Rig rig;
  rig.console.inkey();
  std::size_t shown = rig.page.shows_at.size();
  ASSERT_GE(shown, 1u);  // the first frame
  rig.poll_for(0.5);
  EXPECT_EQ(rig.page.shows_at.size(), shown) << "an unchanged screen is not drawn again";

  rig.console.print("Hello");
  double printed_at = rig.now();
  std::size_t sleeps_before = rig.page.sleeps.size();
  // The limit of 100 polls lets a frame that is never shown fail at the assertion below instead of
  // looping for good.
  for (int polls = 0; polls < 100 && rig.page.shows_at.size() == shown; ++polls)
    rig.console.inkey();
  ASSERT_EQ(rig.page.shows_at.size(), shown + 1);
  double shown_at = rig.page.shows_at.back();
  EXPECT_LE(shown_at - printed_at, WebHost::kLookInterval_s);
  ASSERT_GT(rig.page.sleeps.size(), sleeps_before);
  // sleeps_before is the index of the first sleep since the print. A sleep taken before the frame
  // was shown would stand there with an earlier time, and the exact comparison would fail.
  EXPECT_EQ(rig.page.sleeps[sleeps_before].at_s, shown_at)
      << "the browser gets the frame with the first hand-over after the change";
  // The canvas holds the rasterised screen: the "H" is drawn in grey at the top left.
  bool ink = false;
  // The first character cell is 8 by 16 pixels. A pixel takes four bytes, row after row, and its
  // first byte is compared, so (0, 1) is at 4 * kFrameWidth.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) ink |= rig.page.last_frame[4 * (y * kFrameWidth + x)] == 0xAA;
  EXPECT_TRUE(ink);
}

TEST(WebHostFrames, AtMostOneFrameAFrameTimeAndTheLastStateAlwaysShown) {
  Rig rig;
  rig.console.inkey();
  std::size_t before = rig.page.shows_at.size();
  double start = rig.now();
  // Each turn overwrites the same place and polls once, so the screen changes far more often than
  // frames may be shown.
  for (int i = 0; i < 300; ++i) {
    rig.console.locate(1, 1);
    rig.console.print_number(i);
    rig.console.inkey();
  }
  double elapsed = rig.now() - start;
  std::size_t frames = rig.page.shows_at.size() - before;
  // The division drops a part frame, and the 2 leaves room for a frame at either end of the
  // stretch.
  EXPECT_LE(frames, static_cast<std::size_t>(elapsed / WebHost::kFrame_s) + 2);
  // The last number may still be held back by the frame limit, so the polls go on until it is due.
  rig.poll_for(0.1);
  ASSERT_FALSE(rig.page.mirrors.empty());
  // The number is printed with a blank in the place of its sign, which makes four characters.
  EXPECT_EQ(rig.page.mirrors.back().substr(0, 4), " 299") << "the last state reaches the page";
}

TEST(WebHostFrames, BlinkingShowsEveryPhaseWhileIdle) {
  Rig rig;
  rig.console.color(16 + 7, 0);  // blinking text
  rig.console.print("blink");
  rig.poll_for(2);
  std::size_t before = rig.page.shows_at.size();
  rig.poll_for(3);
  // Only the frames of the last three seconds count; those of the settling time are left out.
  std::vector<double> shows(rig.page.shows_at.begin() + before, rig.page.shows_at.end());
  // Blinking text changes every quarter second (two phases of an eighth).
  EXPECT_NEAR(static_cast<double>(shows.size()), 3 * 4, 2);
  for (double t : shows) {
    // The remainder is how long after a phase change the frame came: with phases of an eighth,
    // 0.253 gives 0.003. The 1e-9 keeps a frame exactly on a change from rounding to just below
    // it, which would read as nearly a whole phase late.
    double into_phase = std::fmod(t - rig.origin + 1e-9, 1.0 / kBlinkPhasesPerSecond);
    EXPECT_LT(into_phase, 0.006) << "a phase change is shown late";
  }
}

TEST(WebHostMirror, TextScreensAsShowAndGraphicsScreensByName) {
  Rig rig;
  rig.console.locate(3, 10);
  rig.console.print("MAIN MENU");
  rig.console.inkey();
  std::string text;
  for (const std::string& line : ScreenText(rig.console.video())) text += line + "\n";
  ASSERT_FALSE(rig.page.mirrors.empty());
  // The mirror puts line ends between its lines but none after the last, so one is added to match.
  EXPECT_EQ(rig.page.mirrors.back() + "\n", text);

  std::size_t mirrors = rig.page.mirrors.size();
  rig.console.locate(3, 10);
  rig.console.print("MAIN MENU");  // the same words again
  rig.console.inkey();
  // The mirror is sent by its text: printing the same words in the same place sends nothing.
  EXPECT_EQ(rig.page.mirrors.size(), mirrors);

  rig.console.set_graphics_mode();
  rig.console.locate(14, 5);
  rig.console.print("Go forward  3  spaces.");
  rig.poll_for(0.05);
  // Until a picture is named, a graphics screen gets a general first line, followed by the text
  // printed on it.
  EXPECT_EQ(rig.page.mirrors.back(), "A graphics screen.\nGo forward  3  spaces.");
  rig.host.picture_shown("DATA\\Board.PIC");
  rig.poll_for(0.05);
  EXPECT_EQ(rig.page.mirrors.back(), "Tamsy's Journey: the board.\nGo forward  3  spaces.");
}

TEST(WebHostMirror, TheLiveRegionSaysOnlyWhatChanged) {
  Rig rig;
  rig.console.locate(1, 30);
  rig.console.print("CHANGE DRIVE/DIRECTORY");
  rig.console.locate(16, 1);
  rig.console.print("Do you wish to change this setting?  (Y/N)");
  rig.poll_for(0.05);
  ASSERT_EQ(rig.page.announced.size(), 1u);
  EXPECT_EQ(rig.page.announced[0],
            "CHANGE DRIVE/DIRECTORY. Do you wish to change this setting? (Y/N)");
  // The rest of the screen changes: the mirror follows, the live region is quiet.
  std::size_t mirrors = rig.page.mirrors.size();
  rig.console.locate(9, 1);
  rig.console.print("Examples of valid settings are:");
  rig.poll_for(0.05);
  EXPECT_EQ(rig.page.mirrors.size(), mirrors + 1);
  EXPECT_EQ(rig.page.announced.size(), 1u);
  // What it asks changes.
  rig.console.locate(24, 20);
  rig.console.print("Is this correct?  (Y/N)");
  rig.poll_for(0.05);
  ASSERT_EQ(rig.page.announced.size(), 2u);
  EXPECT_EQ(rig.page.announced[1], "CHANGE DRIVE/DIRECTORY. Is this correct? (Y/N)");
}

TEST(WebHostKeys, ATapIsTheKeysOfWhatIsShownThere) {
  Rig rig;
  EXPECT_EQ(rig.host.tap(0.5, 0.5), 0) << "nothing shown yet";
  rig.console.locate(16, 1);
  rig.console.print("Do you wish to change this setting?  (Y/N)");
  rig.poll_for(0.05);
  // The Y of "(Y/N)" stands in column 39 of row 16 (1-based).
  const double y_x = 38.5 / 80, y_y = 15.5 / 25;
  EXPECT_EQ(rig.host.tap(y_x, y_y), 1);
  EXPECT_EQ(rig.host.tap(y_x, y_y), 0) << "a key not yet read: the screen may be about to change";
  EXPECT_EQ(rig.console.inkey(), "y");
  EXPECT_EQ(rig.host.tap(0.05, 0.05), 0) << "nothing there";
  EXPECT_EQ(rig.console.inkey(), "");
  EXPECT_EQ(rig.page.taken, std::vector<std::string>{"y"});
}

TEST(WebHostSound, APhraseKeepsItsSpacingAFixedLeadAhead) {
  Rig rig;
  // The audio clock is set well apart from the page's, so a host time passed on unchanged would
  // miss every check below.
  rig.page.audio_clock_offset_s = 40;
  double t = rig.host.now_s();
  rig.host.tone(t, 440, 0.25);
  rig.host.tone(t + 0.25, 523.25, 0.25);
  // The second tone ends at 0.5, so this one follows a quarter second of silence.
  rig.host.tone(t + 0.75, 659.26, 0.1);  // after a rest in the phrase
  ASSERT_EQ(rig.page.tones.size(), 3u);
  const auto& first = rig.page.tones[0];
  EXPECT_NEAR(first.when_s, rig.page.audio_now_s() + WebHost::kSoundLead_s, 1e-9);
  // The page's clock does not move between the three calls. The spacing must therefore come from
  // the start times given, not from the moment of each call.
  EXPECT_NEAR(rig.page.tones[1].when_s - first.when_s, 0.25, 1e-9);
  EXPECT_NEAR(rig.page.tones[2].when_s - first.when_s, 0.75, 1e-9);

  // After the phrase has sounded, the next is mapped afresh from the clock.
  rig.page.advance(2);
  rig.host.tone(rig.host.now_s(), 440, 0.1);
  EXPECT_NEAR(rig.page.tones.back().when_s, rig.page.audio_now_s() + WebHost::kSoundLead_s, 1e-9);
}

TEST(WebHostSound, LateTimersDoNotDelayTheNextTone) {
  Rig rig;
  rig.page.lateness_s = 0.012;  // a busy browser
  rig.page.audio_clock_offset_s = 40;
  rig.console.play("MF");
  for (int i = 0; i < 5; ++i) {
    rig.console.sound(100 + 10 * i, 1);
    // The silence also holds the program, so one tone starts 11 ticks after the one before.
    rig.console.sound(kSilentHz, 10);
  }
  // The five silences do not reach the page as tones.
  ASSERT_EQ(rig.page.tones.size(), 5u);
  // Both waits of a turn can end 12 ms late, yet the starts must stay 11 ticks apart almost
  // exactly, so lateness may not carry over into the next tone.
  for (std::size_t i = 1; i < rig.page.tones.size(); ++i)
    EXPECT_NEAR(rig.page.tones[i].start_s - rig.page.tones[i - 1].start_s, 11 / kTicksPerSecond,
                1e-9)
        << "tone " << i;
}

TEST(WebHostSound, ToneThatCannotSoundIsOnlyRecorded) {
  struct Case {
    const char* name;
    double audio_offset_s, frequency_hz;
  } cases[] = {
      {"no sound yet (before the first key)", -1, 440},
      {"above hearing, as the window's", 40, 25000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    rig.page.audio_clock_offset_s = c.audio_offset_s;
    rig.host.tone(rig.host.now_s(), c.frequency_hz, 0.2);
    ASSERT_EQ(rig.page.tones.size(), 1u);
    // A negative time marks a tone that is noted, with its frequency, but not scheduled.
    EXPECT_LT(rig.page.tones[0].when_s, 0);
    EXPECT_EQ(rig.page.tones[0].frequency_hz, c.frequency_hz);
  }
}

TEST(WebHostPrinter, EachSheetIsOneDialogOfItsText) {
  Rig rig;
  // The sheet opens with a printer command of three bytes, ESC, N and the \n as its argument,
  // which leaves no text behind. The byte 0x81 is a u umlaut in the PC character set and comes out
  // as two bytes of UTF-8.
  const std::string sheet = "\x1bN\n\r\r\rQUIZ \x81\r\n1. Who?\r\n";
  rig.host.printer_end_job();  // nothing printed: no dialog
  // The first nine bytes end inside the word QUIZ: the pieces must be joined until the job ends.
  rig.host.printer_write(sheet.substr(0, 9));
  rig.host.printer_write(sheet.substr(9));
  rig.host.printer_end_job();
  rig.host.printer_write("second\r\n");
  rig.host.printer_end_job();
  ASSERT_EQ(rig.page.printed.size(), 2u);
  EXPECT_EQ(rig.page.printed[0], PrinterSheetText(sheet));
  // The text is also spelled out, so the check does not rest on PrinterSheetText alone.
  EXPECT_EQ(rig.page.printed[0], "\r\r\rQUIZ \xC3\xBC\r\n1. Who?\r\n");
  EXPECT_EQ(rig.page.printed[1], "second\r\n");
}

TEST(WebHostKeys, KeysQueueUpToTheTypeAheadAndAreRecordedWhenRead) {
  Rig rig;
  // More keys than the queue holds; those beyond kTypeAheadKeys are dropped.
  for (int i = 0; i < 20; ++i) rig.host.key_event(Key("x", "KeyX"));
  BrowserKeyResult full = rig.host.key_event([] {
    BrowserKey alt_enter = Key("Enter", "Enter");
    alt_enter.alt = true;
    return alt_enter;
  }());
  // Alt+Enter is answered even with the queue full, and it adds no key to the reads below.
  EXPECT_TRUE(full.full_screen);
  int read = 0;
  while (!rig.console.inkey().empty()) ++read;
  EXPECT_EQ(read, kTypeAheadKeys);
  // A key is recorded once when the program reads it, so the dropped ones leave no record.
  EXPECT_EQ(rig.page.taken.size(), static_cast<std::size_t>(kTypeAheadKeys));

  rig.host.key_event(Key("ArrowUp", "ArrowUp"));
  rig.console.discard_keys();
  EXPECT_EQ(rig.console.inkey(), "");
}

}  // namespace
}  // namespace con
