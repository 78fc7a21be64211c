// Any bytes as the play history: reading never crashes, every line read
// is written back as the same line, and both pages of the play data
// window can be made of it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "settings/play_history.h"
#include "settings/play_summary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const avn::settings::PlayHistory history = avn::settings::ParsePlayHistory(bytes);
  for (const avn::settings::HistoryEntry& entry : history.Entries) {
    avn::settings::HistoryEntry again;
    if (!avn::settings::ParseHistoryLine(avn::settings::FormatHistoryLine(entry), again) ||
        !(again == entry)) {
      std::abort();
    }
  }
  avn::settings::HistoryRows(history, avn::common::TextCatalogue{});
  avn::settings::CampaignRows(history, avn::common::TextCatalogue{});
  return 0;
}
