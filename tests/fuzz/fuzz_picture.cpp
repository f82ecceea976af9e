// A picture: Danger's, from which the figures are captured and moved with
// exclusive-or placing and flood fills as letters are guessed.
#include "tests/fuzz/guide_fuzz.h"

namespace {

const fuzz::GuideTarget kTarget{"DATA/HANGMAN.PIC", R"(
key Esc
key Down
key Enter
key Down 2
key Enter
key Enter
type ETAOINS
key Space
type QZXJKV
key Esc
)"};

}  // namespace

VLMR_GUIDE_FUZZ_TARGET(kTarget)
