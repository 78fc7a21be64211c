// The English catalogue against the unit tables: every text the tables give
// the player has an English form that fits the place it is shown in, and
// the best-known types carry the names English readers know them by.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue_fixture.h"
#include "common/cp932.h"
#include "common/ini_file.h"
#include "common/language.h"
#include "units/dump.h"

namespace avn::units {
namespace {

// The aircraft page shows the name and the year label in fields of 40
// code-page bytes. The armament lines stand left of the rating chart's
// panel, whose heading the first line must not run into: after a label of
// six cells ("Guns: "), 11 cells of the 12-point font are left. The
// second line, below the heading, may reach 12 cells past its dash leader.
// A Japanese line already wider (the fictional pulse guns) is allowed its
// own width.
constexpr std::size_t kNameField = 40;
constexpr std::size_t kYearField = 40;
constexpr std::size_t kArmamentRoom[] = {11, 12};
constexpr std::string_view kLeader = "――――";

std::string_view WithoutLeader(std::string_view line) {
  return line.starts_with(kLeader) ? line.substr(kLeader.size()) : line;
}

std::size_t Width(std::string_view utf8) { return common::Utf8ToCp932(utf8).size(); }

bool HasJapanese(std::string_view utf8) {
  // Everything outside ASCII but the dash leader of the armament lines.
  std::string rest(utf8);
  for (std::size_t at; (at = rest.find("―")) != std::string::npos;) rest.erase(at, 3);
  for (const char c : rest) {
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  }
  return false;
}

class EnglishUnitTexts : public CatalogueTest {
 protected:
  static void SetUpTestSuite() {
    CatalogueTest::SetUpTestSuite();
    std::string error;
    english_ = common::LoadCatalogue(AVN_PROGRAM_DIR, common::kEnglish, &error);
    ASSERT_EQ(english_.language(), "en") << error;
  }

