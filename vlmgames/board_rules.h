// The fixed rules of TAMSY'S JOURNEY that do not touch the screen: the
// squares with events, the order in which a landing square is judged, the
// exact-number rule for the finish and the rating of a won game.
#pragma once

#include <string>
#include <vector>

inline constexpr int kFinishSquare = 47;
inline constexpr int kSquareCount = 48;

enum class SquareEventKind { kGood, kBad, kQuestion };

// An event square: its message and how far the token then moves (none for a
// question, whose move depends on the answer).
struct SquareEvent {
  SquareEventKind kind;
  int square;
  const char* message;
  int steps;
};

// The five groups of event squares, in the order a landing square is tested;
// each test sees the square that the events before it have reached.
const std::vector<std::vector<SquareEvent>>& EventGroups();
// The event of a square in one group, or nullptr.
const SquareEvent* EventInGroup(const std::vector<SquareEvent>& group, int square);

// The events one landing sets off when every question met is left unanswered:
// the chain stops at a question, whose move is not tested for events again.
struct LandingChain {
  std::vector<SquareEventKind> events;
  int square_reached = 0;  // where the chain leaves the token (at the question, if any)
};
LandingChain ChainFrom(int square);

// A throw is played only if it does not pass the finish.
bool ThrowFits(int position, int thrown);

// Stars 1 to 4 for the number of throws of a won game, with the rating word
// and the column it is printed at on row 22.
struct Rating {
  int stars;
  std::string word;
  int word_column;
};
Rating RatingFor(int throws);
