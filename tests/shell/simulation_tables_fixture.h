// The fixed tables a headless battle reads, built once for a test suite as
// the start-up builds them; the suite's own mission table is its fixture's.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "shell/simulate.h"

namespace avn::shell::testing {

class SimulationTablesFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    weapons_ = std::make_unique<units::WeaponTable>();
    units::BuildWeaponTable(*weapons_, hits_);
    catalogue_ = std::make_unique<units::UnitCatalogue>();
    units::BuildCatalogue(*catalogue_, *weapons_);
    selection_ = std::make_unique<units::SelectionLists>();
    units::BuildSelectionLists(*catalogue_, *selection_);
    skins_ = std::make_unique<terrain::SkinTable>();
    terrain::BuildSkinTable(*skins_);
  }
  static void TearDownTestSuite() {
    skins_.reset();
    selection_.reset();
    catalogue_.reset();
    weapons_.reset();
  }

  static inline std::unique_ptr<units::WeaponTable> weapons_;
  static inline units::HitPermissionTable hits_{};
  static inline std::unique_ptr<units::UnitCatalogue> catalogue_;
  static inline std::unique_ptr<units::SelectionLists> selection_;
  static inline std::unique_ptr<terrain::SkinTable> skins_;
};

}  // namespace avn::shell::testing
