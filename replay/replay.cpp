/*
 * Turns a replay into a little-endian byte stream and back, and records and plays input frame by
 * frame. Writer appends fixed-width, varint and length-prefixed fields; Reader consumes them with
 * a sticky failure flag, so DecodeReplay checks it once per section. The layout is magic, format
 * version, header, total frames, run count, runs (input bits and a varint length), checksum count,
 * checksums and final hash. ReplayRecorder run-length encodes each frame's FrameInput;
 * ReplayPlayer walks those runs and finds the checksum due every kChecksumInterval frames.
 */
#include "replay/replay.h"

#include <sys/stat.h>

#include <iterator>

#include "common/file_read.h"
#include "common/file_write.h"

namespace avn::replay {

namespace {

// Each axis takes two bits holding its sign plus one (0, 1 or 2): X in bits 0-1, Y in bits 2-3.
// The five buttons sit in bits 4-8, leaving bits 9 and 10 for the view toggle and take-control
// flags.
constexpr int kAxisBits = 2;
constexpr int kButtonShift = 4;

class Writer {
 public:
  void Bytes(const void* data, std::size_t size) {
    out_.append(static_cast<const char*>(data), size);
  }
  // Keeps only the low byte; U16 writes its low byte first, so 0x1234 becomes 34 12.
  void U8(unsigned v) { out_.push_back(static_cast<char>(v & 0xFF)); }
  void U16(unsigned v) {
    U8(v);
    U8(v >> 8);
  }
  void U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) U8(v >> (8 * i));
  }
  void U64(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) U8(static_cast<unsigned>(v >> (8 * i)));
  }
  // Seven bits a byte, low first; run lengths are mostly one byte.
  void Varint(std::uint64_t v) {
    // Example: 300 is written as 0xAC (its low seven bits 0x2C with the continuation bit), then
    // 0x02 (300 >> 7).
    while (v >= 0x80) {
      U8(static_cast<unsigned>(v) | 0x80);
      v >>= 7;
    }
    U8(static_cast<unsigned>(v));
  }
  void Text(const std::string& s) {
    // Longer strings are cut to kMaxTextBytes bytes; 4096 still fits the 16-bit length prefix.
    const std::size_t size = std::min(s.size(), kMaxTextBytes);
    U16(static_cast<unsigned>(size));
    Bytes(s.data(), size);
  }
  std::string& out() { return out_; }

 private:
  std::string out_;
};

