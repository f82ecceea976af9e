#include "vlmgames/quiz_rules.h"

#include <algorithm>
#include <cmath>

#include "vlmr/shared.h"

int WholePercent(int correct, int attempted) {
  // Multiplies before dividing, so 7 of 9 gives 700 / 9 = 77; dividing first would give 0.
  return attempted == 0 ? 0 : correct * 100 / attempted;
}

// ---- quotation quiz -----------------------------------------------------

char SlotLetter(int slot) { return static_cast<char>('A' + slot - 1); }

const char* PraiseForSlot(int slot) {
  static const char* const kPraise[] = {"Correct. Well Done", "Yes. Good answer!",
                                        "Good! Keep it up.", "Excellent!"};
  return kPraise[slot - 1];
}

std::array<std::string, 4> SpeakersBySlot(const std::string& speaker, const std::string& decoy1,
                                          const std::string& decoy2, const std::string& decoy3,
                                          int answer_slot) {
  std::array<std::string, 4> slots;
  const std::string* decoys[] = {&decoy1, &decoy2, &decoy3};
  // Moves on only when a decoy is placed: answer slot 3 gives decoy1, decoy2, speaker, decoy3. A
  // slot outside 1 to 4 would ask for a fourth decoy.
  int next_decoy = 0;
  for (int slot = 1; slot <= 4; ++slot)
    slots[slot - 1] = slot == answer_slot ? speaker : *decoys[next_decoy++];
  return slots;
}

int WrappedLineCount(std::string text, int width) {
  return static_cast<int>(WrapLines(text, width).size());
}

StatusLine QuizStatusLayout(int correct, int attempted, int percent, bool sound_on) {
  constexpr int kWidth = 80, kFixedSoundColumn = 57, kBlanksAfterSound = 12;
  const std::string state = sound_on ? "ON " : "OFF", end = "ESC TO QUIT";
  std::string line = "  SCORE " + con::NumberForm(correct) + " OF " + con::NumberForm(attempted) +
                     std::string(7, ' ') + "PERCENT: " + con::NumberForm(percent) + "%" +
                     std::string(8, ' ') + "SOUND: ";
  StatusLine status;
  if (attempted < 100) {
    status.text = line + std::string(kBlanksAfterSound, ' ') + end;
    status.sound_column = kFixedSoundColumn;
  } else {
    // A million questions would still fit; the column stays on the row whatever comes.
    status.sound_column =
        std::min(static_cast<int>(line.size()) + 1, kWidth + 1 - static_cast<int>(state.size()));
    int room = kWidth - static_cast<int>(line.size() + state.size() + end.size());
    int blanks = std::clamp(room, 1, kBlanksAfterSound - static_cast<int>(state.size()));
    status.text = line + state + std::string(blanks, ' ') + end;
  }
  status.text.resize(kWidth, ' ');
  status.text.replace(status.sound_column - 1, state.size(), state);
  return status;
}

// ---- clue award ---------------------------------------------------------

bool QualifiesForClue(int attempted, int percent) { return attempted >= 20 && percent >= 80; }

ClueProgress ClueProgressAfter(int stored_count) {
  // A stored 4 gives 5 seen and not yet all; a stored 5 stays at 5 and sets all_seen.
  if (stored_count + 1 > kClues) return {kClues, true};
  return {stored_count + 1, false};
}

std::string ShownClue(const std::string& stored) {
  std::string shown = stored;
  for (char& ch : shown)
    ch = static_cast<char>((static_cast<unsigned char>(ch) + ClueShift) & 0xFF);
  return shown;
}

// ---- missing words ------------------------------------------------------

bool AnswersGap(const std::string& key, const std::string& answer) {
  std::string raised = key;
  for (char& ch : raised) ch = con::keys::UpperCase(ch);
  // An empty answer yields an empty string here rather than an error, and no pressed key matches
  // it.
  return raised == answer.substr(0, 1);
}

const char* PraiseForGap(int draw) {
  static const char* const kPraise[] = {"          EXCELLENT", "         GOOD GUESS",
                                        "    WELL DONE! KEEP IT UP.",
                                        "    YOU'RE DOING JUST FINE."};
  return kPraise[draw];
}

int AnswerColumn(int marker_column, const std::string& answer) {
  int length = static_cast<int>(answer.size());
  // A 4-letter word starts two columns in, a 6-letter word one, and longer ones at the marker's
  // edge.
  if (length < 5) return marker_column + 2;
  if (length <= 6) return marker_column + 1;
  return marker_column;
}

int BannerColumn(const std::string& banner) {
  // Halves go to the even column under the default rounding: 11 characters give 34.5 and so 34, 13
  // give 33.5 and also 34.
  return static_cast<int>(std::nearbyint((80 - static_cast<double>(banner.size())) / 2));
}
