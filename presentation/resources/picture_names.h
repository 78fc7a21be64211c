// The names of every picture the game loads: the archive name table, the
// sky pictures and the ground skins. Names with a backslash are plain
// files beside the program; the rest are archive entries.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace avn::resources {

inline constexpr int kArchiveNameCount = 78;

// Index 0..77; "" for the indices the table leaves empty.
std::string_view ArchiveName(int index);

// The pictures with words on them are drawn once for each language: the
// English one is named with "_en" before the extension ("qoplogo_en.bmp",
// "bmp\refer2_en.bmp"). Every language but Japanese shows the English set.
inline constexpr std::string_view kEnglishPictureSuffix = "_en";
std::string EnglishPictureName(std::string_view name);

inline constexpr std::array<std::string_view, 5> kSkyNames = {
    "qsora0.bmp", "qsora1.bmp", "qsora2.bmp", "qsora3.bmp", "qsora4.bmp"};

// Ground texture numbers 0..16.
inline constexpr std::array<std::string_view, 17> kSkinNames = {
    "bmp\\Sk_Sea.bmp",        "bmp\\Sk_Land.bmp",     "bmp\\Sk_Island.bmp",   "bmp\\Sk_bay.bmp",
    "bmp\\sk_city.bmp",       "bmp\\sk_sand.bmp",     "bmp\\sk_landtosea.bmp", "bmp\\Sk_minicity.bmp",
    "bmp\\Sk_minisand.bmp",   "bmp\\Sk_citytoland.bmp", "bmp\\Sk_sandtoland.bmp", "bmp\\Sk_miniisle.bmp",
    "bmp\\Sk_snow.bmp",       "bmp\\Sk_minisnow.bmp", "bmp\\Sk_snowtoland.bmp", "bmp\\Sk_river.bmp",
    "bmp\\Sk_river2.bmp"};

// Archive name table indices of the pictures in groups.
inline constexpr int kNameFighters = 3;        // 3..11, mirror sheets 12..20
inline constexpr int kNameFighterMirrors = 12;
inline constexpr int kNameBombers = 21;        // 21..22, mirror sheets 23..24
inline constexpr int kNameBomberMirrors = 23;
inline constexpr int kNameTanks = 25;          // 25..32
inline constexpr int kNameFleet = 33;          // 33..34
inline constexpr int kNameBackgrounds = 35;    // 35..37
inline constexpr int kNamePortraits = 38;      // 38..40
inline constexpr int kNameBuildings = 41;      // 41..44
inline constexpr int kNameInfantry = 45;       // 45..47, mirror sheets 49..51
inline constexpr int kNameInfantryMirrors = 49;
inline constexpr int kNameDust = 53;
inline constexpr int kNameTitle = 54;
inline constexpr int kNameAvnLogo = 55;
inline constexpr int kNameParam = 57;
inline constexpr int kNameNumberLogo = 59;
inline constexpr int kNameMenuLabels = 60;
inline constexpr int kNameChart = 61;
inline constexpr int kNameGuide1 = 62;
inline constexpr int kNameGuide2 = 63;
inline constexpr int kNameStatus = 68;
inline constexpr int kNameSubWeapon = 69;
inline constexpr int kNameAntiAircraft = 70;
inline constexpr int kNameParachute = 72;
inline constexpr int kNameSideMarks = 73;
inline constexpr int kNameRules = 75;

}  // namespace avn::resources
