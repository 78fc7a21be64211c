#include "runner/unit_hash.h"

#include <array>
#include <bit>
#include <string>
#include <type_traits>

#include "world/act_fields.h"

namespace avn::runner {

namespace {

// A 64-bit hash fed one value at a time: each step is a bijection of the
// hash so far, so a change to any single value always changes the result.
class ValueHash {
 public:
  void Value(std::uint64_t v) {
    hash_ = (hash_ ^ v) * 0x9E3779B97F4A7C15ull;
    hash_ ^= hash_ >> 29;
  }
  void Int(std::int64_t v) { Value(static_cast<std::uint64_t>(v)); }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

template <typename T>
struct IsArray : std::false_type {};
template <typename T, std::size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};

// One field into the hash, by its kind.
class FieldHasher {
 public:
  explicit FieldHasher(ValueHash& h) : h_(h) {}

  template <typename T>
  void operator()(const char*, const T& field) {
    if constexpr (std::is_same_v<T, std::string>) {
      h_.Int(static_cast<std::int64_t>(field.size()));
      for (const char c : field) h_.Value(static_cast<unsigned char>(c));
    } else if constexpr (std::is_floating_point_v<T>) {
      h_.Int(std::bit_cast<std::int64_t>(static_cast<double>(field)));
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
      h_.Int(static_cast<std::int64_t>(field));
    } else if constexpr (IsArray<T>::value) {
      for (const auto v : field) h_.Int(v);
    } else if constexpr (std::is_same_v<T, common::UnitSet>) {
      // Each 64 slots as one word, slot 64w + b at bit b.
      std::array<std::uint64_t, world::kUnitSlots / 64> words{};
      field.forEach([&](int slot) { words[slot / 64] |= std::uint64_t{1} << (slot % 64); });
      for (const std::uint64_t bits : words) h_.Int(static_cast<std::int64_t>(bits));
    } else {
      // The factor sets.
      h_.Int(static_cast<std::int64_t>(field.bits()));
    }
  }

 private:
  ValueHash& h_;
};

}  // namespace

std::uint64_t HashUnits(const world::World& world) {
  ValueHash h;
  FieldHasher hasher(h);
  for (const world::TAct& u : world.Units) world::ForEachField(u, hasher);
  return h.value();
}

}  // namespace avn::runner
