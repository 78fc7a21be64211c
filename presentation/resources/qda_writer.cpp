#include "presentation/resources/qda_writer.h"

#include <array>

#include "presentation/resources/qda_archive.h"

namespace avn::resources {

namespace {

// Small blocks leave codes free for pairs; a pair must occur this often to
// pay for its two table bytes.
constexpr std::size_t kBlockSize = 8192;
constexpr int kMinPairCount = 3;

void PutLe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PackBlock(std::span<const std::uint8_t> block, std::vector<std::uint8_t>& out,
               std::vector<std::uint32_t>& counts) {
  std::vector<std::uint8_t> data(block.begin(), block.end());
  std::array<std::uint8_t, 256> left{};
  std::array<std::uint8_t, 256> right{};
  // A code stays taken once it has appeared as a byte of the block or been
  // given to a pair: expanding must give that byte back unchanged.
  std::array<bool, 256> taken{};
  for (int c = 0; c < 256; ++c) left[c] = static_cast<std::uint8_t>(c);
  for (std::uint8_t b : data) taken[b] = true;

  for (;;) {
    int freeCode = -1;
    for (int c = 0; c < 256 && freeCode < 0; ++c) {
      if (!taken[c]) freeCode = c;
    }
    if (freeCode < 0 || data.size() < 2) break;
    std::uint32_t best = 0;
    std::size_t bestPair = 0;
    for (std::size_t i = 0; i + 1 < data.size(); ++i) {
      const std::size_t pair = (std::size_t(data[i]) << 8) | data[i + 1];
      if (++counts[pair] > best) {
        best = counts[pair];
        bestPair = pair;
      }
    }
    for (std::size_t i = 0; i + 1 < data.size(); ++i) counts[(std::size_t(data[i]) << 8) | data[i + 1]] = 0;
    if (best < kMinPairCount) break;

    const std::uint8_t a = static_cast<std::uint8_t>(bestPair >> 8);
    const std::uint8_t b = static_cast<std::uint8_t>(bestPair & 255);
    const std::uint8_t code = static_cast<std::uint8_t>(freeCode);
    std::size_t w = 0;
    for (std::size_t r = 0; r < data.size();) {
      if (r + 1 < data.size() && data[r] == a && data[r + 1] == b) {
        data[w++] = code;
        r += 2;
      } else {
        data[w++] = data[r++];
      }
    }
    data.resize(w);
    left[code] = a;
    right[code] = b;
    taken[code] = true;
  }

  // The pair table: a count above 127 skips (count - 127) unpaired codes and
  // is followed by one code; otherwise count + 1 codes follow. A code is its
  // left byte, then its right byte when the left differs from the code.
  auto putCode = [&](int c) {
    out.push_back(left[c]);
    if (left[c] != c) out.push_back(right[c]);
  };
  int c = 0;
  while (c < 256) {
    if (left[c] == c) {
      int run = 0;
      while (c + run < 256 && run < 128 && left[c + run] == c + run) ++run;
      out.push_back(static_cast<std::uint8_t>(127 + run));
      c += run;
      if (c == 256) break;
      putCode(c++);
    } else {
      int run = 0;
      while (c + run < 256 && run < 128 && left[c + run] != c + run) ++run;
      out.push_back(static_cast<std::uint8_t>(run - 1));
      for (int i = 0; i < run; ++i) putCode(c++);
    }
  }
  PutLe32(out, static_cast<std::uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
}

}  // namespace

std::vector<std::uint8_t> PackBytePairs(std::span<const std::uint8_t> bytes) {
  std::vector<std::uint8_t> out;
  std::vector<std::uint32_t> counts(256 * 256, 0);
  for (std::size_t at = 0; at < bytes.size(); at += kBlockSize) {
    PackBlock(bytes.subspan(at, std::min(kBlockSize, bytes.size() - at)), out, counts);
  }
  return out;
}

void QdaWriter::add(std::string_view name, std::vector<std::uint8_t> bytes) {
  items_.push_back({std::string(name.substr(0, QdaArchive::kNameSize - 1)), std::move(bytes)});
}

std::vector<std::uint8_t> QdaWriter::build(bool compressed) const {
  std::vector<std::vector<std::uint8_t>> stored;
  stored.reserve(items_.size());
  for (const Item& item : items_) stored.push_back(compressed ? PackBytePairs(item.bytes) : item.bytes);

  std::vector<std::uint8_t> out;
  PutLe32(out, compressed ? 1 : 0);
  for (char m : {'Q', 'D', 'A', '0'}) out.push_back(static_cast<std::uint8_t>(m));
  PutLe32(out, static_cast<std::uint32_t>(items_.size()));
  out.resize(QdaArchive::kHeaderSize, 0);

  std::size_t offset = QdaArchive::kHeaderSize + QdaArchive::kDirectoryEntrySize * items_.size();
  for (std::size_t i = 0; i < items_.size(); ++i) {
    PutLe32(out, static_cast<std::uint32_t>(offset));
    PutLe32(out, static_cast<std::uint32_t>(stored[i].size()));
    PutLe32(out, static_cast<std::uint32_t>(items_[i].bytes.size()));
    std::array<std::uint8_t, QdaArchive::kNameSize> name{};
    std::copy(items_[i].name.begin(), items_[i].name.end(), name.begin());
    out.insert(out.end(), name.begin(), name.end());
    offset += stored[i].size();
  }
  for (const auto& s : stored) out.insert(out.end(), s.begin(), s.end());
  return out;
}

}  // namespace avn::resources
