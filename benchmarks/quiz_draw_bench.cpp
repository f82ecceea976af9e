// A quiz run over a 10,000-record quotation file: every question must show
// within 50 ms of program time after the key that asks for it, however few
// records are left to draw.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "console/console.h"
#include "tests/vlmgames/quiz_player.h"
#include "vlmr/shared.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRecords = 10000;
constexpr double kLongestAllowed_s = 0.050;

// A folder with a configuration, a blank title picture and the quotation
// file, made the current directory.
fs::path MakeQuizFolder() {
  fs::path dir = fs::temp_directory_path() / ("vlmr-quiz-bench-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "DATA");
  fs::current_path(dir);
  std::ofstream("CONFIG.VLM", std::ios::binary) << "\"BENCH\",12,14,1,11,\"DATA\\\"\r\n";
  std::ofstream("mosshall.pic", std::ios::binary) << std::string("\xFD\0\xB8\0\0\0\0", 7);
  quiz_test::WriteQuotationFile("DATA/VLQUOTES.QQZ", kRecords);
  return dir;
}

void BM_QuizRunOf10000Questions(benchmark::State& state) {
  fs::path old_dir = fs::current_path();
  fs::path dir = MakeQuizFolder();
  double longest_s = 0;
  for (auto _ : state) {
    quiz_test::QuizPlayer player(quiz_test::KeysToTheQuiz());
    con::Console console(player);
    try {
      RunGuide(console);
    } catch (const con::ProgramEnd&) {
    }
    if (player.questions() != kRecords) state.SkipWithError("the run did not ask every record");
    longest_s = std::max(longest_s, player.longest_wait_s());
  }
  state.counters["longest_question_ms"] = longest_s * 1000;
  if (longest_s > kLongestAllowed_s) state.SkipWithError("a question took longer than 50 ms");
  fs::current_path(old_dir);
  fs::remove_all(dir);
}
BENCHMARK(BM_QuizRunOf10000Questions)->Unit(benchmark::kMillisecond);

}  // namespace
