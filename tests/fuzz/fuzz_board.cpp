// BORDATA.DTA: the board game's squares and questions, over a game of many
// throws with true and false answers.
#include "tests/fuzz/guide_fuzz.h"

namespace {

const fuzz::GuideTarget kTarget{"DATA/BORDATA.DTA", R"(
key Esc
key Down
key Enter
key Down 3
key Enter
key Enter
type  T F T  F  T F T  F T  F  T F  T F  T F T  F  T F T  F
key Ctrl+S
type  T F T  F  T F T  F T  F
key Esc
)"};

}  // namespace

VLMR_GUIDE_FUZZ_TARGET(kTarget)
