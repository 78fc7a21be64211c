// Any bytes as a compiled catalogue: reading never crashes, and whatever
// is read translates every text to some text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/text_catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto catalogue = avn::common::TextCatalogue::FromMo(bytes);
  if (!catalogue) return 0;
  const avn::common::LocalText capture("{0}陸上部隊、{1}を占領！", {"友軍", "飛行場"});
  if (catalogue->Tr(capture).empty()) std::abort();
  if (catalogue->Tr("一機").empty() || catalogue->Tr("見出し", "戦闘機").empty()) std::abort();
  return 0;
}
