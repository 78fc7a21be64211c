// Any bytes as the play log: reading never crashes, and storing a battle
// into any record of it keeps the counts sound and readable back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "settings/play_log.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// A store is sound when the record read back has the stored play count and its count, successes
// and high score did not go down.
void CheckStored(const avn::settings::PlayLog& log, std::string_view section,
                 const avn::settings::PlayLog::StoreResult& stored,
                 const avn::settings::PlayRecord& before) {
  const avn::settings::PlayRecord now = log.Read(section);
  Check(now.PlayCount == stored.record.PlayCount);
  Check(now.PlayCount >= before.PlayCount);
  Check(now.Success >= before.Success);
  Check(now.HighScore >= before.HighScore);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  avn::settings::PlayLog log =
      avn::settings::PlayLog::FromBytes(bytes, "/nonexistent-avn-fuzz/appendlog.avn");
  const std::vector<std::string> sections = log.ini().Sections();
  for (const std::string& section : sections) log.Read(section);
  // With no section there is no record to store into.
  if (sections.empty()) return 0;
  const std::string& first = sections.front();
  const avn::settings::PlayRecord builtInBefore = log.Read(first);
  // The largest int score probes overflow in the counts.
  CheckStored(log, first, log.StoreBuiltIn(first, true, 2147483647), builtInBefore);
  const std::string& last = sections.back();
  // This is read after the first store, so when there is only one section, this store is checked
  // against the record that the first store left.
  const avn::settings::PlayRecord userBefore = log.Read(last);
  // A negative score must not lower the high score.
  CheckStored(log, last, log.StoreUser(last, true, -5), userBefore);
  return 0;
}
