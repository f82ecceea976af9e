// A notes file: the introduction, paged forwards and back to its ends.
#include "tests/fuzz/guide_fuzz.h"

namespace {

const fuzz::GuideTarget kTarget{"DATA/Intro.NTS", R"(
key Esc
key Enter
key PgDn 3
key PgUp 4
key Down
key PgDn 20
key Esc
)"};

}  // namespace

VLMR_GUIDE_FUZZ_TARGET(kTarget)
