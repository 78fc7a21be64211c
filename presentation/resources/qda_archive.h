// The data archive "avn.qda": a 256-byte header, a directory of named
// entries, and each entry either stored as is or packed with byte pair
// encoding. Everything in it is untrusted: every read is bounded, and a
// damaged archive or entry comes back as an error value.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_catalogue.h"

namespace avn::resources {

// The texts the game reports; %s is the entry name.
inline constexpr const char* kNotAnArchiveText = common::N_("Quadruple D Archiveの扱えるデータではありません");
inline constexpr const char* kEntryNotFoundText =
    common::N_("アーカイブ内には指定されたID '%s' を持つデータが見つかりません");
// Ours: a header, directory or entry that points outside the file, or
// packed data that does not expand to its stated size.
inline constexpr const char* kDamagedText = common::N_("アーカイブ内のデータ '%s' が壊れています");

// "%s" replaced by the name.
std::string FormatArchiveError(const char* text, std::string_view name);

struct EntryResult {
  std::vector<std::uint8_t> bytes;
  std::string error;  // empty on success
  bool ok() const { return error.empty(); }
};

// Expands a sequence of byte-pair-encoded blocks (pair table, 4-byte
// little-endian count of packed bytes, packed bytes) into exactly
// `unpackedSize` bytes; false when the data is damaged (a table or count
// past the end, a pair table that refers to itself, an expansion longer or
// shorter than the unpacked size).
bool ExpandBytePairs(std::span<const std::uint8_t> packed, std::uint32_t unpackedSize,
                     std::vector<std::uint8_t>& out);

// An entry as the archive stores it, packed or not: a large picture shown
// now and then is kept so and expanded only when it is shown.
struct StoredEntry {
  std::string name;
  std::vector<std::uint8_t> bytes;
  std::uint32_t unpackedSize = 0;
  bool packed = false;
};

// The entry's bytes as read() gives them: expanded when packed.
EntryResult ExpandStored(const StoredEntry& entry);

class QdaArchive {
 public:
  static constexpr std::size_t kHeaderSize = 256;
  static constexpr std::size_t kDirectoryEntrySize = 268;
  static constexpr std::size_t kNameSize = 256;
  // A larger file is not read at all.
  static constexpr std::uintmax_t kMaxFileSize = 512u << 20;
  // The largest picture is a few megabytes; a packed entry that claims more
  // than this is damaged, whatever its pairs would expand to.
  static constexpr std::uint32_t kMaxEntrySize = 32u << 20;

  struct Entry {
    std::uint32_t offset = 0;
    std::uint32_t storedSize = 0;
    std::uint32_t unpackedSize = 0;
    std::string name;
  };

  QdaArchive() = default;
  // Parses the header and the directory of an archive held in memory.
  explicit QdaArchive(std::vector<std::uint8_t> bytes);
  // Reads the whole file first; a missing or unreadable file is an error.
  static QdaArchive FromFile(const std::string& path);

  // Empty when the header and directory are sound.
  const std::string& error() const { return error_; }
  bool compressed() const { return compressed_; }
  const std::vector<Entry>& entries() const { return entries_; }

  // The entry of that name, compared without regard to ASCII letter case;
  // the first match in the directory wins.
  EntryResult read(std::string_view name) const;
  // The entry as stored, for ExpandStored later; false, with the error
  // read() would give, when it is missing or lies outside the archive.
  bool readStored(std::string_view name, StoredEntry& entry, std::string& error) const;

 private:
  std::vector<std::uint8_t> bytes_;
  std::vector<Entry> entries_;
  std::string error_;
  bool compressed_ = false;
};

}  // namespace avn::resources
