/*
 * Runs the rule quiz from an INI-style file. The constructor reads the intro, one right-answer
 * count for each consecutive Q1, Q2, … section, and the stored total of questions solved.
 * NextQuestion draws a question, favouring unsolved ones, and prepares its explanation. Answer
 * reveals that explanation and records a right answer both in memory and in the file. Refresh
 * recomputes the button flags and the counter after each step, and Save records a failed write
 * instead of stopping the quiz.
 */
#include "settings/rule_quiz.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace avn::settings {
namespace {

using common::N_;

constexpr const char* kStatusSection = "Status";
// The quiz file is ours; this only bounds what a damaged file can make us read.
constexpr int kMaxQuestions = 1000;

// Questions are numbered from 1, and both readers stop at the first missing section, so a gap
// hides every later question.
std::string QuestionSection(int n) { return "Q" + std::to_string(n); }

// Counts from a damaged file may sit at the top of the range.
int Incremented(int value) { return value < std::numeric_limits<int>::max() ? value + 1 : value; }

}  // namespace

// "a#b" becomes "a\r\nb"; every other character is copied unchanged.
std::string QuizLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '#') {
      out += "\r\n";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// Walks the same sections under the same stop rule as the constructor, so the list covers the
// questions the quiz can show.
std::vector<std::string> RuleQuizTexts(const common::IniFile& quiz) {
  std::vector<std::string> texts = {quiz.ReadString(kStatusSection, "intro")};
  for (int n = 1; n <= kMaxQuestions && quiz.HasSection(QuestionSection(n)); ++n) {
    texts.push_back(quiz.ReadString(QuestionSection(n), "Question"));
    texts.push_back(quiz.ReadString(QuestionSection(n), "Comment"));
  }
  return texts;
}

// path is copied rather than moved into path_, because ini_ is initialised after it and still
// loads from path.
RuleQuiz::RuleQuiz(std::string path, common::Rng& rng, std::string savePath, common::TextCatalogue texts)
    : path_(savePath.empty() ? path : std::move(savePath)),
      rng_(rng),
      texts_(std::move(texts)),
      ini_(common::IniFile::Load(path)) {
  heading_ = texts_.Tr(N_("AVNルール確認テスト"));
  question_ = QuizLineBreaks(texts_.Tr(ini_.ReadString(kStatusSection, "intro")));
  // questionCount() is the size of rightCounts_, so each push moves the probe to the next section;
  // negative counts in the file are read as 0.
  while (questionCount() < kMaxQuestions && ini_.HasSection(QuestionSection(questionCount() + 1))) {
    rightCounts_.push_back(std::max(0, ini_.ReadInteger(QuestionSection(questionCount() + 1), "Right", 0)));
  }
  // RATotal is taken as stored and is not checked against the counts; NextQuestion clamps it where
  // it matters.
  rightTotal_ = ini_.ReadInteger(kStatusSection, "RATotal", 0);
  Refresh();
}

void RuleQuiz::Refresh() {
  answerEnabled_ = false;
  // With no questions any non-negative total passes; passedInThisRun_ only ever turns true.
  const bool passed = rightTotal_ >= questionCount();
  resetVisible_ = passed;
  passedInThisRun_ = passedInThisRun_ || passed;
  UpdateCounter();
}

void RuleQuiz::UpdateCounter() {
  counter_ = common::FormatText(texts_.Tr(N_("問題数:{0}/正解数:{1}")),
                                {std::to_string(questionCount()), std::to_string(rightTotal_)});
}

void RuleQuiz::NextQuestion() {
  // Without questions the intro stays shown.
  if (questionCount() == 0) return;
  heading_ = texts_.Tr(N_("設問："));
  Refresh();
  answerEnabled_ = true;
  // Solved questions come back only when a second draw from 0..RATotal gives
  // 0. The total is bounded by the question count so that a damaged file
  // cannot make that draw practically never succeed; with a single question
  // the same one has to come again.
  const int drawBound = std::clamp(rightTotal_, 0, questionCount()) + 1;
  int n = 0;
  // Example: 4 questions and RATotal 2 give drawBound 3, so a solved question is kept only when
  // the second draw gives 0.
  for (;;) {
    n = rng_.below(questionCount()) + 1;
    if (n == current_ && questionCount() > 1) continue;
    if (rightCounts_[n - 1] > 0 && rng_.below(drawBound) != 0) continue;
    break;
  }
  current_ = n;
  const std::string section = QuestionSection(n);
  // Any stored answer other than 1 means ×.
  answer_ = ini_.ReadInteger(section, "Answer", 0) == 1 ? 1 : 0;
  question_ = QuizLineBreaks(texts_.Tr(ini_.ReadString(section, "Question")));
  // Built now but shown only after Answer; the leading "#" puts the comment on a line below
  // "正解は○：".
  pendingExplanation_ =
      common::FormatText(texts_.Tr(N_("正解は{0}：")), {texts_.Tr(answer_ == 1 ? kQuizCircle : kQuizCross)}) +
      QuizLineBreaks("#" + texts_.Tr(ini_.ReadString(section, "Comment")));
  explanation_.clear();
  verdict_.clear();
  heading_ = common::FormatText(texts_.Tr(N_("設問No.{0}({1}回正解)")),
                                {std::to_string(n), std::to_string(rightCounts_[n - 1])});
}

void RuleQuiz::Answer(bool circle) {
  if (!answerEnabled_) return;
  const bool right = circle == (answer_ == 1);
  verdictRight_ = right;
  verdict_ = texts_.Tr(right ? N_("正解！") : N_("不正解！"));
  explanation_ = pendingExplanation_;
  if (right) {
    int& count = rightCounts_[current_ - 1];
    // Only a question's first right answer raises the total, so the total counts distinct
    // questions solved.
    if (count == 0) {
      rightTotal_ = Incremented(rightTotal_);
      ini_.WriteInteger(kStatusSection, "RATotal", rightTotal_);
    }
    count = Incremented(count);
    ini_.WriteInteger(QuestionSection(current_), "Right", count);
    Save();
  }
  // Refresh turns answering off, so a second Answer to the same question is ignored.
  Refresh();
}

// Does not call Refresh, so the reset button and passedInThisRun_ keep their state until the next
// question.
void RuleQuiz::ResetProgress() {
  rightTotal_ = 0;
  ini_.WriteInteger(kStatusSection, "RATotal", 0);
  for (int n = 1; n <= questionCount(); ++n) {
    rightCounts_[n - 1] = 0;
    ini_.WriteInteger(QuestionSection(n), "Right", 0);
  }
  Save();
  UpdateCounter();
}

void RuleQuiz::Save() { saveFailed_ = !ini_.Save(path_); }

}  // namespace avn::settings
