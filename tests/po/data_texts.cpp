#include "tests/po/data_texts.h"

#include <fstream>
#include <iterator>

#include "common/ini_file.h"
#include "menus/menu_text.h"
#include "settings/rule_quiz.h"
#include "tests/po/aircraft_comments.h"

namespace avn::po {

namespace {

// The briefings, one text per mission key, read from the program folder's
// "brief.avn" as the game reads it at start-up.
void AddBriefings(std::vector<DataText>& texts) {
  const std::string path = std::string(AVN_PROGRAM_DIR) + "/brief.avn";
  std::ifstream file(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::string all = menus::JoinBriefingLines(bytes);
  for (const std::string& key : menus::BriefingKeys(all)) texts.push_back({path, menus::BriefingSection(all, key)});
}

// The rule quiz as the game builds it beside itself: the intro, each
// question and its comment.
void AddRuleQuiz(std::vector<DataText>& texts) {
  const std::string path = std::string(AVN_PROGRAM_DIR) + "/" + settings::kRuleTestFileName;
  for (const std::string& id : settings::RuleQuizTexts(common::IniFile::Load(path))) {
    if (!id.empty()) texts.push_back({path, id});
  }
}

}  // namespace

// Each data file that shows text adds its texts here, read with the game's
// own functions so that the ids are exactly those the game looks up.
std::vector<DataText> DataTexts() {
  std::vector<DataText> texts;
  for (DataText& text : AircraftComments()) texts.push_back(std::move(text));
  AddBriefings(texts);
  AddRuleQuiz(texts);
  return texts;
}

}  // namespace avn::po