// Reads within the bytes it was given; every read after the first failure
// gives zero and the reader stays failed, so callers check once per
// section.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool ok() const { return ok_; }
  // Take never lets at_ pass the end, so this cannot underflow.
  std::size_t left() const { return bytes_.size() - at_; }
  // On success p points into the caller's span and nothing is copied, so the bytes must outlive
  // any use of p.
  bool Take(std::size_t n, const std::uint8_t*& p) {
    if (!ok_ || n > left()) {
      ok_ = false;
      return false;
    }
    p = bytes_.data() + at_;
    at_ += n;
    return true;
  }
  // Assembles n bytes low byte first; a short read gives 0 and leaves the reader failed.
  std::uint64_t Le(int n) {
    const std::uint8_t* p = nullptr;
    if (!Take(static_cast<std::size_t>(n), p)) return 0;
    std::uint64_t v = 0;
    for (int i = 0; i < n; ++i) v |= std::uint64_t{p[i]} << (8 * i);
    return v;
  }
  unsigned U8() { return static_cast<unsigned>(Le(1)); }
  unsigned U16() { return static_cast<unsigned>(Le(2)); }
  std::uint32_t U32() { return static_cast<std::uint32_t>(Le(4)); }
  std::uint64_t U64() { return Le(8); }
  // At most four bytes: enough for kMaxFrames.
  std::uint64_t Varint() {
    std::uint64_t v = 0;
    // Four bytes carry 28 bits. A fourth byte that still has its high bit set fails the reader.
    // Larger frame counts are refused later by the checks against the header's total.
    for (int i = 0; i < 4; ++i) {
      const unsigned b = U8();
      v |= std::uint64_t{b & 0x7F} << (7 * i);
      if ((b & 0x80) == 0) return v;
    }
    ok_ = false;
    return 0;
  }
  std::string Text() {
    const unsigned size = U16();
    const std::uint8_t* p = nullptr;
    // A length above kMaxTextBytes fails even when that many bytes remain, so no field longer than
    // Writer produces is accepted.
    if (size > kMaxTextBytes || !Take(size, p)) {
      ok_ = false;
      return {};
    }
    return std::string(reinterpret_cast<const char*>(p), size);
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

// The field order must match ReadHeader exactly. Mission is narrowed to 16 bits, and SubWeapon,
// Count, Skill and the option ints to one byte each.
void WriteHeader(Writer& w, const ReplayHeader& h) {
  w.Text(h.ProgramVersion);
  w.U16(static_cast<unsigned>(h.Mission));
  w.Text(h.MissionFile);
  w.U64(h.MissionFileHash);
  w.Text(h.Plane);
  w.U8(static_cast<unsigned>(h.SubWeapon));
  for (const DemoSide& side : h.DemoSides) {
    w.Text(side.TypeName);
    w.U8(static_cast<unsigned>(side.Count));
    w.U8(static_cast<unsigned>(side.Skill));
    w.U8(side.RandomPlacement ? 1 : 0);
  }
  w.U8(h.DemoNoObserver ? 1 : 0);
  w.U8(static_cast<unsigned>(h.EasyMode));
  w.U8(static_cast<unsigned>(h.HScrollOn));
  w.U8(static_cast<unsigned>(h.RevControl));
  w.U8(h.Autopilot ? 1 : 0);
  w.U64(h.Seed);
  w.U64(h.RngState);
  w.U64(h.CosmeticState);
  w.U8(h.SubButtonHeld);
  w.U8(h.JettisonButtonHeld);
}

// A flag byte must be 0 or 1.
bool Flag(Reader& r, bool& value) {
  // Only 1 sets the value. Example: byte 2 gives false and reports failure. On an already failed
  // reader U8 gives 0, so the ok() check must catch truncation.
  const unsigned v = r.U8();
  value = v == 1;
  return v <= 1;
}

// All fields are read before anything is checked, and truncation is reported before ranges, so a
// cut file is not blamed on a bogus value.
bool ReadHeader(Reader& r, ReplayHeader& h, std::string& error) {
  h.ProgramVersion = r.Text();
  h.Mission = static_cast<int>(r.U16());
  h.MissionFile = r.Text();
  h.MissionFileHash = r.U64();
  h.Plane = r.Text();
  h.SubWeapon = static_cast<int>(r.U8());
  bool flagsOk = true;
  for (DemoSide& side : h.DemoSides) {
    side.TypeName = r.Text();
    side.Count = static_cast<int>(r.U8());
    side.Skill = static_cast<int>(r.U8());
    // Flag is called before the && so every flag byte is consumed even after a bad one; swapping
    // the operands would skip reads and shift every later field.
    flagsOk = Flag(r, side.RandomPlacement) && flagsOk;
  }
  flagsOk = Flag(r, h.DemoNoObserver) && flagsOk;
  bool easy = false, scroll = false, rev = false;
  flagsOk = Flag(r, easy) && flagsOk;
  flagsOk = Flag(r, scroll) && flagsOk;
  flagsOk = Flag(r, rev) && flagsOk;
  flagsOk = Flag(r, h.Autopilot) && flagsOk;
  h.EasyMode = easy ? 1 : 0;
  h.HScrollOn = scroll ? 1 : 0;
  h.RevControl = rev ? 1 : 0;
  h.Seed = r.U64();
  h.RngState = r.U64();
  h.CosmeticState = r.U64();
  bool subHeld = false, jettisonHeld = false;
  flagsOk = Flag(r, subHeld) && flagsOk;
  flagsOk = Flag(r, jettisonHeld) && flagsOk;
  h.SubButtonHeld = subHeld ? 1 : 0;
  h.JettisonButtonHeld = jettisonHeld ? 1 : 0;
  if (!r.ok()) {
    error = "the file ends inside the header";
    return false;
  }
  // Mission comes from an unsigned 16-bit field, so only the upper bound needs checking.
  if (h.Mission > 1000) {
    error = "mission " + std::to_string(h.Mission) + " is out of range";
    return false;
  }
  if (h.SubWeapon >= static_cast<int>(kSubWeaponNames.size())) {
    error = "unknown sub-weapon " + std::to_string(h.SubWeapon);
    return false;
  }
  for (const DemoSide& side : h.DemoSides) {
    // Count and Skill come from single bytes, so they are never negative; Count may be 0 to 120
    // and Skill 0 to 4.
    if (side.Count > 120 || side.Skill > 4) {
      error = "a demonstration side is out of range";
      return false;
    }
  }
  if (!flagsOk) {
    error = "a switch in the header is neither 0 nor 1";
    return false;
  }
  return true;
}

}  // namespace

