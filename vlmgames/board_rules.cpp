/*
 * Judges landing squares from a constant table and rates a finished game, without touching the
 * screen or game state. ChainFrom passes each group of the table to EventInGroup, carrying the
 * square reached from one group to the next. ThrowFits and RatingFor work from their arguments
 * alone.
 */
#include "vlmgames/board_rules.h"

const std::vector<std::vector<SquareEvent>>& EventGroups() {
  using K = SquareEventKind;
  // Steps are stored positive; the kind gives the direction. Group order matters: a move onto a
  // square of the same or an earlier group sets off nothing more.
  static const std::vector<std::vector<SquareEvent>> groups = {
      {{K::kGood, 1, "You meet Wimm and find a new friend.", 3},
       {K::kGood, 6, "Corwynd consoles you after your first day at school.", 2},
       {K::kGood, 11, "You find chewing gum and other gifts in the old oak tree.", 2},
       {K::kGood, 17, "Wonderful! New air rifles for Christmas.", 3}},
      {{K::kGood, 22, "Corwynd shoots the rabid dog. He is a crack shot!", 3},
       {K::kGood, 36, "You save Corwynd from danger outside the jail.", 2},
       {K::kGood, 41, "You are becoming more mature, seeing others' point of view.", 2},
       {K::kGood, 46, "Nib Thorsk saves you! Your troubles are over!", 1}},
      {{K::kBad, 5, "Your first day at school is a disaster!", 3},
       {K::kBad, 9, "What a fright! You roll into the Thorsk's front yard!", 2},
       {K::kBad, 15, "Mr Thorsk plugs up the knot-hole in the oak tree.", 3},
       {K::kBad, 19, "In trouble again for fighting cousin Pelloc.", 3},
       {K::kBad, 21, "You are in danger from a mad dog.", 3},
       {K::kBad, 24, "The taunts of Mrs Prask are driving you crazy.", 4}},
      {{K::kBad, 26, "Oh no! Aunt Brevana has come to stay.", 3},
       {K::kBad, 33, "Corwynd is in grave danger from a lynch mob.", 5},
       {K::kBad, 44, "Odric Vackett attacks you and Tov. Danger!!", 15}},
      {{K::kQuestion, 4, "", 0},
       {K::kQuestion, 16, "", 0},
       {K::kQuestion, 32, "", 0},
       {K::kQuestion, 37, "", 0},
       {K::kQuestion, 45, "", 0}},
  };
  return groups;
}

const SquareEvent* EventInGroup(const std::vector<SquareEvent>& group, int square) {
  for (const SquareEvent& event : group)
    if (event.square == square) return &event;
  return nullptr;
}

LandingChain ChainFrom(int square) {
  LandingChain chain{{}, square};
  for (const auto& group : EventGroups()) {
    // From 19, the third group moves the token back 3 to 16, where the last group finds a
    // question: the chain is kBad, kQuestion and ends at 16.
    const SquareEvent* event = EventInGroup(group, chain.square_reached);
    if (!event) continue;
    chain.events.push_back(event->kind);
    if (event->kind == SquareEventKind::kQuestion) break;
    chain.square_reached += event->kind == SquareEventKind::kGood ? event->steps : -event->steps;
  }
  return chain;
}

// From 45 a 2 lands on 47 and fits; a 3 does not.
bool ThrowFits(int position, int thrown) { return position + thrown <= kFinishSquare; }

Rating RatingFor(int throws) {
  // The two limits keep the score within 1 to 8, where the division alone would give 0 from 65
  // throws on. Pairs of scores share a star count: 20 throws give 52 / 8 = 6, then 7 / 2 = 3
  // stars. Four stars last up to 16 throws, three to 32, two to 48.
  int score = throws <= 7 ? 8 : throws >= 65 ? 1 : (72 - throws) / 8;
  int stars = (score + 1) / 2;
  switch (stars) {
    case 4:
      return {4, "EXCELLENT", 16};
    case 3:
      return {3, "GOOD", 18};
    case 2:
      return {2, "PROMISING", 15};
    default:
      return {1, "NOVICE", 17};
  }
}
