// The pure decisions of the quizzes: scores, verdicts, praise, answer places,
// how an answer is compared, which clue a run wins and the shown form of a
// stored clue.
#pragma once

#include <array>
#include <string>

// The whole part of correct x 100 / attempted; 0 while nothing is attempted.
int WholePercent(int correct, int attempted);

// ---- quotation quiz -----------------------------------------------------
// The letter of an answer slot (1 A to 4 D).
char SlotLetter(int slot);
// The praise for a right answer, chosen by its slot (1 A to 4 D).
const char* PraiseForSlot(int slot);
// The speakers in slots A to D: the answer in its slot, the decoys in file order.
std::array<std::string, 4> SpeakersBySlot(const std::string& speaker, const std::string& decoy1,
                                          const std::string& decoy2, const std::string& decoy3,
                                          int answer_slot);
// The status line of row 25, its 80 columns with the sound state in them, and
// the column of the state (which the sound key rewrites).
struct StatusLine {
  std::string text;
  int sound_column = 0;
};
// Below 100 questions attempted, the items run on as the numbers' lengths
// push them and the state stands at its fixed column 57. From 100 on, where
// the grown numbers would push the labels under the state and the end past
// column 80, the state follows "SOUND: " and the blanks before "ESC TO QUIT"
// shrink so that every item stands whole, up to 9,999 of 9,999 and beyond.
StatusLine QuizStatusLayout(int correct, int attempted, int percent, bool sound_on);
// The number of lines SplitLine cuts a text into at this width (at least 1).
int WrappedLineCount(std::string text, int width);

// ---- clue award ---------------------------------------------------------
inline constexpr int kClues = 5;
// A run earns a clue with at least 20 questions finished and 80 percent right.
bool QualifiesForClue(int attempted, int percent);
// What a qualifying run wins, from the count stored in the clue file (0 to
// kClues): the clues seen so far including the new one, or, once every clue
// has been won, all of them again.
struct ClueProgress {
  int seen = 0;
  bool all_seen = false;
};
ClueProgress ClueProgressAfter(int stored_count);
// A stored clue with every character's code raised by ClueShift (modulo 256).
std::string ShownClue(const std::string& stored);

// ---- missing words ------------------------------------------------------
// A key answers a gap when, raised to capitals, it is the answer's first
// letter; an extended key (two characters) never does.
bool AnswersGap(const std::string& key, const std::string& answer);
// The praise for a right answer, chosen by a draw from 0 to 3.
const char* PraiseForGap(int draw);
// Where an answer word goes in its gap: centred in the nine-column marker.
int AnswerColumn(int marker_column, const std::string& answer);
// The column of the banner line " BannerText ", centred, a half to the even side.
int BannerColumn(const std::string& banner);
