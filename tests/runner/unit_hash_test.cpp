#include "runner/unit_hash.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>
#include <string>
#include <type_traits>

#include "world/act_fields.h"

namespace avn::runner {
namespace {

using world::TAct;

// Converts to any field type, so that brace initialisation with n of them
// tells whether the record has at least n fields.
struct AnyField {
  template <typename T>
  operator T() const;
};

template <typename T, typename... Fields>
constexpr std::size_t FieldCount() {
  if constexpr (requires { T{Fields{}..., AnyField{}}; }) {
    return FieldCount<T, Fields..., AnyField>();
  } else {
    return sizeof...(Fields);
  }
}

template <typename T>
struct IsArray : std::false_type {};
template <typename T, std::size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};

template <typename E>
void Flip(common::FlagSet<E>& set) {
  set.add(static_cast<E>(7));
}

// Changes field number `target` of a record a little, whatever its kind.
struct ChangeOneField {
  int target;
  int at = 0;
  template <typename T>
  void operator()(const char*, T& field) {
    if (at++ != target) return;
    if constexpr (std::is_same_v<T, std::string>) {
      field += "x";
    } else if constexpr (std::is_arithmetic_v<T>) {
      field = static_cast<T>(field + 1);
    } else if constexpr (IsArray<T>::value) {
      field.back() += 1;
    } else if constexpr (std::is_same_v<T, common::UnitSet>) {
      field.add(255);
    } else {
      Flip(field);
    }
  }
};

TEST(UnitFields, TheListNamesEveryFieldOfTheRecordOnce) {
  TAct unit;
  int visited = 0;
  std::set<std::string> names;
  world::ForEachField(unit, [&](const char* name, auto&) {
    ++visited;
    names.insert(name);
  });
  // A field added to TAct but not to the list fails here.
  EXPECT_EQ(visited, static_cast<int>(FieldCount<TAct>()));
  EXPECT_EQ(names.size(), static_cast<std::size_t>(visited));
}

TEST(UnitHash, EveryFieldOfEveryUnitCounts) {
  auto world = std::make_unique<world::World>();
  const std::uint64_t before = HashUnits(*world);
  const int fields = static_cast<int>(FieldCount<TAct>());
  for (int slot : {0, 200}) {
    for (int k = 0; k < fields; ++k) {
      SCOPED_TRACE(testing::Message() << "slot " << slot << ", field " << k);
      TAct& unit = world->Units[static_cast<std::size_t>(slot)];
      const TAct kept = unit;
      ChangeOneField change{k};
      world::ForEachField(unit, change);
      EXPECT_NE(HashUnits(*world), before);
      unit = kept;
    }
  }
  EXPECT_EQ(HashUnits(*world), before);
}

}  // namespace
}  // namespace avn::runner
