/*
 * Holds the archive's picture name table with two lookups: ArchiveName maps an index to its name,
 * and EnglishPictureName derives a name's English variant.
 */
#include "presentation/resources/picture_names.h"

namespace avn::resources {

namespace {

// The position of each name is its index, so the kName constants in the header depend on this
// order; inserting or removing an entry shifts every later picture.
constexpr std::array<std::string_view, kArchiveNameCount> kArchiveNames = {
    "qmininum1.bmp",  "qmininum2.bmp",  "",               "qtx_plane1.bmp", "qtx_plane2.bmp",
    "qtx_plane3.bmp", "qtx_plane4.bmp", "qtx_plane5.bmp", "qtx_plane6.bmp", "qtx_plane7.bmp",
    "qtx_plane8.bmp", "qtx_plane9.bmp", "qtx_plane1r.bmp", "qtx_plane2r.bmp", "qtx_plane3r.bmp",
    "qtx_plane4r.bmp", "qtx_plane5r.bmp", "qtx_plane6r.bmp", "qtx_plane7r.bmp", "qtx_plane8r.bmp",
    "qtx_plane9r.bmp", "qtx_bomber1.bmp", "qtx_bomber2.bmp", "qtx_bomber1r.bmp", "qtx_bomber2r.bmp",
    "qtx_tank1.bmp",  "qtx_tank2.bmp",  "qtx_tank3.bmp",  "qtx_tank4.bmp",  "qtx_tank5.bmp",
    "qtx_tank6.bmp",  "qtx_tank7.bmp",  "qtx_tank8.bmp",  "qtx_fleet1.bmp", "qtx_fleet2.bmp",
    "qtx_back1.bmp",  "qtx_back2.bmp",  "qtx_back3.bmp",  "qplanelogo1.bmp", "qplanelogo2.bmp",
    "qplanelogo3.bmp", "qtx_build1.bmp", "qtx_build2.bmp", "qtx_build3.bmp", "qtx_build4.bmp",
    "qtx_inf1.bmp",   "qtx_inf2.bmp",   "qtx_inf3.bmp",   "",               "qtx_inf1r.bmp",
    "qtx_inf2r.bmp",  "qtx_inf3r.bmp",  "",               "qdust.bmp",      "qtitle.bmp",
    "qavnlogo1.bmp",  "",               "qparam2.bmp",    "",               "qnmlogo.bmp",
    "qoplogo.bmp",    "qgram3.bmp",     "bmp\\refer2.bmp", "bmp\\refer3.bmp", "",
    "",               "",               "",               "qstatus2.bmp",   "qsubwparam.bmp",
    "qtx_aac.bmp",    "",               "qtx_para.bmp",   "qplmark.bmp",    "",
    "qrules.bmp",     "",               ""};

}  // namespace

// Puts the suffix before the last dot, or at the end when there is none: "qtitle.bmp" becomes
// "qtitle_en.bmp". Because rfind is used, a name with several dots gets the suffix before its
// final extension only.
std::string EnglishPictureName(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  const std::size_t at = dot == std::string_view::npos ? name.size() : dot;
  return std::string(name.substr(0, at)) + std::string(kEnglishPictureSuffix) + std::string(name.substr(at));
}

std::string_view ArchiveName(int index) {
  // An index out of range gives the same empty view as an empty slot, so callers cannot tell the
  // two apart.
  if (index < 0 || index >= kArchiveNameCount) return {};
  return kArchiveNames[static_cast<std::size_t>(index)];
}

}  // namespace avn::resources
