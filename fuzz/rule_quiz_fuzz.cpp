// Any bytes as the rule quiz file: the quiz opens, asks only questions the
// file has, answers and resets without a crash, and the progress it saves
// reads back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "common/game_path.h"
#include "common/rng.h"
#include "settings/rule_quiz.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// A folder of this process's own, in memory: every answer saves the file.
const std::string& Folder() {
  static const std::string folder = [] {
    char name[] = "/dev/shm/avn-rule-quiz-fuzz-XXXXXX";
    Check(mkdtemp(name) != nullptr);
    return std::string(name) + "/";
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = avn::common::GamePath(Folder(), avn::settings::kRuleTestFileName);
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  avn::common::Rng rng(size);
  avn::settings::RuleQuiz quiz(path, rng);
  const int questions = quiz.QuestionCount();
  Check(questions >= 0 && questions <= 1000);
  Check(quiz.NextButtonEnabled() == (questions > 0));
  for (int turn = 0; turn < 8; ++turn) {
    quiz.NextQuestion();
    if (questions == 0) {
      Check(!quiz.AnswerButtonsEnabled());
      break;
    }
    Check(quiz.CurrentQuestion() >= 1 && quiz.CurrentQuestion() <= questions);
    Check(quiz.AnswerButtonsEnabled());
    quiz.Answer(turn % 3 != 0);
    Check(!quiz.AnswerButtonsEnabled());
    Check(!quiz.Verdict().empty());
  }
  quiz.ResetProgress();
  Check(quiz.RightTotal() == 0);
  Check(!quiz.SaveFailed());

  avn::settings::RuleQuiz again(path, rng);
  Check(again.QuestionCount() == questions);
  Check(again.RightTotal() == 0);
  return 0;
}
