/*
 * Reads the factor lists of mission files by lowering the value to ASCII lower case and searching
 * it for each keyword of a factor table as a substring, setting bit i for the table's i-th name.
 * The found bits become flag sets, and the number of keywords found is checked against the commas
 * in the value, so a misspelled or extra item shows up as a mismatch message. Unit lists are
 * searched in two tables, unit factors and AI factors, whose counts are added for one check.
 * "Target" has its own search so that the longer "BombTargetEnemy" does not also switch it on.
 */
#include "missions/user/factor_lists.h"

#include <algorithm>
#include <span>

#include "missions/factor_names.h"

namespace avn::missions {

namespace {

// Only ASCII A to Z are changed, so multibyte text passes through as it is.
std::string Lowered(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// The bits of the elements whose keyword occurs in `lowered`.
std::uint32_t FindKeywords(std::span<const FactorName> names, const std::string& lowered) {
  std::uint32_t bits = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // An empty keyword would be found in every string, so it is skipped.
    if (names[i].keyword.empty()) continue;
    // The bit's position is the name's index in the table, which SetOfBits later turns back into
    // enum value i.
    if (lowered.find(Lowered(names[i].keyword)) != std::string::npos) bits |= 1u << i;
  }
  return bits;
}

int CountBits(std::uint32_t bits) {
  int n = 0;
  // Each pass clears the lowest set bit, e.g. 0b1011 takes three passes and gives 3.
  for (; bits != 0; bits &= bits - 1) ++n;
  return n;
}

// Commas among every character but the last.
int CountCommas(std::string_view value) {
  if (value.empty()) return 0;
  // Leaving out the last character means a trailing comma is not counted: "EID," gives 0 commas,
  // the same as "EID".
  return static_cast<int>(std::count(value.begin(), value.end() - 1, ','));
}

// A list that names nothing on purpose: a missing key reads as "[]".
bool IsEmptyList(std::string_view value) {
  return value.empty() || value == "[]";
}

bool CountsMatch(std::string_view value, int keywords) {
  // Example: "[EID,TouchDown]" has one comma, so exactly two recognised keywords pass; a
  // misspelled "TuchDown" leaves one and fails.
  return keywords == CountCommas(value) + 1;
}

common::LocalText MismatchText(const char* list, std::string_view value, const std::string& recognised) {
  return {common::N_("{0}にスペルミスか余分な記述があります\rファイルの記述内容:{1}\r\r識別できたファクター:{2}"),
          {list, std::string(value), recognised}};
}

template <typename E>
common::FlagSet<E> SetOfBits(std::uint32_t bits) {
  common::FlagSet<E> set;
  for (int i = 0; i < 32; ++i) {
    // Bit i becomes enum value i, matching the table index that set it.
    if ((bits >> i) & 1u) set.add(static_cast<E>(i));
  }
  return set;
}

}  // namespace

UnitFactorList ReadUnitFactors(std::string_view value) {
  UnitFactorList list;
  const std::string lowered = Lowered(value);
  const auto unitNames = ActFactorNames();
  std::uint32_t unitBits = 0;
  for (std::size_t i = 0; i < unitNames.size(); ++i) {
    const std::string_view keyword = unitNames[i].keyword;
    // Target is left out here and searched below on a copy with "bombtargetenemy" removed.
    if (keyword.empty() || keyword == "Target") continue;
    if (lowered.find(Lowered(keyword)) != std::string::npos) unitBits |= 1u << i;
  }
  // "Target" is a word of its own only where it is not part of
  // "BombTargetEnemy".
  std::string withoutBombTarget = lowered;
  // Every occurrence is erased, so "BombTargetEnemy,Target" still leaves "target" to find while
  // "BombTargetEnemy" alone does not.
  for (std::size_t at; (at = withoutBombTarget.find("bombtargetenemy")) != std::string::npos;) {
    withoutBombTarget.erase(at, std::string_view("bombtargetenemy").size());
  }
  if (withoutBombTarget.find("target") != std::string::npos) {
    unitBits |= 1u << static_cast<int>(world::TActFactor::Target);
  }
  const std::uint32_t aiBits = FindKeywords(AIFactorNames(), lowered);
  list.factors = SetOfBits<world::TActFactor>(unitBits);
  list.ai = SetOfBits<world::TAIFactor>(aiBits);
  // Unit and AI keywords are mixed in one list, so both counts are checked together against one
  // comma total.
  if (!IsEmptyList(value) && !CountsMatch(value, CountBits(unitBits) + CountBits(aiBits))) {
    list.message = MismatchText("Factor", value,
                                FactorSetText(list.factors) + "\r" + FactorSetText(list.ai));
  }
  return list;
}

CampFactorList ReadWinConditions(std::string_view value) {
  CampFactorList list;
  const std::uint32_t bits = FindKeywords(CampFactorNames(), Lowered(value));
  list.factors = SetOfBits<world::TcampFactor>(bits);
  if (!IsEmptyList(value) && !CountsMatch(value, CountBits(bits))) {
    list.message = MismatchText(common::N_("WinCondファクター"), value, FactorSetText(list.factors));
  }
  return list;
}

EscapeFactorList ReadEscapeFactors(std::string_view value) {
  EscapeFactorList list;
  const std::uint32_t bits = FindKeywords(CampEscFactorNames(), Lowered(value));
  list.factors = SetOfBits<world::TCampEscFactor>(bits);
  if (!CountsMatch(value, CountBits(bits))) {
    list.message = MismatchText(common::N_("Escapeファクター"), value, FactorSetText(list.factors));
  }
  return list;
}

}  // namespace avn::missions
