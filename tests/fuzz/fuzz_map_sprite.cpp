// A sprite file: the street map's figure, placed and lifted with
// exclusive-or as it is steered to every edge.
#include "tests/fuzz/guide_fuzz.h"

namespace {

const fuzz::GuideTarget kTarget{"DATA/TAMSY.IMG", R"(
key Esc
key Down 3
key Enter
key Enter
key Right 70
key Enter
key Down 100
key Left 10
key Up 5
key Enter
type S
key Space
key Esc
)"};

}  // namespace

VLMR_GUIDE_FUZZ_TARGET(kTarget)
