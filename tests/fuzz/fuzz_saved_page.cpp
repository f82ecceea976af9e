// A saved text page: the page frame picture "screen", loaded under every
// notes page and repainted and saved by the text colour screen.
#include "tests/fuzz/guide_fuzz.h"

namespace {

const fuzz::GuideTarget kTarget{"DATA/screen", R"(
key Esc
key Enter
key PgDn 2
key PgUp
key Esc
key Up 2
key Enter
key Enter
key Right
key Enter
key Up
key Enter
key Enter
key Esc
)"};

}  // namespace

VLMR_GUIDE_FUZZ_TARGET(kTarget)
