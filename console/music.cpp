/*
 * Turns a string of music commands into a list of timed notes. The parser takes one command letter
 * at a time from a scanner that ignores case and skips blanks and semicolons between tokens. Notes
 * and rests go on the list, while the other commands only change settings such as octave, tempo
 * and default length. Those settings are members, so they carry over to later commands and to the
 * next call.
 */
#include "console/music.h"

#include <cctype>
#include <cmath>

#include "console/failure.h"

namespace con {
namespace {

class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}
  bool done() {
    skip_blanks();
    return pos_ >= text_.size();
  }
  // Neither skips blanks nor checks for the end, so done() or peek() must first have shown that a
  // character is there.
  char next() { return static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos_++]))); }
  char peek() {
    skip_blanks();
    return pos_ < text_.size()
               ? static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos_])))
               : '\0';
  }
  // An optional unsigned number; -1 when none follows.
  int number() {
    skip_blanks();
    if (pos_ >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[pos_]))) return -1;
    long value = 0;
    while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
      value = value * 10 + (text_[pos_++] - '0');
      // Checked at each digit, so a long run of digits fails before value can overflow.
      if (value > 100000) throw Failure(kIllegalFunctionCall, "music number too large");
    }
    return static_cast<int>(value);
  }
  int dots() {
    int count = 0;
    while (peek() == '.') {
      ++pos_;
      ++count;
    }
    return count;
  }
  void skip_blanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == ';')) ++pos_;
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

// A missing number arrives as -1, below every low bound passed here, so it fails like any other
// value out of range.
int Required(int value, int low, int high) {
  if (value < low || value > high) throw Failure(kIllegalFunctionCall, "music value out of range");
  return value;
}

constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G

}  // namespace

// Index 0 is C of octave 0 and each step is a semitone: A of octave 2 is 12 * 2 + 9 = 33, which
// gives 440 Hz.
double MusicState::NoteFrequency(int index) { return 440.0 * std::pow(2.0, (index - 33) / 12.0); }

std::vector<MusicNote> MusicState::parse(std::string_view music) {
  std::vector<MusicNote> notes;
  Scanner in(music);
  auto length_s = [&](int length, int dots) {
    // Length 4 at tempo 120 lasts 1 * 0.5 = 0.5 s; each dot multiplies by 1.5, so two dots give
    // 1.125 s.
    double seconds = (4.0 / length) * (60.0 / tempo_);
    for (int i = 0; i < dots; ++i) seconds *= 1.5;
    return seconds;
  };
  auto add_note = [&](int index, int length, int dots) {
    double duration = length_s(length, dots);
    if (index < 0) {
      notes.push_back({0, duration, 0});
    } else {
      notes.push_back({NoteFrequency(index), duration, duration * articulation_});
    }
  };
  while (!in.done()) {
    char command = in.next();
    if (command >= 'A' && command <= 'G') {
      int index = 12 * octave_ + kSemitone[command - 'A'];
      char accidental = in.peek();
      if (accidental == '+' || accidental == '#') {
        in.next();
        ++index;
      } else if (accidental == '-') {
        in.next();
        --index;
      }
      // Checked before add_note, which takes a negative index as a rest: C- in octave 0 gives -1
      // and must fail, not fall silent. The top, 83, is B of octave 6.
      if (index < 0 || index > 83) throw Failure(kIllegalFunctionCall, "note out of range");
      int length = in.number();
      length = length < 0 ? length_ : Required(length, 1, 64);
      add_note(index, length, in.dots());
      continue;
    }
    switch (command) {
      case 'N': {
        int n = Required(in.number(), 0, 84);
        // N counts from 1, so N34 is index 33, and N0 becomes -1, a rest.
        add_note(n - 1, length_, in.dots());
        break;
      }
      case 'P': {
        int length = Required(in.number(), 1, 64);
        add_note(-1, length, in.dots());
        break;
      }
      case 'L':
        length_ = Required(in.number(), 1, 64);
        break;
      case 'O':
        octave_ = Required(in.number(), 0, 6);
        break;
      case 'T':
        tempo_ = Required(in.number(), 32, 255);
        break;
      case '<':
        if (octave_ > 0) --octave_;
        break;
      case '>':
        if (octave_ < 6) ++octave_;
        break;
      case 'M': {
        if (in.done()) throw Failure(kIllegalFunctionCall, "incomplete music mode");
        char mode = in.next();
        if (mode == 'F')
          foreground_ = true;
        else if (mode == 'B')
          foreground_ = false;
        else if (mode == 'N')
          articulation_ = 7.0 / 8.0;
        else if (mode == 'L')
          articulation_ = 1.0;
        else if (mode == 'S')
          articulation_ = 3.0 / 4.0;
        else
          throw Failure(kIllegalFunctionCall, "unknown music mode");
        break;
      }
      default:
        throw Failure(kIllegalFunctionCall, std::string("unknown music command ") + command);
    }
  }
  return notes;
}

}  // namespace con
