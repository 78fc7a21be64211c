/*
 * Tests the rules-quiz model without any widgets. RuleQuiz reads a quiz file with a Status section
 * (intro text, RATotal) and sections Q1…Qn (Question, Answer, Comment, Right). It picks questions
 * with the seeded Rng, grades answers, and writes the Right counts and RATotal back into the file.
 * The fixture writes quiz files with CRLF line ends and '#' standing for a line break, and it
 * re-reads the file through IniFile to see what the quiz saved. The last tests check the quiz that
 * ships with the game, its English catalogue and QuizLineBreaks.
 */
#include "settings/rule_quiz.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <map>

#include "common/ini_file.h"
#include "common/file_write.h"
#include "common/language.h"
#include "temp_folder.h"

namespace avn::settings {
namespace {

class RuleQuizTest : public ProgramFolderTest {
 protected:
  // n questions; question i has answer i % 2 and the given right count.
  void WriteQuiz(int n, const std::vector<int>& rights = {}, int raTotal = 0) {
    // The '#' in the intro must come back as CRLF in QuestionText.
    std::string text = "[Status]\r\nintro=ようこそ#ルールの確認です\r\nRATotal=" + std::to_string(raTotal) + "\r\n";
    for (int i = 1; i <= n; ++i) {
      text += "[Q" + std::to_string(i) + "]\r\nQuestion=問" + std::to_string(i) + "#二行目\r\nAnswer=" +
              std::to_string(i % 2) + "\r\nComment=解説" + std::to_string(i) + "#続き\r\n";
      // Only the first rights.size() questions get a Right key; the rest have none, which reads
      // back as the default.
      if (i <= static_cast<int>(rights.size())) text += "Right=" + std::to_string(rights[i - 1]) + "\r\n";
    }
    WriteUtf8(kRuleTestFileName, text);
  }
  // The file is loaded afresh on each call, so it shows whatever the quiz has just saved.
  common::IniFile File() const { return common::IniFile::Load(Path(kRuleTestFileName)); }
  // Answers the open question right or wrong.
  static void AnswerOpen(RuleQuiz& quiz, bool right) {
    // Question i has Answer i % 2, so odd questions are true (○). Answer(true) means ○, which
    // gives the right or wrong answer on request.
    const bool circle = quiz.CurrentQuestion() % 2 == 1;
    quiz.Answer(right ? circle : !circle);
  }

