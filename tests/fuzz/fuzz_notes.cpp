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

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::RunGuideOn(kTarget, data, size);
  return 0;
}
