/*
 * Provides four tables of factor names and renders a factor set as readable text. Each table row
 * holds two strings for one factor. The public span accessors expose the tables as they stand, and
 * each FactorSetText overload passes its set's bits, with the matching table, to one shared
 * formatter.
 */
#include "missions/factor_names.h"

namespace avn::missions {

namespace {

// Row i stands for bit i of the matching set, because SetText reads names[i] for bit i. Moving or
// inserting a row therefore changes the text printed for every later bit.
constexpr FactorName kActFactors[] = {
    {"Nogun", "NoGun"},
    {"Nobomb", "NoBomb"},
    {"InitOnBase", "InitOnBase"},
    {"LessFuel", "Lessfuel"},
    {"HaveTorpedo", "HaveTorpedo"},
    {"HaveRocket", "HaveRocket"},
    {"HaveRPack", "HaveRPack"},
    {"GreatGeneral", "GreatGeneral"},
    {"InitOnTrench", "InitOnTrench"},
    {"Embark", "Embark"},
    {"AirBorne", "AirBorne"},
    {"GoDestined", "GoDestined"},
    {"CinematicStar", "CinematicStar"},
    {"InVulnerable", ""},
    {"Destination", "Destination"},
    {"Target", "Target"},
    {"StandInLine", "StandInLine"},
    {"HalfHP", "HalfHP"},
    {"QuartHP", "QuartHP"},
    {"AlreadyDead", "AlreadyDead"},
    {"HalfDead", "HalfDead"},
    {"runout", ""},
    {"SpreadFormation", ""},
    {"UnDoneUE", ""},
    {"Neutral", ""},
    {"PassingBridge", ""},
};

constexpr FactorName kAIFactors[] = {
    {"EID", "EID"},
    {"PinPointBomb", "PinPointBomb"},
    {"TouchDown", "TouchDown"},
    {"BombMobileEnemy", "BombMobileEnemy"},
    {"BombStillEnemy", "BombStillEnemy"},
    {"BombNavalEnemy", "BombNavalEnemy"},
    {"BombLandEnemy", "BombLandEnemy"},
    {"BombTargetenemy", "BombTargetEnemy"},
    {"ICOnly", "ICOnly"},
    {"PreferDF", "PreferDF"},
    {"PreferGA", "PreferGA"},
    {"NoStrafe", "NoStrafe"},
    {"BombAbout", "BombAbout"},
    {"Kamikaze", "KamiKaze"},
    {"Escaper", "Escaper"},
    {"ZoneDefense", "ZoneDefense"},
    {"ActiveDefense", "ActiveDefense"},
    {"NoTargNoMove", "NoTargNoMove"},
    {"Occupy", "Occupy"},
    {"EIE", "EIE"},
    {"freeze", "freeze"},
    {"GoLeft", "GoLeft"},
    {"GoRight", "GoRight"},
    {"Noshot", "NoShot"},
    {"Berserker", "Berserker"},
};

constexpr FactorName kCampFactors[] = {
    {"TemporaryVoid", ""},
    {"NoEnemyFighter", "NoEnemyFighter"},
    {"NoEnemyBomber", "NoEnemyBomber"},
    {"NoEnemyFleet", "NoEnemyFleet"},
    {"NoEnemyTank", "NoEnemyTank"},
    {"NoEnemyHead", "NoEnemyHead"},
    {"NoEnemyEmbark", "NoEnemyEmbark"},
    {"NoEnemyTarget", ""},
    {"MoreHead", ""},
    {"OrCheck", "OrCheck"},
    {"SplashOne", "SplashOne"},
    {"PassDestined", "PassDestined"},
    {"PCheckEnable", ""},
    {"NoEnemyUnrelease", "NoEnemyUnrelease"},
    {"Splash80Per", "Splash80Per"},
    {"Splash50Per", "Splash50per"},
    {"SplashAllTarget", "SplashAllTarget"},
    {"TargetEscape", "TargetEscape"},
};

constexpr FactorName kCampEscFactors[] = {
    {"NoL", "NoL"},   {"NoR", "NoR"}, {"Succeed", "Succeed"},
    {"fail", "fail"}, {"HTF", "HTF"}, {"NoBase", ""},
};

// Walks the table, not the 32 bits, so set bits at or past names.size() are dropped silently. For
// example, bits 0b101 against kActFactors give "[" + row 0's element + ", " + row 2's element +
// "]". An empty set gives "[]".
std::string SetText(std::span<const FactorName> names, std::uint32_t bits) {
  std::string text = "[";
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (((bits >> i) & 1u) == 0) continue;
    // Only "[" has been written before the first printed name, so the size test keeps a separator
    // from going ahead of it.
    if (text.size() > 1) text += ", ";
    text += names[i].element;
  }
  return text + "]";
}

}  // namespace

// Each accessor returns a view of static constexpr storage, so the span stays valid for the whole
// program.
std::span<const FactorName> ActFactorNames() {
  return kActFactors;
}
std::span<const FactorName> AIFactorNames() {
  return kAIFactors;
}
std::span<const FactorName> CampFactorNames() {
  return kCampFactors;
}
std::span<const FactorName> CampEscFactorNames() {
  return kCampEscFactors;
}

std::string FactorSetText(world::ActFactorSet set) {
  return SetText(kActFactors, set.bits());
}
std::string FactorSetText(world::AIFactorSet set) {
  return SetText(kAIFactors, set.bits());
}
std::string FactorSetText(world::CampFactorSet set) {
  return SetText(kCampFactors, set.bits());
}
std::string FactorSetText(world::CampEscFactorSet set) {
  return SetText(kCampEscFactors, set.bits());
}

}  // namespace avn::missions
