// DANCE.IMG: the dance pose, placed through the whole dance of a saved word
// (a one-word list whose word is A).
#include "tests/fuzz/guide_fuzz.h"

namespace {

const fuzz::GuideTarget kTarget{"DATA/DANCE.IMG",
                                R"(
key Esc
key Down
key Enter
key Down 2
key Enter
key Enter
type A
type D
key Space
key Space
)",
                                {{"DATA/DANGER.DTA", "1\r\n\"A\",\"The first letter.\"\r\n"}}};

}  // namespace

VLMR_GUIDE_FUZZ_TARGET(kTarget)