// Only the four simulation options are copied; every other BattleSettings field keeps its default.
world::BattleSettings BattleSettingsOf(const ReplayHeader& header) {
  world::BattleSettings s;
  s.EasyMode = header.EasyMode;
  s.HScrollOn = header.HScrollOn;
  s.RevControl = header.RevControl;
  s.Autopilot = header.Autopilot;
  return s;
}

FrameInput FrameInput::From(const world::PlayerInput& in, bool viewToggle) {
  // Maps any value to its sign plus one: -5 gives 0, 0 gives 1, 7 gives 2. Example: AxisX -1,
  // AxisY +1 and button 0 give 0 | 2<<2 | 1<<4 = 24.
  const auto axis = [](int v) { return static_cast<unsigned>((v > 0) - (v < 0) + 1); };
  unsigned bits = axis(in.AxisX) | axis(in.AxisY) << kAxisBits;
  for (int b = 0; b < 5; ++b) {
    if (in.Buttons[static_cast<std::size_t>(b)]) bits |= 1u << (kButtonShift + b);
  }
  if (viewToggle) bits |= kViewToggle;
  if (in.TakeControl) bits |= kTakeControl;
  return FrameInput{static_cast<std::uint16_t>(bits)};
}

world::PlayerInput FrameInput::ToPlayerInput() const {
  world::PlayerInput in;
  // The inverse of From drops magnitude: an AxisX of 5 comes back as +1. This is why Record
  // returns the read-back input.
  in.AxisX = static_cast<int>(Bits & 3) - 1;
  in.AxisY = static_cast<int>((Bits >> kAxisBits) & 3) - 1;
  for (int b = 0; b < 5; ++b) in.Buttons[static_cast<std::size_t>(b)] = (Bits >> (kButtonShift + b)) & 1;
  in.TakeControl = (Bits & kTakeControl) != 0;
  return in;
}

bool FrameInput::Valid() const {
  // Rejects bits above bit 10 and an axis field of 3, which would decode to +2.
  return (Bits & ~kValidBits) == 0 && (Bits & 3) != 3 && ((Bits >> kAxisBits) & 3) != 3;
}

std::int64_t Replay::FrameCount() const {
  std::int64_t total = 0;
  // Example: runs of 3 and 5 frames give 8.
  for (const InputRun& run : Runs) total += run.Frames;
  return total;
}

