// The pure decisions of the quizzes: scores, verdicts, praise, answer places
// and the shown form of a stored clue.
#pragma once

#include <array>
#include <string>

// The whole part of correct x 100 / attempted; 0 while nothing is attempted.
inline int WholePercent(int correct, int attempted) {
  return attempted == 0 ? 0 : correct * 100 / attempted;
}

// ---- quotation quiz -----------------------------------------------------
// The praise for a right answer, chosen by its slot (1 A to 4 D).
const char* PraiseForSlot(int slot);
// The speakers in slots A to D: the answer in its slot, the decoys in file order.
std::array<std::string, 4> SpeakersBySlot(const std::string& speaker, const std::string& decoy1,
                                          const std::string& decoy2, const std::string& decoy3,
                                          int answer_slot);
// The number of lines SplitLine cuts a text into at this width (at least 1).
int WrappedLineCount(std::string text, int width);

// ---- clue award ---------------------------------------------------------
// A run earns a clue with at least 20 questions finished and 80 percent right.
bool QualifiesForClue(int attempted, int percent);
// A stored clue with every character's code raised by ClueShift (modulo 256).
std::string ShownClue(const std::string& stored);

// ---- missing words ------------------------------------------------------
// Where an answer word goes in its gap: centred in the nine-column marker.
int AnswerColumn(int marker_column, const std::string& answer);
// The column of the banner line " BannerText ", centred, a half to the even side.
int BannerColumn(const std::string& banner);
