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
  BuildCatalogue(*catalogue, *weapons);

  const std::string json = CatalogueJson(*catalogue);
  int entries = 0;
  for (std::size_t at = json.find("{\"Slot\":"); at != std::string::npos;
       at = json.find("{\"Slot\":", at + 1)) {
    ++entries;
  }
  EXPECT_EQ(entries, 254);
  EXPECT_EQ(json.front(), '[');
  EXPECT_EQ(json.substr(json.size() - 3), "\n]\n");

  const TFig& zero = (*catalogue)[FindUnitType(*catalogue, "ZERO21")];
  const std::string row = "{\"Slot\":0,\"Name\":\"ZERO21\",\"DisplayName\":\"" + zero.DisplayName +
                          "\",\"Code\":\"" + zero.Code + "\"";
  EXPECT_NE(json.find(row), std::string::npos);
  EXPECT_NE(json.find("\"TopSpeed\":" + std::to_string(zero.TopSpeed) + ","), std::string::npos);
  const int airport = FindUnitType(*catalogue, "AirPort");
  EXPECT_NE(json.find("{\"Slot\":" + std::to_string(airport) + ",\"Name\":\"AirPort\""),
            std::string::npos);
  EXPECT_NE(json.find("\"TypeFlags\":[\"Airfield\",\"Runway\"]"), std::string::npos);
}

}  // namespace
}  // namespace avn::units