std::string EncodeReplay(const Replay& replay) {
  Writer w;
  w.Bytes(kMagic.data(), kMagic.size());
  w.U16(kFormatVersion);
  WriteHeader(w, replay.Header);
  std::vector<InputRun> runs;
  std::int64_t total = 0;
  for (const InputRun& run : replay.Runs) {
    // Clips to kMaxFrames. Example: with 4194300 frames already kept, a 10-frame run keeps 4, and
    // every later run gives 0 or less and is dropped. Runs with no frames are dropped as well.
    const std::int64_t frames = std::min(run.Frames, kMaxFrames - total);
    if (frames <= 0) continue;
    runs.push_back({run.Input, frames});
    total += frames;
  }
  // The total precedes the runs so the decoder can bound the run count before reading them.
  w.U32(static_cast<std::uint32_t>(total));
  w.U32(static_cast<std::uint32_t>(runs.size()));
  for (const InputRun& run : runs) {
    w.U16(run.Input.Bits);
    w.Varint(static_cast<std::uint64_t>(run.Frames));
  }
  // At most one checksum per full interval: 130 frames allow 2.
  const std::size_t checksums =
      std::min(replay.Checksums.size(), static_cast<std::size_t>(total / kChecksumInterval));
  w.U32(static_cast<std::uint32_t>(checksums));
  for (std::size_t k = 0; k < checksums; ++k) w.U64(replay.Checksums[k]);
  w.U64(replay.FinalHash);
  return std::move(w.out());
}

// Decodes into a local Replay and assigns it only at the end, so on any failure the caller's
// replay is left as it was.
bool DecodeReplay(std::span<const std::uint8_t> bytes, Replay& replay, std::string& error) {
  Reader r(bytes);
  const std::uint8_t* magic = nullptr;
  if (!r.Take(kMagic.size(), magic) ||
      !std::equal(kMagic.begin(), kMagic.end(), reinterpret_cast<const char*>(magic))) {
    error = "not a replay file";
    return false;
  }
  const unsigned version = r.U16();
  if (!r.ok()) {
    error = "the file ends inside the header";
    return false;
  }
  if (version != kFormatVersion) {
    error = "replay format " + std::to_string(version) + ", this program reads format " +
            std::to_string(kFormatVersion);
    return false;
  }
  Replay out;
  if (!ReadHeader(r, out.Header, error)) return false;

  // Read from 32 unsigned bits, so total is never negative.
  const std::int64_t total = r.U32();
  const std::uint32_t runCount = r.U32();
  if (!r.ok()) {
    error = "the file ends before the input";
    return false;
  }
  if (total > kMaxFrames) {
    error = std::to_string(total) + " frames: more than a replay may hold";
    return false;
  }
  // Each run takes at least three bytes, so the count is checked against
  // what is there before anything is reserved.
  if (runCount > total || runCount > r.left() / 3) {
    error = "the input is cut short or has too many stretches";
    return false;
  }
  out.Runs.reserve(runCount);
  std::int64_t sum = 0;
  for (std::uint32_t k = 0; k < runCount; ++k) {
    InputRun run;
    run.Input.Bits = static_cast<std::uint16_t>(r.U16());
    run.Frames = static_cast<std::int64_t>(r.Varint());
    if (!r.ok()) {
      error = "the file ends inside the input";
      return false;
    }
    // Each run must hold between one frame and the frames still unaccounted for, so sum never
    // passes total. The message gives the frame where the bad run starts.
    if (!run.Input.Valid() || run.Frames <= 0 || run.Frames > total - sum) {
      error = "bad input at frame " + std::to_string(sum);
      return false;
    }
    sum += run.Frames;
    out.Runs.push_back(run);
  }
  if (sum != total) {
    error = "the input holds " + std::to_string(sum) + " frames, the header says " +
            std::to_string(total);
    return false;
  }
  const std::uint32_t checksums = r.U32();
  // The count must be exactly total / 60 and must fit in the remaining bytes at eight each, before
  // anything is reserved.
  if (!r.ok() || checksums != static_cast<std::uint64_t>(total / kChecksumInterval) ||
      checksums > r.left() / 8) {
    // The message names a mismatch only when the reader is still ok and the count is wrong;
    // otherwise the file was cut short.
    error = r.ok() && checksums != static_cast<std::uint64_t>(total / kChecksumInterval)
                ? "the checksums do not match the number of frames"
                : "the file ends inside the checksums";
    return false;
  }
  out.Checksums.reserve(checksums);
  for (std::uint32_t k = 0; k < checksums; ++k) out.Checksums.push_back(r.U64());
  out.FinalHash = r.U64();
  if (!r.ok()) {
    error = "the file ends before the final hash";
    return false;
  }
  // Any byte after the final hash fails the whole file.
  if (r.left() != 0) {
    error = "junk after the end of the replay";
    return false;
  }
  replay = std::move(out);
  return true;
}

