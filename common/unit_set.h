// Sets of unit slots and the small flag sets kept in unit and type records.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

namespace avn::common {

// One bit per unit slot (bit i = slot i). Slots outside 0..255 are never
// members: adding or removing them does nothing, so a stray index from
// mission data cannot write past the set.
class UnitSet {
 public:
  static constexpr int kSlots = 256;

  bool contains(int slot) const {
    if (!inRange(slot)) return false;
    return (words_[word(slot)] >> bit(slot)) & 1u;
  }
  void add(int slot) {
    if (inRange(slot)) words_[word(slot)] |= std::uint64_t{1} << bit(slot);
  }
  void remove(int slot) {
    if (inRange(slot)) words_[word(slot)] &= ~(std::uint64_t{1} << bit(slot));
  }
  void clear() { words_ = {}; }
  bool empty() const {
    for (std::uint64_t w : words_) {
      if (w != 0) return false;
    }
    return true;
  }
  int count() const {
    int n = 0;
    for (std::uint64_t w : words_) n += __builtin_popcountll(w);
    return n;
  }
  bool operator==(const UnitSet&) const = default;

  // Every slot 0..255.
  static UnitSet all() {
    UnitSet s;
    s.words_.fill(~std::uint64_t{0});
    return s;
  }

  UnitSet& operator|=(const UnitSet& o) {
    for (int k = 0; k < kWords; ++k) words_[k] |= o.words_[k];
    return *this;
  }
  UnitSet& operator&=(const UnitSet& o) {
    for (int k = 0; k < kWords; ++k) words_[k] &= o.words_[k];
    return *this;
  }
  // Removes the members of `o`.
  UnitSet& operator-=(const UnitSet& o) {
    for (int k = 0; k < kWords; ++k) words_[k] &= ~o.words_[k];
    return *this;
  }
  friend UnitSet operator|(UnitSet a, const UnitSet& b) { return a |= b; }
  friend UnitSet operator&(UnitSet a, const UnitSet& b) { return a &= b; }
  friend UnitSet operator-(UnitSet a, const UnitSet& b) { return a -= b; }

  // Calls f(slot) for every member in ascending order, visiting only the set
  // bits, so a scan of a sparse set costs its members rather than 256 tests.
  // `f` may change the set; the members it had on entry are visited.
  template <typename F>
  void forEach(F&& f) const {
    const std::array<std::uint64_t, 4> words = words_;
    for (int k = 0; k < kWords; ++k) {
      for (std::uint64_t w = words[k]; w != 0; w &= w - 1) {
        f(k * 64 + __builtin_ctzll(w));
      }
    }
  }

 private:
  static constexpr int kWords = 4;
  static bool inRange(int slot) { return slot >= 0 && slot < kSlots; }
  static int word(int slot) { return slot >> 6; }
  static int bit(int slot) { return slot & 63; }

  std::array<std::uint64_t, 4> words_{};
};

// A set of up to 32 named flags, tested by bit position (E's value).
template <typename E>
class FlagSet {
 public:
  constexpr FlagSet() = default;
  constexpr FlagSet(std::initializer_list<E> flags) {
    for (E f : flags) add(f);
  }

  constexpr bool has(E f) const { return inRange(f) && ((bits_ >> index(f)) & 1u); }
  constexpr void add(E f) {
    if (inRange(f)) bits_ |= std::uint32_t{1} << index(f);
  }
  constexpr void remove(E f) {
    if (inRange(f)) bits_ &= ~(std::uint32_t{1} << index(f));
  }
  constexpr void clear() { bits_ = 0; }
  constexpr bool empty() const { return bits_ == 0; }
  constexpr std::uint32_t bits() const { return bits_; }
  constexpr FlagSet& operator|=(FlagSet o) {
    bits_ |= o.bits_;
    return *this;
  }
  constexpr bool operator==(const FlagSet&) const = default;

 private:
  static constexpr int index(E f) { return static_cast<int>(f); }
  static constexpr bool inRange(E f) { return index(f) >= 0 && index(f) < 32; }

  std::uint32_t bits_ = 0;
};

}  // namespace avn::common
