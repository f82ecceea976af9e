// The window host's own behaviour, on SDL's dummy video and audio drivers:
// frame pacing, presenting as the program waits, blinking, sleeping through
// the polls of a quiet program, a minimised window, closing, the type-ahead
// buffer and key repeat, and a sound device let go when quiet or going away.
#include "hosts/sdl/sdl_host.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "console/failure.h"

namespace {

class DummyHost : public ::testing::Test {
 protected:
  static constexpr double kLetSoundGo_s = 0.1;  // after a tenth of a second without a tone
  void SetUp() override {
    // The environment outranks the host's own choice of video driver.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    trace_ = std::tmpfile();
    ASSERT_NE(trace_, nullptr);
    host_ = std::make_unique<con::SdlHost>(
        con::SdlHost::Options{.trace = trace_, .audio_idle_close_s = kLetSoundGo_s});
    host_->attach(video_);
  }
  void TearDown() override {
    host_.reset();
    std::fclose(trace_);
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
  }
  // Host times of the trace lines of this kind ("frame", "key", ...).
  std::vector<double> Trace(const std::string& kind) {
    std::fflush(trace_);
    std::rewind(trace_);
    std::vector<double> times;
    char line[128], word[16];
    double t;
    while (std::fgets(line, sizeof line, trace_))
      if (std::sscanf(line, "%15s %lf", word, &t) == 2 && kind == word) times.push_back(t);
    std::fseek(trace_, 0, SEEK_END);
    return times;
  }
  // The program polling for keys for this long, changing the screen each time
  // (the character in the top left corner, white on black).
  void PollChanging(double seconds) {
    video_.ram[1] = 0x07;
    for (double end = host_->now_s() + seconds; host_->now_s() < end;) {
      ++video_.ram[0];
      host_->take_key();
      host_->wait_s(0.001);
    }
  }
  // Every key that reaches the program while it polls as a waiting program
  // does. Events are fetched at most once a millisecond, and waits after a
  // hold-up return at once to catch up, so it polls until 50 ms of the host's
  // clock pass without a key.
  std::vector<std::string> TakeKeys() {
    std::vector<std::string> keys;
    for (double quiet_since = host_->now_s(); host_->now_s() - quiet_since < 0.05;) {
      host_->wait_s(0.001);
      std::string key = host_->take_key();
      if (key.empty()) continue;
      keys.push_back(std::move(key));
      quiet_since = host_->now_s();
    }
    return keys;
  }
  // Threads of this process.
  static int Threads() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8));
    return -1;
  }
  static void PushWindowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    SDL_PushEvent(&event);
  }
  static void PushText(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::snprintf(event.text.text, sizeof event.text.text, "%s", text);
    SDL_PushEvent(&event);
  }
  static void PushKeyDown(SDL_Keycode key, Uint16 modifiers, bool repeat) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    event.key.repeat = repeat;
    SDL_PushEvent(&event);
  }

  con::Video video_;
  std::FILE* trace_ = nullptr;
  std::unique_ptr<con::SdlHost> host_;
};

TEST_F(DummyHost, AChangingScreenIsPresentedNoFasterThanTheDisplayRefreshes) {
  PollChanging(0.3);
  std::vector<double> frames = Trace("frame");
  ASSERT_GE(frames.size(), 2u) << "the screen was not shown while the program waited";
  const double interval_s = 1.0 / host_->refresh_hz();
  for (std::size_t i = 1; i < frames.size(); ++i)
    EXPECT_GE(frames[i] - frames[i - 1], interval_s - 1e-6) << "frames " << i - 1 << " and " << i;
}

TEST_F(DummyHost, WhatTheProgramDrewIsPresentedBeforeItsNextWaitEnds) {
  video_.ram[1] = 0x07;
  for (int key = 0; key < 20; ++key) {
    host_->wait_s(0.05);  // the last frame is a display frame ago or more
    std::size_t before = Trace("frame").size();
    ++video_.ram[0];       // the program takes a key and draws
    host_->wait_s(0.001);  // and polls for the next
    ASSERT_EQ(Trace("frame").size(), before + 1) << "key " << key;
  }
}

