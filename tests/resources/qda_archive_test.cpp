/*
 * Checks QdaArchive against archives from QdaWriter and against archives laid out byte by byte.
 * RawArchive gives that layout: a 256-byte header holding a flag word, the magic and the entry
 * count, then 268-byte directory entries of offset, stored size, unpacked size and a 256-byte
 * name, then the entry data. Tests cover stored and packed round trips, name lookup, the game's
 * error texts, how the flag decides expansion, and that damaged headers or entries give an error
 * and no bytes.
 */
#include "presentation/resources/qda_archive.h"

#include <gtest/gtest.h>

#include "presentation/resources/qda_writer.h"

namespace avn::resources {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Text(std::string_view s) { return Bytes(s.begin(), s.end()); }

void PutLe32(Bytes& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// An archive with one entry whose stored bytes and sizes are given as is.
Bytes RawArchive(std::uint32_t flag, const Bytes& stored, std::uint32_t unpackedSize,
                 std::uint32_t storedSize, std::uint32_t offsetShift = 0) {
  Bytes out;
  // The flag sits at 0, the magic at 4 and the entry count at 8, then zeros run to 256, where the
  // single directory entry begins.
  PutLe32(out, flag);
  out.insert(out.end(), {'Q', 'D', 'A', '0'});
  PutLe32(out, 1);
  out.resize(256, 0);
  // The data starts right after the one 268-byte entry, 524 bytes in, unless offsetShift moves the
  // recorded offset.
  PutLe32(out, 256 + 268 + offsetShift);
  PutLe32(out, storedSize);
  PutLe32(out, unpackedSize);
  Bytes name(256, 0);
  name[0] = 'e';
  out.insert(out.end(), name.begin(), name.end());
  out.insert(out.end(), stored.begin(), stored.end());
  return out;
}

Bytes Raw(std::uint32_t flag, const Bytes& stored, std::uint32_t unpackedSize) {
  return RawArchive(flag, stored, unpackedSize, static_cast<std::uint32_t>(stored.size()));
}

// The pair table of Gage's format that leaves every code a literal.
const Bytes kLiteralTable = {0xFF, 0x80, 0xFE};  // skip 128, code 128 itself, skip 127

// A pair table with code 1 = "AB" (skip code 0, code 1, skip 128, code 130
// itself, skip 125), then ten packed codes 1: 20 bytes stored that expand
// to 20 bytes.
Bytes TenAbPairs() {
  Bytes b = {0x80, 'A', 'B', 0xFF, 0x82, 0xFC};
  // The word after the pair table counts the packed codes that follow it, here ten.
  PutLe32(b, 10);
  b.insert(b.end(), 10, 0x01);
  return b;
}

Bytes Sample(std::size_t n, std::uint32_t seed) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) {
    // A fixed linear congruential step, so each seed always gives the same bytes; only the top
    // byte of the state is kept.
    seed = seed * 1103515245u + 12345u;
    b[i] = static_cast<std::uint8_t>(seed >> 24);
  }
  return b;
}

TEST(QdaArchive, RoundTripsEveryKindOfEntryPackedAndStored) {
  Bytes everyByte(256 * 40);
  // Multiplying by 7, an odd number, cycles through all 256 byte values in every 256 bytes.
  for (std::size_t i = 0; i < everyByte.size(); ++i) everyByte[i] = static_cast<std::uint8_t>(i * 7);
  Bytes picture(20000, 0);
  for (std::size_t i = 0; i < picture.size(); i += 97) picture[i] = static_cast<std::uint8_t>(i);
  const std::vector<std::pair<std::string, Bytes>> entries = {
      {"empty.bmp", {}},
      {"one.bmp", {42}},
      {"text.bmp", Text("abababababcabcabcabcabc the quick brown fox")},
      {"noise.bmp", Sample(30000, 7)},                   // hardly any pair repeats
      {"everybyte.bmp", everyByte},                      // no free code for a pair
      {"picture.bmp", picture},                          // long runs over several blocks
  };
  for (bool compressed : {false, true}) {
    SCOPED_TRACE(compressed ? "packed" : "stored");
    QdaWriter writer;
    for (const auto& [name, bytes] : entries) writer.add(name, bytes);
    const QdaArchive archive(writer.build(compressed));
    ASSERT_EQ(archive.error(), "");
    EXPECT_EQ(archive.compressed(), compressed);
    ASSERT_EQ(archive.entries().size(), entries.size());
    for (const auto& [name, bytes] : entries) {
      SCOPED_TRACE(name);
      const EntryResult r = archive.read(name);
      ASSERT_TRUE(r.ok()) << r.error;
      EXPECT_EQ(r.bytes, bytes);
    }
  }
}

