// Writes archives the reader of qda_archive.h reads: for the asset
// generator, which packs every picture the game loads.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace avn::resources {

// Packs bytes as a sequence of byte-pair-encoded blocks (pair table, 4-byte
// little-endian count, packed bytes); ExpandBytePairs gives them back.
std::vector<std::uint8_t> PackBytePairs(std::span<const std::uint8_t> bytes);

class QdaWriter {
 public:
  // Names longer than 255 bytes are cut to fit the directory.
  void add(std::string_view name, std::vector<std::uint8_t> bytes);
  // The whole archive; every entry packed when `compressed`, else stored.
  std::vector<std::uint8_t> build(bool compressed) const;

 private:
  struct Item {
    std::string name;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<Item> items_;
};

}  // namespace avn::resources
