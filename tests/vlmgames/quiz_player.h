// A host that plays the quotation quiz to the end: it takes the menus with
// the keys it is given, answers every question with the slot that shows the
// right speaker, and notes in program time how long each question took to
// show after the key that asked for it. After the run it presses the keys it
// is given for what follows, then ends the program.
#pragma once

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/failure.h"
#include "console/host.h"
#include "console/screen_text.h"
#include "console/video.h"

namespace quiz_test {

// A quotation file of count records whose right speaker is always "RIGHT".
inline std::string QuotationFileText(int count) {
  std::ostringstream out;
  out << count << "\r\n";
  for (int i = 1; i <= count; ++i)
    out << "\"Quotation number " << i << ".\",\"RIGHT\",\"WRONG ONE\",\"WRONG TWO\","
        << "\"WRONG THREE\",\"The context of " << i << ".\"," << i % 31 + 1 << "," << i << "\r\n";
  return out.str();
}

inline void WriteQuotationFile(const std::string& path, int count) {
  std::ofstream(path, std::ios::binary) << QuotationFileText(count);
}

// From the main menu to a quiz run: QUIZZES AND GAMES, QUOTATION QUIZ, QUIZ.
inline std::vector<std::string> KeysToTheQuiz() {
  return {con::ExtendedKey(con::scan::kDown), "\r", "\r", "\r"};
}

class QuizPlayer : public con::Host {
 public:
  // Called at every question, numbered from 1, as it waits for its answer.
  using Watcher = std::function<void(int question, const con::Video& video)>;

  explicit QuizPlayer(std::vector<std::string> keys, Watcher watcher = {},
                      std::vector<std::string> keys_after = {})
      : keys_(std::move(keys)), watcher_(std::move(watcher)), keys_after_(std::move(keys_after)) {}

  void attach(const con::Video& video) override { video_ = &video; }
  double now_s() override { return now_s_; }
  void wait_s(double seconds) override {
    if (seconds > 0) now_s_ += seconds;
  }
  void discard_keys() override {}
  bool types_ahead() const override { return false; }
  void tone(double, double, double) override {}
  void printer_write(std::string_view) override {}
  void printer_end_job() override {}

  // The menu keys first; then the answer at a question, a blank at the
  // continue prompt; at any other screen (the score) the keys after the run.
  std::string take_key() override {
    if (!keys_.empty()) return Next(keys_);
    if (!run_over_) {
      std::vector<std::string> rows = con::ScreenText(*video_);
      if (rows[2].find("Press A, B, C, or D") != std::string::npos) {
        if (questions_ + 1 == sound_key_at_) {
          sound_key_at_ = 0;
          return std::string(1, con::keys::kSoundKey);
        }
        return Answer(rows);
      }
      if (rows[3].find("Any Key to continue.") != std::string::npos) {
        asked_at_s_ = now_s_;
        return " ";
      }
      run_over_ = true;
    }
    if (!keys_after_.empty()) return Next(keys_after_);
    throw con::ProgramEnd(0);
  }

  // Presses the sound key once at that question (numbered from 1), before
  // answering it; the watcher then sees the question with the sound toggled.
  void press_sound_key_at(int question) { sound_key_at_ = question; }

  int questions() const { return questions_; }
  // The longest time from a continue key to the next question's answer wait.
  double longest_wait_s() const { return longest_wait_s_; }

 private:
  std::string Answer(const std::vector<std::string>& rows) {
    ++questions_;
    if (questions_ > 1) longest_wait_s_ = std::max(longest_wait_s_, now_s_ - asked_at_s_);
    if (watcher_) watcher_(questions_, *video_);
    for (int slot = 0; slot < 4; ++slot)
      if (rows[15 + 2 * slot].find(". RIGHT") != std::string::npos)
        return std::string(1, static_cast<char>('A' + slot));
    throw con::ProgramEnd(1);  // no right speaker shown: not a question of this file
  }

  static std::string Next(std::vector<std::string>& keys) {
    std::string key = keys.front();
    keys.erase(keys.begin());
    return key;
  }

  std::vector<std::string> keys_;
  Watcher watcher_;
  std::vector<std::string> keys_after_;
  bool run_over_ = false;
  const con::Video* video_ = nullptr;
  double now_s_ = 0;
  double asked_at_s_ = 0;
  double longest_wait_s_ = 0;
  int questions_ = 0;
  int sound_key_at_ = 0;
};

}  // namespace quiz_test