TEST_F(DummyHost, BlinkingTextIsPresentedAtTheBlinkRateAndStillTextNever) {
  video_.ram[0] = 'A';
  video_.ram[1] = 0x07;
  host_->wait_s(0.05);
  std::size_t before = Trace("frame").size();
  host_->wait_s(1.0);  // one long sleep
  EXPECT_EQ(Trace("frame").size(), before) << "frames of a screen that does not change";
  video_.ram[1] = 0x87;  // blinking
  host_->wait_s(0.05);
  before = Trace("frame").size();
  host_->wait_s(1.0);
  std::size_t blinks = Trace("frame").size() - before;
  EXPECT_GE(blinks, 3u) << "on and off every quarter second";
  EXPECT_LE(blinks, 5u);
}

TEST_F(DummyHost, TheSoundDeviceAndItsThreadsGoWhenQuietAndComeBackForATone) {
  const int threads = Threads();
  host_->wait_s(0.3);
  EXPECT_FALSE(host_->audio_open()) << "opened before any tone";
  for (int round = 0; round < 2; ++round) {
    host_->tone(host_->now_s(), 440, 0.05);
    if (!host_->audio_open()) GTEST_SKIP() << "no dummy audio device";
    host_->wait_s(0.1);
    EXPECT_TRUE(host_->audio_open()) << "let go while it played, round " << round;
    EXPECT_GT(Threads(), threads) << "no audio thread while it played, round " << round;
    host_->wait_s(0.2);
    EXPECT_FALSE(host_->audio_open()) << "kept long after the last tone, round " << round;
    EXPECT_EQ(Threads(), threads) << "threads left after the sound, round " << round;
  }
  EXPECT_TRUE(host_->has_audio());
}

// After a second without a tone, the open device's thread is held: it asks
// for nothing, waking for nothing, until the next tone lets it on.
TEST_F(DummyHost, TheSoundDevicesThreadRestsBetweenSoundsAndGoesOnForTheNextTone) {
  host_.reset();
  host_ =
      std::make_unique<con::SdlHost>(con::SdlHost::Options{.trace = trace_, .audio_trace = trace_});
  host_->attach(video_);
  host_->tone(host_->now_s(), 440, 0.05);
  if (!host_->audio_open()) GTEST_SKIP() << "no dummy audio device";
  host_->wait_s(0.5);
  EXPECT_TRUE(Trace("audio-hold").empty()) << "held within a second of the sound";
  host_->wait_s(0.8);
  ASSERT_EQ(Trace("audio-hold").size(), 1u) << "not held after a quiet second";
  const double held_s = Trace("audio-hold").back();
  std::size_t requests = Trace("request").size();
  host_->wait_s(0.3);
  EXPECT_EQ(Trace("request").size(), requests)
      << "the held device's thread still asked for samples";
  EXPECT_TRUE(host_->audio_open()) << "let go long before the quiet while";
  host_->tone(host_->now_s(), 440, 0.05);
  host_->wait_s(0.05);
  std::vector<double> asked = Trace("request");
  ASSERT_GT(asked.size(), requests) << "the next tone did not let the device on";
  EXPECT_GT(asked[requests], held_s + 0.3);
}

// A program polling for keys with nothing changing: the host sleeps through
// its polls, as long as a second at a time, and the polls it slept through
// end at once afterwards, so that they still take a millisecond of the
// program's clock apiece; a key ends the sleep at once, and the program's
// clock is then real time again.
TEST_F(DummyHost, AQuietProgramIsSleptThroughWithItsPollsKeepingTheirTime) {
  using Clock = std::chrono::steady_clock;
  video_.ram[0] = 'A';
  video_.ram[1] = 0x07;
  const double start_s = host_->now_s();
  const auto real_start = Clock::now();
  auto real_s = [&] { return std::chrono::duration<double>(Clock::now() - real_start).count(); };
  std::thread typist([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(3500));
    PushText("k");
  });
  int polls = 0;
  double longest_poll_s = 0, key_real_s = 0;
  std::string key;
  while (key.empty()) {
    double before_s = real_s();
    host_->wait_s(0.001);
    longest_poll_s = std::max(longest_poll_s, real_s() - before_s);
    ++polls;
    key = host_->take_key();
    if (polls == 3000) {
      EXPECT_NEAR(host_->now_s() - start_s, 3.0, 0.03) << "3000 polls";
    }
  }
  key_real_s = real_s();
  typist.join();
  EXPECT_EQ(key, "k");
  EXPECT_GE(longest_poll_s, 0.5) << "a poll of a quiet program was not slept through";
  EXPECT_LE(longest_poll_s, 1.1) << "slept longer than the polls it may make up";
  EXPECT_NEAR(key_real_s, 3.5, 0.1) << "the key did not end the sleep at once";
  EXPECT_NEAR(host_->now_s() - start_s, key_real_s, 0.01) << "the program's clock after the key";
}

