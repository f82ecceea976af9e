// A missing-words set: its screens with right and wrong answers, the second
// try, the sound key and the score screen.
#include "tests/fuzz/guide_fuzz.h"

namespace {

const fuzz::GuideTarget kTarget{"DATA/VLMRE.MWD", R"(
key Esc
key Down
key Enter
key Down
key Enter
key Enter
type the
key Enter
type x
key Enter
key Ctrl+S
type and
key Enter
key Space
type a
key Enter
key Enter
key Space
key Enter 6
key Esc
key Space
)"};

}  // namespace

VLMR_GUIDE_FUZZ_TARGET(kTarget)
