// TAMSY'S JOURNEY's decisions: the rating of a won game, the exact-number
// rule at the finish, and the events that one landing sets off.
#include "vlmgames/board_rules.h"

#include <gtest/gtest.h>

namespace {

// The bands are 16 throws wide: up to 16, 32 and 48, then everything above. Both sides of each
// edge are listed, so a limit off by one fails.
TEST(RatingFor, TheEdgesOfEachBand) {
  struct Case {
    int throws, stars;
    const char* word;
    int column;
  } cases[] = {
      {1, 4, "EXCELLENT", 16},  {7, 4, "EXCELLENT", 16},  {8, 4, "EXCELLENT", 16},
      {16, 4, "EXCELLENT", 16}, {17, 3, "GOOD", 18},      {32, 3, "GOOD", 18},
      {33, 2, "PROMISING", 15}, {48, 2, "PROMISING", 15}, {49, 1, "NOVICE", 17},
      {64, 1, "NOVICE", 17},    {65, 1, "NOVICE", 17},    {500, 1, "NOVICE", 17},
  };
  for (const Case& c : cases) {
    Rating rating = RatingFor(c.throws);
    EXPECT_EQ(rating.stars, c.stars) << c.throws << " throws";
    EXPECT_EQ(rating.word, c.word) << c.throws << " throws";
    // The column belongs to the word and does not follow from its length: EXCELLENT and PROMISING
    // both have nine letters but start at 16 and 15.
    EXPECT_EQ(rating.word_column, c.column) << c.throws << " throws";
  }
}

// The finish is square 47, and a throw fits when it lands on or before it: 43 + 4 = 47 is allowed,
// 43 + 5 = 48 is not.
TEST(ThrowFits, OnlyTheExactNumberReachesTheFinish) {
  struct Case {
    int position, thrown;
    bool fits;
  } cases[] = {{43, 4, true}, {43, 5, false}, {43, 6, false}, {41, 6, true},
               {46, 1, true}, {46, 2, false}, {0, 6, true},   {45, 2, true}};
  for (const Case& c : cases)
    EXPECT_EQ(ThrowFits(c.position, c.thrown), c.fits) << c.position << " + " << c.thrown;
}

TEST(ChainFrom, EventsAreTestedInGroupOrderOnTheSquareReached) {
  using K = SquareEventKind;
  // A good or bad square changes the square that later groups are tested on, so landing on 1 moves
  // to 4 and then meets the question there. A question leaves square_reached alone, since the move
  // after it depends on the answer.
  struct Case {
    int square;
    std::vector<K> events;
    int reached;
    const char* why;
  } cases[] = {
      {1, {K::kGood, K::kQuestion}, 4, "square 1 moves on to the question on 4"},
      {19, {K::kBad, K::kQuestion}, 16, "square 19 moves back to the question on 16"},
      {26, {K::kBad}, 23, "square 26 moves back to 23, which asks nothing"},
      {46, {K::kGood}, 47, "square 46 moves on to the finish"},
      {44, {K::kBad}, 29, "square 44 moves back 15"},
      {22, {K::kGood}, 25, "a good square of the second group"},
      {24, {K::kBad}, 20, "back 4"},
      {33, {K::kBad}, 28, "back 5"},
      {45, {K::kQuestion}, 45, "a question square"},
      {3, {}, 3, "a plain square"},
      {47, {}, 47, "the finish has no event"},
  };
  for (const Case& c : cases) {
    LandingChain chain = ChainFrom(c.square);
    EXPECT_EQ(chain.events, c.events) << c.why;
    EXPECT_EQ(chain.square_reached, c.reached) << c.why;
  }
}

TEST(EventGroups, HoldTheFixedSquaresOnce) {
  std::vector<int> seen(kSquareCount, 0);
  // The square is used as an index unchecked, so a group may only hold squares from 0 to
  // kSquareCount - 1.
  for (const auto& group : EventGroups())
    for (const SquareEvent& event : group) ++seen[event.square];
  for (int square :
       {1, 4, 5, 6, 9, 11, 15, 16, 17, 19, 21, 22, 24, 26, 32, 33, 36, 37, 41, 44, 45, 46})
    EXPECT_EQ(seen[square], 1) << "square " << square;
  // The list above has 22 squares, each seen once; a total of 22 then proves that no other square
  // has an event.
  int total = 0;
  for (int count : seen) total += count;
  EXPECT_EQ(total, 22);
}

}  // namespace