// The program's sleep, its screen still: the host sleeps until it ends,
// and it ends on time.
TEST_F(DummyHost, AProgramsSleepEndsOnTimeThoughItsPollsAreSleptThrough) {
  const double end_s = host_->now_s() + 2.5;
  host_->sleep_ends_at(end_s);
  int polls = 0;
  while (host_->now_s() < end_s) {
    host_->take_key();
    host_->wait_s(std::min(end_s - host_->now_s(), 0.001));
    ++polls;
  }
  EXPECT_NEAR(host_->now_s(), end_s, 0.005);
  EXPECT_LT(polls, 1500) << "its polls were not slept through";
}

TEST_F(DummyHost, AMinimisedWindowDrawsNothingUntilItIsRestored) {
  host_->wait_s(0.05);  // the first frame
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);  // arriving after it keeps it minimised
  host_->wait_s(0.01);
  std::size_t before = Trace("frame").size();
  PollChanging(0.15);
  host_->wait_s(0.1);
  EXPECT_EQ(Trace("frame").size(), before) << "frames drawn while minimised";
  PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  host_->wait_s(0.05);
  EXPECT_GT(Trace("frame").size(), before) << "nothing drawn once restored";
}

TEST_F(DummyHost, ClosingTheWindowEndsTheProgramWithStatusZeroEvenWhileSoundPlays) {
  struct Case {
    const char* name;
    SDL_EventType type;
    Uint8 window_event;
  } cases[] = {{"the window's close button", SDL_WINDOWEVENT, SDL_WINDOWEVENT_CLOSE},
               {"the session asks the program to quit", SDL_QUIT, 0}};
  for (const Case& c : cases) {
    TearDown();  // a fresh window for each case
    SetUp();
    host_->tone(host_->now_s(), 440, 2.0);
    SDL_Event event{};
    event.type = c.type;
    event.window.event = c.window_event;
    SDL_PushEvent(&event);
    try {
      host_->wait_s(1.0);
      ADD_FAILURE() << c.name << ": the wait went on";
    } catch (const con::ProgramEnd& end) {
      EXPECT_EQ(end.status(), 0) << c.name;
    }
    EXPECT_THROW(host_->take_key(), con::ProgramEnd) << c.name;
  }
}

TEST_F(DummyHost, TheTypeAheadHoldsFifteenKeysAndHeldKeysRepeat) {
  for (char c = 'a'; c < 'a' + 20; ++c) PushText(std::string(1, c).c_str());
  host_->wait_s(0.05);  // all twenty are typed before the program reads one
  std::string taken;
  for (const std::string& key : TakeKeys()) taken += key;
  EXPECT_EQ(taken, "abcdefghijklmno");

  PushKeyDown(SDLK_DOWN, KMOD_NONE, false);
  PushKeyDown(SDLK_DOWN, KMOD_NONE, true);     // the key is held
  PushKeyDown(SDLK_RETURN, KMOD_LALT, false);  // full screen, never the program's
  PushKeyDown(SDLK_RETURN, KMOD_LALT, true);
  PushKeyDown(SDLK_s, KMOD_LCTRL, false);
  const std::string down = std::string(1, '\0') + 'P';
  EXPECT_EQ(TakeKeys(), (std::vector<std::string>{down, down, "\x13"}));
}

TEST_F(DummyHost, ALostSoundDeviceLeavesTheGuideSilentWithTheSameTiming) {
  host_->tone(host_->now_s(), 440, 0.5);  // opens the device
  if (!host_->audio_open()) GTEST_SKIP() << "no dummy audio device";
  // The open device is the one playing; tell the host it has gone.
  for (SDL_AudioDeviceID id = 1; id < 16; ++id) {
    if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_PLAYING) continue;
    SDL_Event event{};
    event.type = SDL_AUDIODEVICEREMOVED;
    event.adevice.which = id;
    event.adevice.iscapture = 0;
    SDL_PushEvent(&event);
  }
  host_->wait_s(0.002);
  EXPECT_FALSE(host_->has_audio());
  host_->tone(host_->now_s(), 440, 0.05);  // goes nowhere, harmlessly
  double start_s = host_->now_s();
  host_->wait_s(0.2);
  EXPECT_GE(host_->now_s() - start_s, 0.2 - 0.05) << "a wait may make up at most 50 ms";
}

}  // namespace
