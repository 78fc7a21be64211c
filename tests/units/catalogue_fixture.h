/*
 * One weapon table, hit-permission table and unit catalogue are shared by every test of a suite.
 * They are built once before the first test, weapons first since the catalogue is built from them,
 * and freed in reverse order after the last test.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "units/catalogue.h"

namespace avn::units {

// Builds the tables once for all tests of a suite; they are read-only.
class CatalogueTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    weapons_ = std::make_unique<WeaponTable>();
    hits_ = std::make_unique<HitPermissionTable>();
    cat_ = std::make_unique<UnitCatalogue>();
    BuildWeaponTable(*weapons_, *hits_);
    BuildCatalogue(*cat_, *weapons_);
  }
  static void TearDownTestSuite() {
    cat_.reset();
    hits_.reset();
    weapons_.reset();
  }

  static const TFig& Type(const char* name) {
    const int slot = FindUnitType(*cat_, name);
    EXPECT_NE(slot, NoType) << name;
    return (*cat_)[slot == NoType ? 0 : slot];
  }

  static inline std::unique_ptr<WeaponTable> weapons_;
  static inline std::unique_ptr<HitPermissionTable> hits_;
  static inline std::unique_ptr<UnitCatalogue> cat_;
};

}  // namespace avn::units