  static inline common::TextCatalogue english_;
};

TEST_F(EnglishUnitTexts, WellKnownTypesHaveTheirEnglishNames) {
  struct Case {
    const char* type;
    const char* english;
  };
  const Case cases[] = {
      {"ZERO21", "A6M2 Zero"},          {"ZERO52", "A6M5 Zero"},
      {"TYPE1", "Ki-43 Hayabusa"},      {"RAIDEN", "J2M Raiden"},
      {"SHOKI", "Ki-44 Shoki"},         {"HAYATE", "Ki-84 Hayate"},
      {"SIDEN21", "N1K2-J Shiden-Kai"}, {"F6F5", "F6F-5 Hellcat"},
      {"F4U", "F4U-1 Corsair"},         {"P51D", "P-51D Mustang"},
      {"SPIT9", "Spitfire Mk IX"},      {"Bf109g", "Bf 109 G-6"},
      {"Fw190A", "Fw 190 A-8"},         {"Me262A", "Me 262 A-1a"},
      {"Yak3", "Yak-3"},                {"IL2", "Il-2 Sturmovik"},
      {"Betty", "G4M"},                 {"B29", "B-29 Superfortress"},
      {"Tiger", "Tiger I"},             {"JS2", "IS-2"},
      {"Destroyer", "Destroyer"},       {"Carrier", "Aircraft carrier"},
      {"USinf", "US infantry"},         {"AirPort", "Runway"},
  };
  for (const Case& c : cases) EXPECT_EQ(english_.Tr(Type(c.type).DisplayName), c.english) << c.type;
}

TEST_F(EnglishUnitTexts, EveryNameIsTranslatedDistinctAndFitsTheNameField) {
  std::set<std::string> seen;
  for (const TFig& t : *cat_) {
    if (t.DisplayName.empty()) continue;
    SCOPED_TRACE(t.Name);
    ASSERT_TRUE(english_.Has(t.DisplayName)) << t.DisplayName;
    const std::string name = english_.Tr(t.DisplayName);
    EXPECT_FALSE(HasJapanese(name)) << name;
    EXPECT_LE(Width(name), kNameField) << name;
    EXPECT_TRUE(seen.insert(name).second) << "two types read " << name;
  }
}

TEST_F(EnglishUnitTexts, ArmamentAndYearLinesOfTheAircraftPageFit) {
  SelectionLists lists;
  BuildSelectionLists(*cat_, lists);
  for (int s = 0; s < kSelectionSlots; ++s) {
    const TFig& t = (*cat_)[s];
    if (t.Name.empty()) continue;
    SCOPED_TRACE(t.Name);
    for (std::size_t line = 0; line < 2; ++line) {
      const std::string& japanese = t.WeaponText[line];
      const std::string english = english_.Tr(japanese);
      if (HasJapanese(japanese) || japanese.starts_with("―")) {
        EXPECT_TRUE(english_.Has(japanese)) << japanese;
      }
      EXPECT_FALSE(HasJapanese(english)) << english;
      EXPECT_EQ(english.starts_with(kLeader), japanese.starts_with(kLeader)) << english;
      if (s < kBomberBase) {
        EXPECT_LE(Width(WithoutLeader(english)),
                  std::max(kArmamentRoom[line], Width(WithoutLeader(japanese))))
            << english;
      }
    }
    const std::string year = YearLabelIn(t, english_);
    EXPECT_FALSE(HasJapanese(year)) << year;
    EXPECT_LE(Width(year), kYearField) << year;
  }
  EXPECT_EQ(YearLabelIn(Type("ZERO21"), english_), "1941  Mass-produced");
  EXPECT_EQ(YearLabelIn(Type("SINDEN"), english_), "1945  Prototype");
  EXPECT_EQ(english_.Tr(Type("TENZAN").WeaponText[1]), "――――7.9 flex x1");
  EXPECT_EQ(english_.Tr(Type("GEKKO").WeaponText[0]), "20mm up x3");
  EXPECT_EQ(english_.Tr(Type("Ju87G").WeaponText[0]), "37mm gun x2");
}

TEST_F(EnglishUnitTexts, EveryNamedWeaponIsTranslated) {
  // Gun calibres ("12.7mm") read the same in English.
  for (const TBulS& w : *weapons_) {
    if (HasJapanese(w.Name)) {
      EXPECT_TRUE(english_.Has(w.Name)) << w.Name;
    }
    EXPECT_FALSE(HasJapanese(english_.Tr(w.Name))) << w.Name;
  }
  EXPECT_EQ(english_.Tr((*weapons_)[kWeaponTorpedo].Name), "Torpedo");
  EXPECT_EQ(english_.Tr((*weapons_)[kWeaponRepairPack].Name), "Repair kit");
}

TEST_F(EnglishUnitTexts, TheDumpSpeaksTheCataloguesLanguage) {
  SelectionLists lists;
  BuildSelectionLists(*cat_, lists);
  const std::string catalogue = CatalogueJson(*cat_, english_);
  for (const char* part : {"\"Name\":\"ZERO21\",\"DisplayName\":\"A6M2 Zero\"",
                           "\"WeaponText\":[\"20.0mmx2\",\"――――7.7mmx2\"]",
                           "\"YearLabel\":\"1941  Mass-produced\""}) {
    EXPECT_NE(catalogue.find(part), std::string::npos) << part;
  }
  const std::string weapons = WeaponsJson(*weapons_, *hits_, english_);
  EXPECT_NE(weapons.find("{\"Index\":32,\"Name\":\"Torpedo\","), std::string::npos);
  const std::string selection = SelectionJson(*cat_, lists, english_);
  EXPECT_NE(selection.find("{\"Slot\":0,\"Name\":\"ZERO21\",\"YearLabel\":\"1941  Mass-produced\"}"),
            std::string::npos);
  // Without a catalogue the tables keep the game's own Japanese.
  EXPECT_NE(CatalogueJson(*cat_, {}).find("\"DisplayName\":\"零式艦戦二一型\""), std::string::npos);
}

TEST_F(EnglishUnitTexts, EveryAircraftCommentHasEnglishThatFitsItsRoom) {
  std::ifstream in(std::string(AVN_SOURCE_DIR) + "/data-src/planecom.txt", std::ios::binary);
  std::ostringstream source;
  source << in.rdbuf();
  const common::IniFile file = common::IniFile::FromCp932(common::Utf8ToCp932(source.str()));
  auto withComments = std::make_unique<UnitCatalogue>();
  BuildCatalogue(*withComments, *weapons_, PlaneComments(file));

  // The aircraft page must find room for the widest Japanese comment; an
  // English one no wider fits the same room.
  std::size_t room = 0;
  for (const TFig& t : *withComments) room = std::max(room, Width(t.Comment));
  ASSERT_GT(room, 0u);
  int comments = 0;
  for (const TFig& t : *withComments) {
    if (t.Comment.empty()) continue;
    ++comments;
    SCOPED_TRACE(t.Name);
    ASSERT_TRUE(english_.Has(t.Comment)) << t.Comment;
    const std::string english = english_.Tr(t.Comment);
    EXPECT_FALSE(HasJapanese(english)) << english;
    EXPECT_LE(english.size(), room) << english;
  }
  EXPECT_EQ(comments, 132);
  const TFig& sbd = (*withComments)[static_cast<std::size_t>(FindUnitType(*withComments, "SBD"))];
  EXPECT_NE(english_.Tr(sbd.Comment).find("Midway"), std::string::npos);
}

TEST_F(EnglishUnitTexts, AnUnknownUnitIsReportedInTheReadersLanguage) {
  std::vector<common::LocalText> messages;
  FindUnitType(*cat_, "ZERO99", [&](const common::LocalText& m) { messages.push_back(m); });
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(english_.Tr(messages[0]), "Placement error: no such unit type / unit name: ZERO99");
  EXPECT_EQ(messages[0].Text(), "自動配置エラー：指定のユニットは存在しません/ユニット名：ZERO99");
}

}  // namespace
}  // namespace avn::units