bool SaveReplayFile(const std::string& path, const Replay& replay, std::string& error) {
  // Encodes the whole replay first; the writer's error message is passed through unchanged.
  if (!common::WriteFileAtomically(path, EncodeReplay(replay), error)) return false;
  return true;
}

bool LoadReplayFile(const std::string& path, Replay& replay, std::string& error) {
  struct stat st;
  // Directories and other non-regular paths are reported the same way as missing ones.
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    error = path + ": no such replay file";
    return false;
  }
  if (st.st_size > kMaxFileBytes) {
    error = path + ": " + std::to_string(st.st_size) + " bytes, larger than any replay";
    return false;
  }
  // The file may have grown since; never read beyond the limit.
  const std::optional<std::string> bytes =
      common::ReadFileUpTo(path, static_cast<std::size_t>(kMaxFileBytes) + 1);
  if (!bytes) {
    error = path + ": cannot be read";
    return false;
  }
  if (bytes->size() > static_cast<std::size_t>(kMaxFileBytes)) {
    error = path + ": larger than any replay";
    return false;
  }
  std::string why;
  // The decoder's reason is prefixed with the path.
  if (!DecodeReplay({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()}, replay,
                    why)) {
    error = path + ": " + why;
    return false;
  }
  return true;
}

std::optional<std::uint64_t> HashFileBytes(const std::string& path) {
  const std::optional<std::string> bytes = common::ReadFileUpTo(path, kMaxHashedBytes);
  if (!bytes) return std::nullopt;
  // The FNV-1a 64-bit offset basis and prime: each byte is xored in and then multiplied. An empty
  // file hashes to the offset basis.
  std::uint64_t hash = 0xCBF29CE484222325ull;
  for (const char c : *bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001B3ull;
  }
  return hash;
}

// Equal consecutive inputs extend the last run: A, A, B gives {A,2},{B,1}. Past kMaxFrames the
// input is still converted and returned but not stored.
world::PlayerInput ReplayRecorder::Record(const world::PlayerInput& in, bool viewToggle) {
  const FrameInput frame = FrameInput::From(in, viewToggle);
  if (frames_ < kMaxFrames) {
    if (!replay_.Runs.empty() && replay_.Runs.back().Input == frame) {
      ++replay_.Runs.back().Frames;
    } else {
      replay_.Runs.push_back({frame, 1});
    }
    ++frames_;
  }
  return frame.ToPlayerInput();
}

bool ReplayRecorder::ChecksumDue() const {
  // True after frames 60, 120 and so on. The size test stops it asking twice at the same frame
  // once AddChecksum has been called.
  return frames_ > 0 && frames_ % kChecksumInterval == 0 &&
         static_cast<std::int64_t>(replay_.Checksums.size()) < frames_ / kChecksumInterval;
}

FrameInput ReplayPlayer::Next() {
  // Skips runs already used up. Once past the last run it hands out a neutral input built from a
  // default PlayerInput, and played_ stops growing.
  while (run_ < replay_.Runs.size() && inRun_ >= replay_.Runs[run_].Frames) {
    ++run_;
    inRun_ = 0;
  }
  if (run_ >= replay_.Runs.size()) return FrameInput::From({}, false);
  ++inRun_;
  ++played_;
  return replay_.Runs[run_].Input;
}

const std::uint64_t* ReplayPlayer::ExpectedChecksum() const {
  // After frame 60 this reads Checksums[0], after 120 Checksums[1]. It gives null between
  // multiples or when the replay holds fewer checksums.
  if (played_ == 0 || played_ % kChecksumInterval != 0) return nullptr;
  const auto k = static_cast<std::size_t>(played_ / kChecksumInterval - 1);
  return k < replay_.Checksums.size() ? &replay_.Checksums[k] : nullptr;
}

}  // namespace avn::replay
