// The clue file: read and rewritten after a qualifying quiz run, whose
// twenty questions a player answers right from the screen.
#include "tests/fuzz/guide_fuzz.h"
#include "tests/vlmgames/quiz_player.h"

namespace {

const fuzz::GuideTarget kTarget{
    "clues", "", {{"DATA/VLQUOTES.QQZ", quiz_test::QuotationFileText(20)}}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::RunGuideOn(kTarget, data, size, [] {
    // the score, the clues, and the quiz menu again
    return std::make_unique<quiz_test::QuizPlayer>(quiz_test::KeysToTheQuiz(),
                                                   quiz_test::QuizPlayer::Watcher{},
                                                   std::vector<std::string>{"\r", "\r", "\r"});
  });
  return 0;
}
