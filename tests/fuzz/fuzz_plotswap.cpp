// A plot-swap level: the twelve boxes filled from it and swapped about.
#include "tests/fuzz/guide_fuzz.h"

namespace {

const fuzz::GuideTarget kTarget{"DATA/BEGSWAP.DTA", R"(
key Esc
key Down
key Enter
key Down 4
key Enter
key Enter
type ABCDEFGHIJKLLKJIHGFEDCBAAL
key Ctrl+S
type BKCJ
key Esc
key Enter
key Enter
type AB
key Esc
)"};

}  // namespace

VLMR_GUIDE_FUZZ_TARGET(kTarget)
