// DANGER.DTA: words guessed letter by letter, saved and lost, with their
// definitions.
#include "tests/fuzz/guide_fuzz.h"

namespace {

const fuzz::GuideTarget kTarget{"DATA/DANGER.DTA", R"(
key Esc
key Down
key Enter
key Down 2
key Enter
key Enter
type ETAOINSHRDLU
type D
key Space
type QZXJKVBPYGFW
type D
key Space
key Ctrl+S
type ABCDEFGHIJKLMNOPQRSTUVWXYZ
key Space
type EEAA
key Esc
)"};

}  // namespace

VLMR_GUIDE_FUZZ_TARGET(kTarget)
