/*
 * Checks the JSON text builders by searching their output for exact fragments, so key order,
 * spacing and number format are all tested. The catalogue test builds the real weapons and then
 * the catalogue from them, while the weapon and selection tests fill small tables by hand. Every
 * dump gets an empty text catalogue, which leaves names as stored.
 */
#include "units/dump.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace avn::units {
namespace {

TEST(JsonString, EscapesWhatJsonRequiresAndKeepsUtf8) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"ZERO21", "\"ZERO21\""},
      {"零式艦戦二一型", "\"零式艦戦二一型\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {"line\r\nnext\t", "\"line\\r\\nnext\\t\""},
      {std::string("\x01\x7f", 2), "\"\\u0001\\u007f\""},
      {std::string("a\0b", 3), "\"a\\u0000b\""},
  };
  for (const Case& c : cases) EXPECT_EQ(JsonString(c.in), c.out);
}

TEST(CatalogueJson, ListsEveryNamedTypeOnceWithItsValues) {
  auto weapons = std::make_unique<WeaponTable>();
  HitPermissionTable hits;
  BuildWeaponTable(*weapons, hits);
  auto catalogue = std::make_unique<UnitCatalogue>();
  // BuildCatalogue reads the weapon table, so the weapons are built first.
  BuildCatalogue(*catalogue, *weapons);

  const std::string json = CatalogueJson(*catalogue, {});
  int entries = 0;
  // Every catalogue entry opens with the Slot key, so counting that fragment counts the entries;
  // 254 are expected.
  for (std::size_t at = json.find("{\"Slot\":"); at != std::string::npos;
       at = json.find("{\"Slot\":", at + 1)) {
    ++entries;
  }
  EXPECT_EQ(entries, 254);
  EXPECT_EQ(json.front(), '[');
  // The array closes on a line of its own, followed by a final newline.
  EXPECT_EQ(json.substr(json.size() - 3), "\n]\n");

  const TFig& zero = (*catalogue)[FindUnitType(*catalogue, "ZERO21")];
  // Fields are written in the order Slot, Name, DisplayName, Code with no spaces, and ZERO21 sits
  // in slot 0.
  const std::string row = "{\"Slot\":0,\"Name\":\"ZERO21\",\"DisplayName\":\"" + zero.DisplayName +
                          "\",\"Code\":\"" + zero.Code + "\"";
  EXPECT_NE(json.find(row), std::string::npos);
  EXPECT_NE(json.find("\"TopSpeed\":" + std::to_string(zero.TopSpeed) + ","), std::string::npos);
  const int airport = FindUnitType(*catalogue, "AirPort");
  EXPECT_NE(json.find("{\"Slot\":" + std::to_string(airport) + ",\"Name\":\"AirPort\""),
            std::string::npos);
  EXPECT_NE(json.find("\"TypeFlags\":[\"Airfield\",\"Runway\"]"), std::string::npos);
}

TEST(WeaponsJson, EveryWeaponWithItsFlagsAndWhatItMayHit) {
  auto weapons = std::make_unique<WeaponTable>();
  HitPermissionTable hits{};
  // The table starts zeroed, so only kind 2 may hit anything. Its six values map in order to
  // SameAir, SameSurface, EnemyAir, EnemySurface, NeutralAir and NeutralSurface.
  hits[2] = {0, 1, 1, 0, 1, 0};
  TBulS& torpedo = (*weapons)[32];
  torpedo.Name = "魚雷";
  torpedo.WeaponKind = 2;
  torpedo.Speed = 3;
  torpedo.Scale = 0.5f;
  torpedo.WeaponFlags = wfTorpedo | wfExplosive;
  (*weapons)[5].WeaponKind = 7;  // outside the permission table: hits nothing

  const std::string json = WeaponsJson(*weapons, hits, {});
  int entries = 0;
  for (std::size_t at = json.find("{\"Index\":"); at != std::string::npos;
       at = json.find("{\"Index\":", at + 1)) {
    ++entries;
  }
  EXPECT_EQ(entries, kWeaponCount);
  for (const char* part : {"{\"Index\":32,\"Name\":\"魚雷\",", "\"Speed\":3,", "\"Scale\":0.5,",
                           "\"WeaponFlags\":20,\"WeaponFlagNames\":[\"Explosive\",\"Torpedo\"],",
                           "\"Hits\":{\"SameAir\":false,\"SameSurface\":true,\"EnemyAir\":true,"
                           "\"EnemySurface\":false,\"NeutralAir\":true,\"NeutralSurface\":false}",
                           "\"WeaponKind\":7,"}) {
    EXPECT_NE(json.find(part), std::string::npos) << part;
  }
  // Kind 7 lies past the permission table, so its Hits object must be all false; the search starts
  // at that entry.
  const std::size_t odd = json.find("{\"Index\":5,");
  EXPECT_NE(json.find("\"Hits\":{\"SameAir\":false,\"SameSurface\":false,\"EnemyAir\":false", odd),
            std::string::npos);
}

TEST(SelectionJson, EveryNationAndKindWithItsTypesInListOrder) {
  auto catalogue = std::make_unique<UnitCatalogue>();
  (*catalogue)[5].Name = "Hayate";
  (*catalogue)[5].Code = "JFC440";
  (*catalogue)[3].Name = "Zero21";
  (*catalogue)[3].Code = "JFT400";
  SelectionLists lists{};
  for (auto& nation : lists.Entries) {
    for (auto& kind : nation) kind.fill(NoType);
  }
  lists.Entries[0][0][0] = 3;
  lists.Entries[0][0][1] = 5;
  lists.Count[0][0] = 2;

  const std::string json = SelectionJson(*catalogue, lists, {});
  // Types appear in list order, with year labels taken from their codes: JFT400 gives 1940 and
  // JFC440 gives 1944. An empty list is still written, with Count 0 and an empty Types array.
  EXPECT_NE(json.find("{\"Category\":0,\"Nation\":\"J\",\"Kind\":\"F\",\"Count\":2,\"Types\":["
                      "{\"Slot\":3,\"Name\":\"Zero21\",\"YearLabel\":\"1940    試作機\"},"
                      "{\"Slot\":5,\"Name\":\"Hayate\",\"YearLabel\":\"1944    量産機\"}]}"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find("{\"Category\":15,\"Nation\":\"Z\",\"Kind\":\"B\",\"Count\":0,\"Types\":[]}"),
            std::string::npos)
      << json;
}

}  // namespace
}  // namespace avn::units
