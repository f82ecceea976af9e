// CONFIG.VLM: read at start-up, then shown in every colour it sets, used by
// the notes, the banner of missing words and the speed, and saved by each
// set-up screen.
#include "tests/fuzz/guide_fuzz.h"

namespace {

const fuzz::GuideTarget kTarget{"CONFIG.VLM", R"(
key Esc
key Enter
key PgDn
key Esc
key Up 2
key Enter
key Enter
key Right
key Space
key Left
key Enter
key Down
key Enter
key Right
key Enter
key Down 3
key Enter
key Up
key Enter
key Down 2
key Enter
type N
key Up
key Enter
key Down
key Enter
key Down
key Enter
key Enter
type x
key Enter
key Esc
key Esc
)"};

}  // namespace

VLMR_GUIDE_FUZZ_TARGET(kTarget)
