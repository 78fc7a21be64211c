// The archive reader over arbitrary bytes: the header, the directory and
// every entry it names, packed or stored; an entry read is always of its
// unpacked size. The same bytes also go through the byte pair packer, which
// must give them back unchanged.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "presentation/resources/qda_archive.h"
#include "presentation/resources/qda_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace avn::resources;
  const std::vector<std::uint8_t> bytes(data, data + size);
  const QdaArchive archive(bytes);
  const auto& entries = archive.entries();
  auto sameName = [](const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
        return false;
      }
    }
    return true;
  };
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const EntryResult r = archive.read(entries[i].name);
    if (!r.ok()) continue;
    // A name read gives the first entry of that name.
    std::size_t first = 0;
    while (!sameName(entries[first].name, entries[i].name)) ++first;
    if (r.bytes.size() != entries[first].unpackedSize) __builtin_trap();
  }
  archive.read("qtitle.bmp");

  std::vector<std::uint8_t> unpacked;
  if (!ExpandBytePairs(PackBytePairs(bytes), static_cast<std::uint32_t>(size), unpacked) ||
      unpacked != bytes) {
    __builtin_trap();
  }
  return 0;
}