TEST(QdaArchive, PackingShrinksRepetitiveData) {
  const Bytes zeros(100000, 0);
  // 100000 zero bytes must pack to fewer than 5000.
  EXPECT_LT(PackBytePairs(zeros).size(), zeros.size() / 20);
}

TEST(QdaArchive, NamesMatchWithoutCaseAndTheFirstMatchWins) {
  QdaWriter writer;
  // The first two names differ only in case, so every spelling finds the first entry.
  writer.add("QTitle.BMP", Text("first"));
  writer.add("qtitle.bmp", Text("second"));
  writer.add("Other.bmp", Text("other"));
  const QdaArchive archive(writer.build(true));
  for (const char* name : {"qtitle.bmp", "QTITLE.BMP", "qTiTlE.bMp"}) {
    const EntryResult r = archive.read(name);
    ASSERT_TRUE(r.ok()) << name;
    EXPECT_EQ(r.bytes, Text("first")) << name;
  }
  EXPECT_EQ(archive.read("OTHER.BMP").bytes, Text("other"));
}

TEST(QdaArchive, ReportsTheGameTexts) {
  QdaWriter writer;
  writer.add("a.bmp", Text("x"));
  const QdaArchive archive(writer.build(false));
  EXPECT_EQ(archive.read("qmissing.bmp").error,
            "アーカイブ内には指定されたID 'qmissing.bmp' を持つデータが見つかりません");

  Bytes wrongMagic = writer.build(false);
  // Byte 7 is the last byte of the magic; changing it makes both the archive and every read report
  // the not-an-archive text.
  wrongMagic[7] = '1';
  const QdaArchive notArchive(wrongMagic);
  EXPECT_EQ(notArchive.error(), "Quadruple D Archiveの扱えるデータではありません");
  EXPECT_EQ(notArchive.read("a.bmp").error, "Quadruple D Archiveの扱えるデータではありません");

  // A file that cannot be opened gives the same text as a wrong header.
  EXPECT_EQ(QdaArchive::FromFile("/nonexistent/avn.qda").error(), kNotAnArchiveText);
}

TEST(QdaArchive, CompressionFlagDecidesWhetherEntriesExpand) {
  const Bytes stored = TenAbPairs();
  ASSERT_EQ(stored.size(), 20u);
  // Flag 1 expands even an entry whose stored size equals its unpacked size.
  const EntryResult packed = QdaArchive(Raw(1, stored, 20)).read("E");
  ASSERT_TRUE(packed.ok()) << packed.error;
  EXPECT_EQ(packed.bytes, Text("ABABABABABABABABABAB"));
  // An all-literal table with a count of 3, so the three codes come out unchanged.
  Bytes literal = kLiteralTable;
  PutLe32(literal, 3);
  literal.insert(literal.end(), {'x', 'y', 'z'});
  EXPECT_EQ(QdaArchive(Raw(1, literal, 3)).read("e").bytes, Text("xyz"));
  // Any other flag returns the bytes as stored.
  for (std::uint32_t flag : {0u, 2u, 0xFFFFFFFFu}) {
    // Only flag 1 means packed; 0, 2 and all bits set return the 20 stored bytes untouched.
    const EntryResult plain = QdaArchive(Raw(flag, stored, 20)).read("e");
    ASSERT_TRUE(plain.ok()) << flag;
    EXPECT_EQ(plain.bytes, stored) << flag;
  }
}

