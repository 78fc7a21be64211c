/*
 * Tests the mission database export. MissionDatabaseRows turns a mission table into a header row
 * plus one row per mission with a title. MissionDatabaseHtml renders those rows as an HTML table
 * with CRLF line ends and escaped cell text. SaveMissionDatabaseHtml writes that page as CP932.
 * SmallTable builds the shared input: missions 0 and 915 have titles, 500 has only a key, and 1000
 * lies outside the database's range.
 */
#include "settings/mission_database.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/cp932.h"
#include "common/language.h"
#include "tests/test_files.h"

namespace avn::settings {
namespace {

std::unique_ptr<world::MissionTable> SmallTable() {
  auto table = std::make_unique<world::MissionTable>();
  world::TMissionData& first = (*table)[0];
  first.Title = "零番";
  // Mission 915 gives every exported column a distinct value, so the expected row below can check
  // each cell's position.
  world::TMissionData& m = (*table)[915];
  // A title with markup and an ampersand checks that the HTML escapes cell text.
  m.Title = "<b>&</b>";
  m.Reward = 2500;
  m.Acp = 3;
  m.WinState.Value = 4;
  m.WinState.FlagsA.set(static_cast<std::size_t>(world::TCampaignFlag::Win1));
  m.WinState.FlagsA.set(static_cast<std::size_t>(world::TCampaignFlag::Flag2));
  m.LoseState.Value = -1;
  m.LoseState.FlagsB.set(static_cast<std::size_t>(world::TCampaignFlag::NGM));
  m.MissionFlags.add(world::MissionFlag::CampaignFlag);
  m.WinText = "敵を \"全滅\" せよ";
  m.LoseText = "自機撃墜";
  (*table)[500].Key = "NO_NAME";
  (*table)[1000].Title = "千番";  // beyond the database's range
  return table;
}

TEST(MissionDatabase, OneRowPerNamedMissionAfterTheHeader) {
  const auto rows = MissionDatabaseRows(*SmallTable(), {});
  // Header, mission 0 and mission 915: mission 500 has a key but no title, and mission 1000 is out
  // of range, so neither gets a row.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0][0], "Num");
  EXPECT_EQ(rows[0][10], "敗北条件");
  EXPECT_EQ(rows[1][0], "0");
  // Mission 0 has no mission flags, so column 2 reads "False"; mission 915's CampaignFlag gives
  // "True".
  EXPECT_EQ(rows[1][2], "False");
  // A state shows its FlagsA list, a slash, then its FlagsB list, so an empty state reads "[]/[]"
  // and mission 915's win state reads "[Win1, Flag2]/[]".
  EXPECT_EQ(rows[1][7], "[]/[]");
  const MissionDatabaseRow expected = {
      "915",      "<b>&</b>",           "True",    "2500", "4", "-1", "3", "[Win1, Flag2]/[]",
      "[]/[NGM]", "敵を \"全滅\" せよ", "自機撃墜"};
  EXPECT_EQ(rows[2], expected);
}

TEST(MissionDatabase, TheExportShowsPlayersTextsAsText) {
  const std::string html = MissionDatabaseHtml(MissionDatabaseRows(*SmallTable(), {}));
  EXPECT_EQ(
      html.rfind("<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML i18n//EN\">\r\n<HTML>\r\n<HEAD>\r\n"
                 "<TITLE>Misdat.html</TITLE>\r\n",
                 0),
      0u);
  EXPECT_NE(html.find("</HEAD>\r\n<BODY>\r\n\r\n<TABLE BORDER>\r\n<TR><TD>Num</TD>"),
            std::string::npos);
  EXPECT_NE(html.find("<TR><TD>915</TD><TD>&lt;b&gt;&amp;&lt;/b&gt;</TD><TD>True</TD>"),
            std::string::npos)
      << html;
  EXPECT_NE(html.find("<TD>敵を &quot;全滅&quot; せよ</TD>"), std::string::npos);
  // No raw "<b>" anywhere in the page shows the title was escaped everywhere it appears.
  EXPECT_EQ(html.find("<b>"), std::string::npos);
  const std::string ending = "</TR>\r\n</TABLE>\r\n</BODY>\r\n</HTML>\r\n";
  // Keeps the substr below from starting before the page's first byte on a short page.
  ASSERT_GE(html.size(), ending.size());
  EXPECT_EQ(html.substr(html.size() - ending.size()), ending);
}

// In English the headings are English; a translated title's letters that
// Shift-JIS lacks reach the saved page as character references.
TEST(MissionDatabase, InEnglish) {
  const common::TextCatalogue english = common::LoadCatalogue(AVN_PROGRAM_DIR, common::kEnglish);
  const auto rows = MissionDatabaseRows(*SmallTable(), english);
  EXPECT_EQ(rows[0][1], "Mission name");
  EXPECT_EQ(rows[0][9], "Win condition");
  EXPECT_EQ(rows[2][1], "<b>&</b>");
  std::vector<MissionDatabaseRow> latin = {rows[0]};
  latin.push_back(rows[2]);
  // Letters outside Shift-JIS must become decimal character references of their Unicode code
  // points: ñ is 241 and × is 215.
  latin[1][1] = "Cape Engaño × 2";
  EXPECT_NE(MissionDatabaseHtml(latin).find("<TD>Cape Enga&#241;o &#215; 2</TD>"), std::string::npos);
  test_files::ScratchFolder folder("misdat_en");
  ASSERT_TRUE(SaveMissionDatabaseHtml(latin, (folder.path() / "Misdat.html").string()));
  // The saved file keeps the reference as plain ASCII text.
  EXPECT_NE(test_files::ReadWholeFile(folder.path() / "Misdat.html").find("Enga&#241;o"), std::string::npos);
}

TEST(MissionDatabase, SavesShiftJis) {
  test_files::ScratchFolder folder("misdat");
  const auto rows = MissionDatabaseRows(*SmallTable(), {});
  ASSERT_TRUE(SaveMissionDatabaseHtml(rows, (folder.path() / "Misdat.html").string()));
  const std::string bytes = test_files::ReadWholeFile(folder.path() / "Misdat.html");
  // Decoding the saved bytes from CP932 must give back exactly the page built in memory.
  EXPECT_EQ(common::Cp932ToUtf8(bytes), MissionDatabaseHtml(rows));
  EXPECT_NE(bytes.find(common::Utf8ToCp932("零番")), std::string::npos);
  // A missing parent folder makes the save return false; the folder is not created.
  EXPECT_FALSE(SaveMissionDatabaseHtml(rows, (folder.path() / "absent" / "Misdat.html").string()));
}

}  // namespace
}  // namespace avn::settings
