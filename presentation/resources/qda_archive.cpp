/*
 * Reads QDA archives. The header holds a packed flag, magic bytes and an entry count, and
 * fixed-size directory entries follow, each with an offset, a stored size, an unpacked size and a
 * name. The constructor parses the directory from the byte buffer it keeps and records one error,
 * which every later lookup returns. readStored copies an entry's raw bytes after bounds checks,
 * and ExpandStored undoes the byte-pair packing of compressed archives; read chains the two.
 */
#include "presentation/resources/qda_archive.h"

#include <algorithm>
#include <array>
#include <utility>
#include "presentation/resources/file_bytes.h"

namespace avn::resources {

namespace {

std::uint32_t ReadLe32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
         (std::uint32_t(p[3]) << 24);
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// Only ASCII letters are folded; other bytes must match exactly.
bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// A valid pair table never nests deeper than its 256 codes, so a deeper
// stack means a table that refers to itself.
constexpr std::size_t kStackLimit = 512;

}  // namespace

// Only the first "%s" is replaced, and text without one is returned unchanged.
std::string FormatArchiveError(const char* text, std::string_view name) {
  std::string out(text);
  const std::size_t at = out.find("%s");
  if (at != std::string::npos) out.replace(at, 2, name);
  return out;
}

bool ExpandBytePairs(std::span<const std::uint8_t> packed, std::uint32_t unpackedSize,
                     std::vector<std::uint8_t>& out) {
  out.clear();
  out.reserve(unpackedSize);
  std::size_t pos = 0;
  std::array<std::uint8_t, 256> left{};
  std::array<std::uint8_t, 256> right{};
  std::array<std::uint8_t, kStackLimit> stack{};
  while (pos < packed.size()) {
    // Every block starts with every code as a literal (left[c] == c), so pairs from the previous
    // block never carry over.
    for (int c = 0; c < 256; ++c) left[c] = static_cast<std::uint8_t>(c);
    int code = 0;
    for (;;) {
      if (pos >= packed.size()) return false;
      int count = packed[pos++];
      // A count byte above 127 skips count - 127 codes and then reads one entry: at code 0, a byte
      // of 130 moves to code 3 and defines code 3 only. A smaller byte n defines n + 1 codes in a
      // row.
      if (count > 127) {
        code += count - 127;
        count = 0;
      }
      if (code > 256) return false;
      if (code == 256) break;
      if (code + count + 1 > 256) return false;
      for (int i = 0; i <= count; ++i, ++code) {
        if (pos >= packed.size()) return false;
        left[code] = packed[pos++];
        // Only a code whose left byte differs from itself is a pair and carries a right byte.
        if (left[code] != code) {
          if (pos >= packed.size()) return false;
          right[code] = packed[pos++];
        }
      }
      // The table is complete when the codes reach 256 exactly.
      if (code == 256) break;
    }
    if (packed.size() - pos < 4) return false;
    const std::uint32_t count = ReadLe32(packed.data() + pos);
    pos += 4;
    // The block's length is bounded by the bytes left, so end stays inside packed.
    if (count > packed.size() - pos) return false;
    const std::size_t end = pos + count;
    std::size_t depth = 0;
    // A literal is output. A pair pushes its right byte, then its left byte, so the left one pops
    // and expands first. For example, if left[200] = 65 and right[200] = 66 and both are literals,
    // then 200 outputs 65 and then 66.
    for (;;) {
      std::uint8_t c;
      if (depth > 0) {
        c = stack[--depth];
      } else {
        if (pos == end) break;
        c = packed[pos++];
      }
      if (c == left[c]) {
        // Output past unpackedSize is refused rather than grown.
        if (out.size() >= unpackedSize) return false;
        out.push_back(c);
      } else {
        if (depth + 2 > stack.size()) return false;
        stack[depth++] = right[c];
        stack[depth++] = left[c];
      }
    }
  }
  // Short output fails too, so both the sizes and the packed data must agree.
  return out.size() == unpackedSize;
}

QdaArchive::QdaArchive(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {
  static constexpr std::uint8_t kMagic[4] = {'Q', 'D', 'A', '0'};
  // The magic is tested before the size check, so a file that is not an archive gets its own
  // message.
  if (bytes_.size() < 8 || !std::equal(kMagic, kMagic + 4, bytes_.begin() + 4)) {
    error_ = kNotAnArchiveText;
    return;
  }
  if (bytes_.size() < kHeaderSize) {
    error_ = FormatArchiveError(kDamagedText, "");
    return;
  }
  compressed_ = ReadLe32(bytes_.data()) == 1;
  const std::uint64_t count = ReadLe32(bytes_.data() + 8);
  // The count must fit in the bytes after the header, so reserve and the directory reads stay
  // inside the buffer.
  if (count > (bytes_.size() - kHeaderSize) / kDirectoryEntrySize) {
    error_ = FormatArchiveError(kDamagedText, "");
    return;
  }
  entries_.reserve(count);
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::uint8_t* p = bytes_.data() + kHeaderSize + i * kDirectoryEntrySize;
    Entry e;
    e.offset = ReadLe32(p);
    e.storedSize = ReadLe32(p + 4);
    e.unpackedSize = ReadLe32(p + 8);
    const char* name = reinterpret_cast<const char*>(p + 12);
    std::size_t length = 0;
    while (length < kNameSize && name[length] != '\0') ++length;
    e.name.assign(name, length);
    entries_.push_back(std::move(e));
  }
}

QdaArchive QdaArchive::FromFile(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  if (!ReadFileBytes(path, kMaxFileSize, bytes)) {
    // A missing or oversized file yields an archive whose every lookup fails with the
    // not-an-archive text.
    QdaArchive archive;
    archive.error_ = kNotAnArchiveText;
    return archive;
  }
  return QdaArchive(std::move(bytes));
}

// Unpacked entries are copied unchanged. The declared size of a packed entry is capped at
// kMaxEntrySize before expanding, and on failure the bytes are cleared and the error names the
// entry.
EntryResult ExpandStored(const StoredEntry& entry) {
  EntryResult result;
  if (!entry.packed) {
    result.bytes = entry.bytes;
    return result;
  }
  if (entry.unpackedSize > QdaArchive::kMaxEntrySize ||
      !ExpandBytePairs(entry.bytes, entry.unpackedSize, result.bytes)) {
    result.bytes.clear();
    result.error = FormatArchiveError(kDamagedText, entry.name);
  }
  return result;
}

bool QdaArchive::readStored(std::string_view name, StoredEntry& entry, std::string& error) const {
  if (!error_.empty()) {
    error = error_;
    return false;
  }
  for (const Entry& e : entries_) {
    if (!SameNameIgnoringCase(e.name, name)) continue;
    // Compressed archives store storedSize bytes; otherwise the unpacked size is the stored size.
    const std::size_t size = compressed_ ? e.storedSize : e.unpackedSize;
    // The offset is compared first so that bytes_.size() - e.offset cannot wrap.
    if (e.offset > bytes_.size() || size > bytes_.size() - e.offset) {
      error = FormatArchiveError(kDamagedText, name);
      return false;
    }
    // The first matching directory entry wins, and the entry keeps the caller's spelling of the
    // name rather than the stored one.
    entry.name = std::string(name);
    entry.bytes.assign(bytes_.begin() + e.offset, bytes_.begin() + e.offset + size);
    entry.unpackedSize = e.unpackedSize;
    entry.packed = compressed_;
    return true;
  }
  error = FormatArchiveError(kEntryNotFoundText, name);
  return false;
}

EntryResult QdaArchive::read(std::string_view name) const {
  EntryResult result;
  StoredEntry stored;
  if (!readStored(name, stored, result.error)) return result;
  if (!stored.packed) {
    result.bytes = std::move(stored.bytes);
    return result;
  }
  return ExpandStored(stored);
}

}  // namespace avn::resources