TEST(QdaArchive, DamagedArchivesAndEntriesStayUnread) {
  QdaWriter writer;
  writer.add("e", Text("hello hello hello"));
  const Bytes good = writer.build(true);
  // Code 1 = (2, 0) and code 2 = (1, 0).
  Bytes selfReferring = {0x80, 0x02, 0x00, 0x00, 0x01, 0x00, 0xFF, 0x83, 0xFB};
  // Code 1 expands through code 2 and code 2 back through code 1, so expanding the single code 1
  // must fail rather than loop.
  PutLe32(selfReferring, 1);
  selfReferring.push_back(0x01);
  Bytes hugeCount = kLiteralTable;
  // A count of 1000 with no codes after it.
  PutLe32(hugeCount, 1000);

  struct Case {
    const char* what;
    Bytes archive;
    // True when the archive as a whole is refused; false when only entry 'e' fails.
    bool headerDamaged;
  };
  const std::vector<Case> cases = {
      {"empty file", {}, true},
      {"header cut before the magic", Bytes(good.begin(), good.begin() + 6), true},
      {"header cut after the magic", Bytes(good.begin(), good.begin() + 100), true},
      {"directory past the end", Bytes(good.begin(), good.begin() + 256 + 200), true},
      {"entry count past the end",
       [&] {
         Bytes b = good;
         // Sets the entry count to 0x7FFFFFFF, far more 268-byte entries than the file holds.
         b[8] = 0xFF;
         b[9] = 0xFF;
         b[10] = 0xFF;
         b[11] = 0x7F;
         return b;
       }(),
       true},
      {"stored size past the end", RawArchive(0, Text("abc"), 4, 4), false},
      {"unpacked size past the end of a stored entry", RawArchive(0, Text("abc"), 0xFFFFFFF0u, 3), false},
      {"offset past the end", RawArchive(0, Text("abc"), 3, 3, 1000), false},
      {"offset and size wrapping around", RawArchive(0, Text("abc"), 0xFFFFFFFFu, 3, 0xFFFFFE00u), false},
      {"pair table cut short", Raw(1, {0x05, 'A'}, 1), false},
      {"pair table skipping past code 255", Raw(1, {0xFF, 0x80, 0xFF}, 1), false},
      {"pair run past code 255", Raw(1, {0xFF, 0x80, 0xF8, 0xFA, 0x10}, 1), false},
      {"packed count cut short", Raw(1, {0xFF, 0x80, 0xFE, 0x01}, 1), false},
      {"packed count past the end", Raw(1, hugeCount, 1), false},
      {"pair table that refers to itself", Raw(1, selfReferring, 100), false},
      {"expansion longer than the unpacked size", Raw(1, TenAbPairs(), 19), false},
      {"expansion shorter than the unpacked size", Raw(1, TenAbPairs(), 21), false},
      {"unpacked size beyond any picture", Raw(1, TenAbPairs(), 0xFFFFFFFFu), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QdaArchive archive(c.archive);
    // A refused header sets error(); damage inside an entry leaves it empty.
    EXPECT_EQ(archive.error().empty(), !c.headerDamaged);
    const EntryResult r = archive.read("e");
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.bytes.empty());
    if (!c.headerDamaged) {
      // Damage inside an entry reports the damaged text together with the entry's name.
      EXPECT_EQ(r.error, FormatArchiveError(kDamagedText, "e"));
    }
  }
}

TEST(QdaArchive, EntryNamesStopAtTheirFieldWithoutANul) {
  Bytes b = RawArchive(0, Text("abc"), 3, 3);
  // Fills the whole 256-byte name field at 256 + 12 with 'n', leaving no NUL to end it.
  std::fill(b.begin() + 256 + 12, b.begin() + 256 + 268, 'n');
  const QdaArchive archive(b);
  ASSERT_EQ(archive.entries().size(), 1u);
  EXPECT_EQ(archive.entries()[0].name, std::string(256, 'n'));
  // The upper-case lookup still finds the 256-character name.
  EXPECT_EQ(archive.read(std::string(256, 'N')).bytes, Text("abc"));
}

}  // namespace
}  // namespace avn::resources
