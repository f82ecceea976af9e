// VLMRQUIZ.DTA: a question sheet and its answer sheet printed (to nowhere).
#include "tests/fuzz/guide_fuzz.h"

namespace {

const fuzz::GuideTarget kTarget{"DATA/VLMRQUIZ.DTA", R"(
key Esc
key Down
key Enter
key Down 5
key Enter
key Enter
key Space
key Space
key Space
key Enter
key Esc
)"};

}  // namespace

VLMR_GUIDE_FUZZ_TARGET(kTarget)
