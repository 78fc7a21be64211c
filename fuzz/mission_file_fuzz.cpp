// Mission files come from players: any bytes, read as the game reads a
// file (the header, the map, the full read with placement and activation
// in a scratch battle), must give messages and never a crash.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "missions/user/mission_check.h"
#include "units/catalogue.h"
#include "units/weapons.h"

namespace {

using namespace avn;

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

struct Tables {
  Tables() {
    units::HitPermissionTable hits;
    units::BuildWeaponTable(weapons, hits);
    units::BuildCatalogue(catalogue, weapons);
    units::BuildSelectionLists(catalogue, selection);
    terrain::BuildSkinTable(skins);
  }
  units::WeaponTable weapons{};
  units::UnitCatalogue catalogue{};
  units::SelectionLists selection{};
  terrain::SkinTable skins{};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto tables = std::make_unique<Tables>();
  missions::MissionFile file;
  file.Path = "fuzz.apm";
  file.Readable = true;
  file.Ini = common::IniFile::FromText(std::string(reinterpret_cast<const char*>(data), size));
  const missions::CheckResult result = missions::CheckMissionFile(
      file, {tables->catalogue, tables->weapons, tables->selection, tables->skins});
  for (const missions::MissionFileMessage& m : result.Messages) {
    Check(!m.Text.pattern.empty());
    Check(m.Line >= 0);
  }
  Check(!missions::CheckResultText(result, {}).empty() || result.Messages.empty());
  return 0;
}
