// The music macro notation: notes, rests, lengths, dots, octaves, tempo,
// articulation and the foreground/background mode, with settings that persist
// from one string to the next.
#pragma once

#include <string_view>
#include <vector>

namespace con {

struct MusicNote {
  double frequency_hz = 0;  // 0 for a rest
  double duration_s = 0;    // the note's whole length
  double sounding_s = 0;    // the part that sounds (articulation)
};

class MusicState {
 public:
  // Parses a string, applying its settings; throws Failure 5 on a bad string.
  std::vector<MusicNote> parse(std::string_view music);
  bool foreground() const { return foreground_; }
  void set_foreground(bool on) { foreground_ = on; }

  // Frequency of note index 12 x octave + semitone (C = 0): index 33 is 440 Hz.
  static double NoteFrequency(int index);

 private:
  int octave_ = 4;
  int length_ = 4;
  int tempo_ = 120;
  double articulation_ = 7.0 / 8.0;
  bool foreground_ = true;
};

}  // namespace con