  // A fixed seed makes the order of picks the same on every run.
  common::Rng rng_{12345};
};

TEST_F(RuleQuizTest, OpeningShowsTheIntroAndTheCounter) {
  // Three questions with a saved total of 1. Before the first NextQuestion the intro is shown,
  // only Next is enabled, and the counter reads 3 questions, 1 right.
  WriteQuiz(3, {1, 0, 0}, 1);
  const RuleQuiz quiz(Path(kRuleTestFileName), rng_);
  EXPECT_EQ(quiz.Heading(), "AVNルール確認テスト");
  EXPECT_EQ(quiz.QuestionText(), "ようこそ\r\nルールの確認です");
  EXPECT_EQ(quiz.Counter(), "問題数:3/正解数:1");
  EXPECT_EQ(quiz.Verdict(), "");
  EXPECT_FALSE(quiz.AnswerButtonsEnabled());
  EXPECT_FALSE(quiz.ResetButtonVisible());
  EXPECT_TRUE(quiz.NextButtonEnabled());
  EXPECT_FALSE(quiz.PassedInThisRun());
}

TEST_F(RuleQuizTest, MissingOrEmptyFileHasNoQuestions) {
  for (const bool withIntro : {false, true}) {
    // The first pass has no file at all. The second has an intro and a Q2 but no Q1, and still
    // counts as no questions.
    if (withIntro) WriteUtf8(kRuleTestFileName, "[Status]\r\nintro=問題はありません\r\n[Q2]\r\nQuestion=x\r\n");
    RuleQuiz quiz(Path(kRuleTestFileName), rng_);
    EXPECT_EQ(quiz.QuestionCount(), 0);
    EXPECT_EQ(quiz.QuestionText(), withIntro ? "問題はありません" : "");
    EXPECT_FALSE(quiz.NextButtonEnabled());
    // With no questions, Next and Answer change nothing: CurrentQuestion stays 0.
    quiz.NextQuestion();
    quiz.Answer(true);
    EXPECT_EQ(quiz.CurrentQuestion(), 0);
    EXPECT_EQ(quiz.Counter(), "問題数:0/正解数:0");
  }
}

TEST_F(RuleQuizTest, NextQuestionShowsItsTextAndHeading) {
  WriteQuiz(2, {0, 3});
  RuleQuiz quiz(Path(kRuleTestFileName), rng_);
  quiz.NextQuestion();
  const int n = quiz.CurrentQuestion();
  ASSERT_TRUE(n == 1 || n == 2);
  // The heading carries the Right count of the question that was picked: 0 for Q1 and 3 for Q2.
  EXPECT_EQ(quiz.Heading(), "設問No." + std::to_string(n) + "(" + (n == 1 ? "0" : "3") + "回正解)");
  EXPECT_EQ(quiz.QuestionText(), "問" + std::to_string(n) + "\r\n二行目");
  EXPECT_EQ(quiz.Explanation(), "");
  EXPECT_TRUE(quiz.AnswerButtonsEnabled());
}

TEST_F(RuleQuizTest, RightAnswersCountOncePerQuestionInTheTotal) {
  WriteQuiz(2);
  RuleQuiz quiz(Path(kRuleTestFileName), rng_);
  int firstRightOf1 = 0;
  // The 40-round cap stops the loop even if the Rng seldom picks Q1. Skipped rounds are the ones
  // that land on Q2.
  for (int round = 0; round < 40 && firstRightOf1 < 2; ++round) {
    quiz.NextQuestion();
    if (quiz.CurrentQuestion() != 1) continue;
    AnswerOpen(quiz, true);
    ++firstRightOf1;
    EXPECT_EQ(quiz.Verdict(), "正解！");
    EXPECT_TRUE(quiz.VerdictIsRight());
    EXPECT_EQ(quiz.Explanation(), "正解は○：\r\n解説1\r\n続き");
    EXPECT_FALSE(quiz.AnswerButtonsEnabled());
  }
  ASSERT_EQ(firstRightOf1, 2);
  // Right counts every right answer (2). RATotal and the counter's "正解数" count a question only the
  // first time it goes from zero to solved (1).
  EXPECT_EQ(File().ReadInteger("Q1", "Right", -1), 2);
  EXPECT_EQ(File().ReadInteger("Status", "RATotal", -1), 1);
  EXPECT_EQ(quiz.Counter(), "問題数:2/正解数:1");
}

TEST_F(RuleQuizTest, WrongAnswerShowsTheExplanationAndWritesNothing) {
  WriteQuiz(2);
  RuleQuiz quiz(Path(kRuleTestFileName), rng_);
  // Calls NextQuestion until Q2, whose answer is × (0).
  do quiz.NextQuestion();
  while (quiz.CurrentQuestion() != 2);
  AnswerOpen(quiz, false);
  EXPECT_EQ(quiz.Verdict(), "不正解！");
  EXPECT_FALSE(quiz.VerdictIsRight());
  EXPECT_EQ(quiz.Explanation(), "正解は×：\r\n解説2\r\n続き");
  // The answer buttons are off after an answer, so this call is ignored and the verdict stays.
  quiz.Answer(true);  // the buttons are off after an answer
  EXPECT_EQ(quiz.Verdict(), "不正解！");
  // A wrong answer writes nothing: Q2 still has no Right key (−1), and RATotal stays at 0.
  EXPECT_EQ(File().ReadInteger("Q2", "Right", -1), -1);
  EXPECT_EQ(File().ReadInteger("Status", "RATotal", -1), 0);
}

TEST_F(RuleQuizTest, AnswerValuesOtherThanOneMeanCross) {
  // Only 1 means ○; here Answer=5, so "false" is the right answer and the explanation shows ×.
  WriteUtf8(kRuleTestFileName, "[Q1]\r\nQuestion=q\r\nAnswer=5\r\nComment=c\r\n");
  RuleQuiz quiz(Path(kRuleTestFileName), rng_);
  quiz.NextQuestion();
  quiz.Answer(false);
  EXPECT_TRUE(quiz.VerdictIsRight());
  EXPECT_EQ(quiz.Explanation(), "正解は×：\r\nc");
}

TEST_F(RuleQuizTest, PicksNeverRepeatAndSolvedQuestionsComeBackSeldom) {
  // Nine questions have been solved once and only Q10 has not; RATotal is 9.
  WriteQuiz(10, {1, 1, 1, 1, 1, 1, 1, 1, 1, 0}, 9);
  RuleQuiz quiz(Path(kRuleTestFileName), rng_);
  std::map<int, int> picks;
  int previous = 0;
  for (int i = 0; i < 2000; ++i) {
    quiz.NextQuestion();
    // Two picks in a row are never the same question.
    ASSERT_NE(quiz.CurrentQuestion(), previous);
    previous = quiz.CurrentQuestion();
    ++picks[previous];
  }
  // Uniform picks would give question 10 a tenth; the rule gives it about a third.
  EXPECT_GT(picks[10], 2000 / 4);
  // Each of the 10 questions came up at least once in the 2000 picks.
  EXPECT_EQ(picks.size(), 10u);
}

TEST_F(RuleQuizTest, OneQuestionComesAgain) {
  // With a single question, the no-repeat rule gives way and Q1 is picked every time.
  WriteQuiz(1, {4}, 1);
  RuleQuiz quiz(Path(kRuleTestFileName), rng_);
  for (int i = 0; i < 5; ++i) {
    quiz.NextQuestion();
    EXPECT_EQ(quiz.CurrentQuestion(), 1);
  }
}

TEST_F(RuleQuizTest, DamagedCountsNeitherHangNorOverflow) {
  // Every count is at INT_MAX. The 50 rounds must end, and the counts must stay at INT_MAX instead
  // of wrapping.
  WriteQuiz(3, {2147483647, 2147483647, 2147483647}, 2147483647);
  RuleQuiz quiz(Path(kRuleTestFileName), rng_);
  for (int i = 0; i < 50; ++i) {
    quiz.NextQuestion();
    AnswerOpen(quiz, true);
  }
  EXPECT_EQ(File().ReadInteger("Status", "RATotal", 0), 2147483647);
  EXPECT_EQ(File().ReadInteger("Q1", "Right", 0), 2147483647);
}

TEST_F(RuleQuizTest, PassingShowsTheResetWhichStaysUntilTheNextStep) {
  // Q2 is already solved and RATotal is 1, so solving Q1 brings the total to 2 of 2 and passes the
  // quiz.
  WriteQuiz(2, {0, 2}, 1);
  RuleQuiz quiz(Path(kRuleTestFileName), rng_);
  EXPECT_FALSE(quiz.ResetButtonVisible());
  do quiz.NextQuestion();
  while (quiz.CurrentQuestion() != 1);
  AnswerOpen(quiz, true);
  EXPECT_TRUE(quiz.ResetButtonVisible());
  EXPECT_TRUE(quiz.PassedInThisRun());
  EXPECT_EQ(quiz.Counter(), "問題数:2/正解数:2");

  // ResetProgress writes 0 to RATotal and to every Right. Other keys stay as stored, including the
  // raw '#' in the question text.
  quiz.ResetProgress();
  EXPECT_EQ(quiz.Counter(), "問題数:2/正解数:0");
  EXPECT_TRUE(quiz.ResetButtonVisible());
  const common::IniFile file = File();
  EXPECT_EQ(file.ReadInteger("Status", "RATotal", -1), 0);
  EXPECT_EQ(file.ReadInteger("Q1", "Right", -1), 0);
  EXPECT_EQ(file.ReadInteger("Q2", "Right", -1), 0);
  EXPECT_EQ(file.ReadString("Q2", "Question"), "問2#二行目");

  // The next step hides the reset button, but the run still counts as passed, and the headings
  // show the cleared counts.
  quiz.NextQuestion();
  EXPECT_FALSE(quiz.ResetButtonVisible());
  EXPECT_TRUE(quiz.PassedInThisRun());
  EXPECT_NE(quiz.Heading().find("(0回正解)"), std::string::npos);
}

TEST_F(RuleQuizTest, FailedSaveIsReported) {
  WriteQuiz(1);
  RuleQuiz quiz(Path(kRuleTestFileName), rng_);
  // A directory placed at the path from TemporaryPathFor makes the save fail. The in-memory
  // counter still moves to 1, while the file keeps RATotal 0.
  std::filesystem::create_directory(common::TemporaryPathFor(Path(kRuleTestFileName)));
  quiz.NextQuestion();
  AnswerOpen(quiz, true);
  EXPECT_TRUE(quiz.SaveFailed());
  EXPECT_EQ(quiz.Counter(), "問題数:1/正解数:1");
  EXPECT_EQ(File().ReadInteger("Status", "RATotal", -1), 0);
}

// The quiz that ships with the game: every question complete and answerable.
TEST_F(RuleQuizTest, ShippedQuizIsComplete) {
  // The source file is read as UTF-8 and written as CP932, the same way the game's file is stored.
  std::ifstream in(std::string(AVN_SOURCE_DIR) + "/data-src/ruletest.txt", std::ios::binary);
  ASSERT_TRUE(in);
  std::stringstream text;
  text << in.rdbuf();
  WriteUtf8(kRuleTestFileName, text.str());
  const common::IniFile file = File();
  RuleQuiz quiz(Path(kRuleTestFileName), rng_);
  // At least 20 questions, no saved progress, and an intro that spans more than one line.
  EXPECT_GE(quiz.QuestionCount(), 20);
  EXPECT_EQ(quiz.RightTotal(), 0);
  EXPECT_NE(quiz.QuestionText().find("\r\n"), std::string::npos);
  for (int n = 1; n <= quiz.QuestionCount(); ++n) {
    const std::string section = "Q" + std::to_string(n);
    EXPECT_FALSE(file.ReadString(section, "Question").empty()) << section;
    EXPECT_FALSE(file.ReadString(section, "Comment").empty()) << section;
    const int answer = file.ReadInteger(section, "Answer", -1);
    EXPECT_TRUE(answer == 0 || answer == 1) << section;
    EXPECT_EQ(file.ReadInteger(section, "Right", -1), 0) << section;
    // A character without a CP932 form would come back as '?'.
    EXPECT_EQ(file.ReadString(section, "Question").find('?'), std::string::npos) << section;
  }
}

// The shipped quiz in English: the file's texts and the quiz's own come
// from the catalogue, the answer's mark as the English reads it.
TEST_F(RuleQuizTest, ShippedQuizInEnglish) {
  std::ifstream in(std::string(AVN_SOURCE_DIR) + "/data-src/ruletest.txt", std::ios::binary);
  ASSERT_TRUE(in);
  std::stringstream text;
  text << in.rdbuf();
  WriteUtf8(kRuleTestFileName, text.str());
  const common::TextCatalogue english = common::LoadCatalogue(AVN_PROGRAM_DIR, common::kEnglish);
  ASSERT_GT(english.size(), 0u);
  RuleQuiz quiz(Path(kRuleTestFileName), rng_, {}, english);
  EXPECT_EQ(quiz.Heading(), "AVN rules quiz");
  EXPECT_EQ(quiz.QuestionText().rfind("Welcome to the AVN rules quiz.\r\n", 0), 0u) << quiz.QuestionText();
  EXPECT_EQ(quiz.Counter(), "Questions: " + std::to_string(quiz.QuestionCount()) + " / Right: 0");
  const common::IniFile file = File();
  for (int asked = 0; asked < 3; ++asked) {
    quiz.NextQuestion();
    const std::string section = "Q" + std::to_string(quiz.CurrentQuestion());
    EXPECT_EQ(quiz.Heading(), "Question " + std::to_string(quiz.CurrentQuestion()) + " (times right: 0)");
    EXPECT_EQ(quiz.QuestionText(), QuizLineBreaks(english.Tr(file.ReadString(section, "Question"))));
    // The translated text must differ from the raw text, which shows that each question picked has
    // an English entry.
    EXPECT_NE(quiz.QuestionText(), QuizLineBreaks(file.ReadString(section, "Question"))) << section;
    const bool isTrue = file.ReadInteger(section, "Answer", 0) == 1;
    // Each answer is deliberately wrong, so no Right is written and the next heading still reads
    // "times right: 0".
    quiz.Answer(!isTrue);
    EXPECT_EQ(quiz.Verdict(), "Wrong!");
    EXPECT_EQ(quiz.Explanation(), std::string("The answer is ") + (isTrue ? "True" : "False") + ":\r\n" +
                                      QuizLineBreaks(english.Tr(file.ReadString(section, "Comment"))));
  }
  quiz.NextQuestion();
  // A fifth question answered right makes the counter's right total 1.
  quiz.Answer(file.ReadInteger("Q" + std::to_string(quiz.CurrentQuestion()), "Answer", 0) == 1);
  EXPECT_EQ(quiz.Verdict(), "Right!");
  EXPECT_EQ(quiz.Counter(), "Questions: " + std::to_string(quiz.QuestionCount()) + " / Right: 1");
}

TEST(QuizLineBreaks, EveryHashBecomesALineBreak) {
  // Every '#' becomes CRLF, including a leading one, neighbouring ones and one at the end;
  // multibyte text around a '#' is kept.
  const std::pair<const char*, const char*> cases[] = {
      {"", ""}, {"#", "\r\n"}, {"a#b", "a\r\nb"}, {"##x#", "\r\n\r\nx\r\n"}, {"日本#語", "日本\r\n語"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(QuizLineBreaks(in), out) << in;
}

}  // namespace
}  // namespace avn::settings
