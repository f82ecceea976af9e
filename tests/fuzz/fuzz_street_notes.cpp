// STREET.NTS: the street map's notes, read at every place the figure is
// steered to, and the treasure search.
#include "tests/fuzz/guide_fuzz.h"

namespace {

const fuzz::GuideTarget kTarget{"DATA/STREET.NTS", R"(
key Esc
key Down 3
key Enter
key Enter
key Enter
key Right 30
key Enter
key Down 40
key Enter
key Left 20
key Enter
key Up 70
key Enter
key Right 40
key Enter
type S
key Space
key Esc
)"};

}  // namespace

VLMR_GUIDE_FUZZ_TARGET(kTarget)
