// The quotation file: a quiz run with right, wrong and help answers and the
// context page, then a revision run.
#include "tests/fuzz/guide_fuzz.h"

namespace {

const fuzz::GuideTarget kTarget{"DATA/VLQUOTES.QQZ", R"(
key Esc
key Down
key Enter
key Enter
key Enter
type A B C D H
key Space
type BA CD DCB
key Ctrl+S
type A B
key Esc
key Enter
key Down 2
key Enter
key Space 4
key Esc
)"};

}  // namespace

VLMR_GUIDE_FUZZ_TARGET(kTarget)
