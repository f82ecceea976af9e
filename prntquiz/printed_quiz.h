// The printed quiz: twenty short-answer questions drawn at random from the
// question file, printed as a question sheet and then as an answer sheet.
#pragma once

#include <array>
#include <string>

inline constexpr int kSheetItemCount = 20;
inline constexpr int kMostQuizItems = 125;
inline constexpr int kSheetTextWidth = 60;

using QuizList = std::array<std::string, kMostQuizItems + 1>;  // element 0 not used

struct SheetLists {
  QuizList question;
  QuizList answer;
};

// The question file's records, in elements 1 to ItemCount.
struct QuizItems {
  QuizList QuizQuestions;
  QuizList QuizAnswers;
  int ItemCount = 0;
};

// Reads the question file (DataPath + "VLMRQUIZ.DTA"). Fewer than 20 or more
// than 125 records, or a text that wraps to more than 20 lines of 60, is
// failure 9.
QuizItems LoadQuizItems();

// Every byte of one printed sheet of items 1 to 20: the prologue, the title,
// the numbered items word-wrapped to 60 columns with continuation lines
// after `indent` blanks, the end line and `trailing_lines` empty lines.
std::string SheetBytes(const QuizList& items, const std::string& title, int indent,
                       int trailing_lines);
