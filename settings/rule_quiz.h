// The rule quiz (TForm6) without a toolkit: questions and progress from
// "ruletest.avn", the pick of the next question, answers and the reset.
// Progress is saved to the file at every answer and at the reset.
#pragma once

#include <string>
#include <vector>

#include "common/ini_file.h"
#include "common/rng.h"
#include "common/text_catalogue.h"

namespace avn::settings {

inline constexpr const char* kRuleTestFileName = "ruletest.avn";
inline constexpr const char* kQuizCaption = common::N_("AVN ルール確認テスト");
inline constexpr const char* kQuizAnswerCaption = common::N_("解答と解説：");
inline constexpr const char* kQuizCircle = common::N_("○");
inline constexpr const char* kQuizCross = common::N_("×");
inline constexpr const char* kQuizNextCaption = common::N_("次の問題");
inline constexpr const char* kQuizEndCaption = common::N_("テストを終了");
inline constexpr const char* kQuizResetCaption = common::N_("正解数リセット");

class RuleQuiz {
 public:
  // Opens the quiz file (a missing file gives an empty intro and no
  // questions); progress is saved to savePath, or to the file itself when
  // none is given. The generator picks the questions. Every text is shown
  // in the language of `texts`, the file's own texts included.
  RuleQuiz(std::string path, common::Rng& rng, std::string savePath = {}, common::TextCatalogue texts = {});

  void NextQuestion();
  // true for "○", false for "×". Ignored while no question is open.
  void Answer(bool circle);
  void ResetProgress();

  const std::string& Heading() const { return heading_; }
  const std::string& QuestionText() const { return question_; }
  const std::string& Explanation() const { return explanation_; }
  const std::string& Verdict() const { return verdict_; }
  bool VerdictIsRight() const { return verdictRight_; }
  const std::string& Counter() const { return counter_; }
  bool AnswerButtonsEnabled() const { return answerEnabled_; }
  bool ResetButtonVisible() const { return resetVisible_; }
  bool NextButtonEnabled() const { return questionCount() > 0; }

  int QuestionCount() const { return questionCount(); }
  int RightTotal() const { return rightTotal_; }
  int CurrentQuestion() const { return current_; }
  // Every question has been answered right at least once, now or at any
  // earlier point of this run.
  bool PassedInThisRun() const { return passedInThisRun_; }
  // The last save of the progress failed (for example a read-only folder).
  bool SaveFailed() const { return saveFailed_; }

 private:
  int questionCount() const { return static_cast<int>(rightCounts_.size()); }
  void Refresh();
  void UpdateCounter();
  void Save();

  std::string path_;
  common::Rng& rng_;
  common::TextCatalogue texts_;
  common::IniFile ini_;
  std::vector<int> rightCounts_;  // index n - 1 for question n
  int rightTotal_ = 0;
  int current_ = 0;
  int answer_ = 0;
  std::string heading_;
  std::string question_;
  std::string explanation_;
  std::string pendingExplanation_;
  std::string verdict_;
  bool verdictRight_ = false;
  std::string counter_;
  bool answerEnabled_ = false;
  bool resetVisible_ = false;
  bool passedInThisRun_ = false;
  bool saveFailed_ = false;
};

// "#" in the quiz texts marks a line break.
std::string QuizLineBreaks(std::string_view text);

// The texts of a quiz file the quiz looks up in the catalogue, as it reads
// them: the intro, then each question and its comment.
std::vector<std::string> RuleQuizTexts(const common::IniFile& quiz);

}  // namespace avn::settings
