// Writes every picture the game loads into the program folder, or the
// desktop icon at every size into a folder of its own:
//   assetgen PROGRAM_FOLDER [--contact-sheets FOLDER]
//   assetgen --icons FOLDER
#include <cstdio>
#include <memory>
#include <string>

#include "tools/assetgen/generator_fonts.h"
#include "tools/assetgen/ground_art.h"
#include "tools/assetgen/icons.h"
#include "tools/assetgen/sheets.h"
#include "units/catalogue.h"
#include "units/weapons.h"

namespace {

constexpr const char* kUsage =
    "usage: assetgen PROGRAM_FOLDER [--contact-sheets FOLDER]\n"
    "       assetgen --icons FOLDER\n";

}  // namespace

int main(int argc, char** argv) {
  std::string programFolder;
  std::string contactFolder;
  std::string iconFolder;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--contact-sheets" && i + 1 < argc) {
      contactFolder = argv[++i];
    } else if (arg == "--icons" && i + 1 < argc) {
      iconFolder = argv[++i];
    } else if (programFolder.empty()) {
      programFolder = arg;
    } else {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  // Exactly one mode must be chosen: a program folder or an icon folder, never both and never
  // neither; either mistake prints the usage and exits with 2.
  if (programFolder.empty() == iconFolder.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }

  // The weapon table is built first because the catalogue is built from it; the catalogue is what
  // every drawing and icon step reads.
  auto weapons = std::make_unique<avn::units::WeaponTable>();
  avn::units::HitPermissionTable hitPermission{};
  avn::units::BuildWeaponTable(*weapons, hitPermission);
  auto catalogue = std::make_unique<avn::units::UnitCatalogue>();
  avn::units::BuildCatalogue(*catalogue, *weapons);

  std::string error;
  // Icon mode returns before any sheet is listed or rendered, so a contact-sheet folder given with
  // it is ignored.
  if (!iconFolder.empty()) {
    if (!avn::assetgen::WriteIcons(*catalogue, iconFolder, error)) {
      std::fprintf(stderr, "assetgen: %s\n", error.c_str());
      return 1;
    }
    return 0;
  }

  const std::vector<avn::assetgen::Sheet> sheets = avn::assetgen::AllSheets(*catalogue);
  std::vector<avn::assetgen::Image> images;
  // Only a font failure is caught here; it ends the run with exit code 1 before anything is
  // written.
  try {
    images = avn::assetgen::RenderSheets(sheets);
  } catch (const avn::assetgen::FontError& e) {
    std::fprintf(stderr, "assetgen: %s\n", e.what());
    return 1;
  }
  // Contact sheets are attempted only after the program folder was written, and both calls report
  // through the same error string.
  if (!avn::assetgen::WriteProgramFolder(sheets, images, programFolder, error) ||
      (!contactFolder.empty() &&
       !avn::assetgen::WriteContactSheets(sheets, images, contactFolder, error))) {
    std::fprintf(stderr, "assetgen: %s\n", error.c_str());
    return 1;
  }
  if (!contactFolder.empty()) {
    std::vector<const avn::assetgen::Image*> skins;
    // images[i] belongs to sheets[i] because RenderSheets makes one image per sheet in order; the
    // ground skins are picked by their name prefix in either letter case.
    for (std::size_t i = 0; i < sheets.size(); ++i) {
      if (sheets[i].name.rfind("bmp\\Sk_", 0) == 0 || sheets[i].name.rfind("bmp\\sk_", 0) == 0)
        skins.push_back(&images[i]);
    }
    // The ground band preview exists only alongside the contact sheets.
    const std::string preview = contactFolder + "/ground_band_preview.png";
    if (!avn::assetgen::WriteGroundBandPreview(skins, preview)) {
      std::fprintf(stderr, "assetgen: cannot write %s\n", preview.c_str());
      return 1;
    }
  }
  return 0;
}
