// Whole battles flown by the AI on both sides, checked for what a player
// would notice: everybody finds a fight, both sides shoot, nobody flies
// into the ground while flying level. Properties over several seeds rather
// than recorded numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ai/battle_ai.h"
#include "missions/builtin/battle_placement.h"
#include "missions/builtin/builtin_missions.h"
#include "tests/support/battle_context_fixture.h"
#include "world/activation.h"
#include "world/battle_effects.h"
#include "world/battle_setup.h"

namespace avn::ai::testing {
namespace {

using world::TAct;

// The game's rules with the AI, counting the shots and releases of each side.
class CountingRules : public BattleAI {
 public:
  std::array<int, 3> shots{};
  std::array<int, 3> releases{};
  const world::World* world = nullptr;

  void FireGuns(int slot, int mode) override {
    Count(shots, slot);
    BattleAI::FireGuns(slot, mode);
  }
  void ReleaseSubWeapon(int slot) override {
    Count(releases, slot);
    std::array<int, world::kProjectileSlots> before{};
    for (int k = 0; k < world::kProjectileSlots; ++k) before[k] = world->Projectiles[k].Weapon;
    BattleAI::ReleaseSubWeapon(slot);
    const TAct& u = world->Units[slot];
    for (int k = 0; k < world::kProjectileSlots; ++k) {
      if (before[k] != 0 || world->Projectiles[k].Weapon == 0) continue;
      const int target = std::clamp(u.TargetUnit, 0, world::kUnitSlots - 1);
      const TAct& t = world->Units[target];
      drops.push_back({slot, target, t.X + t.HalfWidth, t.HalfWidth, u.Y, k, 0, false});
    }
  }

  // A sub-weapon in flight: who released it at what, from which height,
  // and where it was last seen (world x).
  struct Drop {
    int owner;
    int target;
    int targetCentre;
    int targetHalfWidth;
    int releaseY;
    int projectile;
    int lastX;
    bool ended;
  };
  std::vector<Drop> drops;

 private:
  void Count(std::array<int, 3>& tally, int slot) {
    const int side = world->Units[slot].Side;
    if (side >= 0 && side <= 2) ++tally[side];
  }
};

class WholeBattleTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    weapons_ = std::make_unique<units::WeaponTable>();
    units::HitPermissionTable hits;
    units::BuildWeaponTable(*weapons_, hits);
    catalogue_ = std::make_unique<units::UnitCatalogue>();
    units::BuildCatalogue(*catalogue_, *weapons_);
    skins_ = std::make_unique<terrain::SkinTable>();
    terrain::BuildSkinTable(*skins_);
    table_ = std::make_unique<world::MissionTable>();
    world::World scratch;
    missions::ListAllMissions(*table_, scratch);
  }
  static void TearDownTestSuite() {
    table_.reset();
    skins_.reset();
    catalogue_.reset();
    weapons_.reset();
  }

  // `playerFactors`: the sub-weapon the player chose (torpedoes, rockets).
  void Start(int number, const missions::MissionChoice& choice, std::uint64_t seed,
             world::ActFactorSet playerFactors = {}) {
    missionErrors_.clear();
    world_ = std::make_unique<world::World>();
    world::ClearUnits(*world_);
    world_->PlayerFactors = playerFactors;
    terrain_ = std::make_unique<terrain::MapTerrain>();
    rng_ = common::Rng(seed);
    cosmetic_ = common::Rng(seed + 1);
    rules_ = std::make_unique<CountingRules>();
    rules_->world = world_.get();
    mission_ = (*table_)[number];
    placement_ = std::make_unique<missions::BattleMissionPlacement>(
        *table_, *world_, *catalogue_, *terrain_, rng_,
        [this](const common::LocalText& m) { missionErrors_.push_back(m.Text()); }, choice);
    hooks_ = std::make_unique<world::BattleActivationHooks>(*terrain_, *placement_, view_);
    ctx_ = testsupport::MakeBattleContext(
        {*world_, *catalogue_, *weapons_, (*table_)[number], *terrain_, rng_, cosmetic_, latches_},
        *rules_, view_, *hooks_);
    hooks_->Attach(ctx_.get());
    rules_->Attach(ctx_.get());
    world::SetUpBattle(*ctx_, number, *skins_, *placement_, {});
  }

  // Follows every released sub-weapon to where it ends: its last world x.
  void TrackDrops() {
    const TAct& player = world_->Units[0];
    const int screenToWorld = player.X - world::SpriteX(*ctx_, player);
    for (CountingRules::Drop& d : rules_->drops) {
      if (d.ended) continue;
      const world::TProjectile& p = world_->Projectiles[d.projectile];
      if (p.Weapon == 0 || p.Owner != d.owner) {
        d.ended = true;
      } else {
        d.lastX = screenToWorld + p.X;
      }
    }
  }

  const units::TFig& Type(const TAct& u) const { return (*catalogue_)[u.TypeIndex]; }
  bool IsAircraft(const TAct& u) const {
    return u.TypeIndex >= 0 && u.TypeIndex < units::kCatalogueSlots && Type(u).IsAircraft != 0;
  }

  static inline std::unique_ptr<units::WeaponTable> weapons_;
  static inline std::unique_ptr<units::UnitCatalogue> catalogue_;
  static inline std::unique_ptr<terrain::SkinTable> skins_;
  static inline std::unique_ptr<world::MissionTable> table_;
  std::unique_ptr<world::World> world_;
  std::unique_ptr<terrain::MapTerrain> terrain_;
  world::TMissionData mission_;
  common::Rng rng_;
  common::Rng cosmetic_;
  std::unique_ptr<CountingRules> rules_;
  world::BattleView view_;
  world::InputLatches latches_;
  std::unique_ptr<missions::BattleMissionPlacement> placement_;
  std::unique_ptr<world::BattleActivationHooks> hooks_;
  std::unique_ptr<world::BattleContext> ctx_;
  std::vector<std::string> missionErrors_;
};

// Half a second low and level counts as flying level, not pulling out.
constexpr int kLevelRun = 30;

missions::MissionChoice Dogfight(const char* a, const char* b, int count) {
  missions::MissionChoice choice;
  choice.Dogfight.Sides[0] = {a, count, false, 2};
  choice.Dogfight.Sides[1] = {b, count, false, 2};
  return choice;
}

// In the demonstration every aircraft finds an enemy, both sides shoot, and
// no aircraft flying level meets the ground.
TEST_F(WholeBattleTest, DemonstrationPilotsEngageAndKeepOffTheGround) {
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    Start(missions::kDogfightMission, Dogfight("ZERO52", "F6F5", 20), seed);
    std::array<bool, world::kUnitSlots> locked{};
    std::array<int, world::kUnitSlots> hitPoints{};
    // Frames each aircraft has flown low without climbing or diving hard.
    std::array<int, world::kUnitSlots> levelFrames{};
    int levelStrikes = 0;
    for (int frame = 0; frame < 3000; ++frame) {
      for (int i = 0; i < world::kUnitSlots; ++i) hitPoints[i] = world_->Units[i].HitPoints;
      world::UpdateBattle(*ctx_, {});
      for (int i = 1; i < world::kUnitSlots; ++i) {
        const TAct& u = world_->Units[i];
        if (!IsAircraft(u) || u.Side < 1) continue;
        if (u.TargetLocked != 0) locked[i] = true;
        // A strike on the ground costs hit points and leaves the aircraft
        // standing on the ground line; a bullet hit does neither together.
        // Falling out of a botched loop is a stall, not level flight.
        const bool onGroundLine = u.Y >= u.GroundY - Type(u).Height / 2 - 5;
        if (u.HitPoints < hitPoints[i] && onGroundLine && levelFrames[i] >= kLevelRun) {
          ++levelStrikes;
        }
        const bool levelAndLow = u.State == world::stFlying && u.Stalled == 0 &&
                                 u.Y >= u.GroundY - 40 && std::abs(u.Vy) <= 150;
        levelFrames[i] = levelAndLow ? levelFrames[i] + 1 : 0;
      }
    }
    int sideAircraft = 0, sideLocked = 0;
    for (int i = 1; i < world::kUnitSlots; ++i) {
      const TAct& u = world_->Units[i];
      if (!IsAircraft(u) || u.Side < 1 || Type(u).Role != units::kRoleFighter) continue;
      ++sideAircraft;
      sideLocked += locked[i];
    }
    EXPECT_EQ(sideAircraft, 40);
    EXPECT_GE(sideLocked, sideAircraft * 9 / 10);
    EXPECT_GT(rules_->shots[1], 0);
    EXPECT_GT(rules_->shots[2], 0);
    EXPECT_EQ(levelStrikes, 0);
  }
}

// The demonstration is fought to its end: within the fuel of one sortie one
// side has no fighter left in the battle, and both sides have lost
// aircraft shot down on the way, not only sent home.
TEST_F(WholeBattleTest, DemonstrationIsFoughtToTheEndWithLossesOnBothSides) {
  for (std::uint64_t seed : {4u, 5u, 6u}) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    Start(missions::kDogfightMission, Dogfight("ZERO52", "F6F5", 20), seed);
    std::array<int, 3> shotDown{};
    std::array<bool, world::kUnitSlots> counted{};
    auto beaten = [&] {
      return world_->Camps[1].EnemyFighters.empty() || world_->Camps[2].EnemyFighters.empty();
    };
    for (int frame = 0; frame < 6000 && !beaten(); ++frame) {
      world::UpdateBattle(*ctx_, {});
      for (int i = 1; i < world::kUnitSlots; ++i) {
        const TAct& u = world_->Units[i];
        if (!IsAircraft(u) || u.Side < 1 || u.Side > 2 || counted[i]) continue;
        if (u.State == world::stFalling || u.State == world::stDestroyed) {
          counted[i] = true;
          ++shotDown[u.Side];
        }
      }
    }
    EXPECT_TRUE(beaten());
    EXPECT_GT(shotDown[1], 0);
    EXPECT_GT(shotDown[2], 0);
  }
}

// The heavy bombers over the city release on their computed fall time:
// the sticks straddle the unit they were aimed at, centred on it along the
// flight path, and a good share of the bombs fall inside its blast box.
TEST_F(WholeBattleTest, LevelBombersReleaseOverTheirTargets) {
  for (std::uint64_t seed : {1u, 2u}) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    Start(905, {}, seed);
    for (int frame = 0; frame < 3600; ++frame) {
      world::UpdateBattle(*ctx_, {});
      TrackDrops();
    }
    int bombs = 0, onTarget = 0, along = 0;
    for (const CountingRules::Drop& d : rules_->drops) {
      const TAct& u = world_->Units[d.owner];
      if (!d.ended || Type(u).MoveClass != units::kMoveBomber) continue;
      ++bombs;
      const int miss = d.lastX - d.targetCentre;
      along += u.Vx < 0 ? -miss : miss;
      // A bomb strikes what lies within 16 pixels of its sides.
      onTarget += std::abs(miss) < std::max(16, d.targetHalfWidth) + 16;
    }
    ASSERT_GE(bombs, 20);
    EXPECT_GT(3 * onTarget, bombs) << onTarget << " of " << bombs << " on target";
    EXPECT_LT(std::abs(along / bombs), 48) << "bombs fall " << along / bombs << " long on average";
  }
}

// The autopilot's torpedo aircraft in the torpedo lesson runs in low over
// the sea and its torpedoes hurt the target ship.
TEST_F(WholeBattleTest, TorpedoRunsAreLowAndHitTheShip) {
  for (std::uint64_t seed : {1u, 2u}) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    Start(7, {}, seed, world::ActFactorSet{world::TActFactor::HaveTorpedo});
    ctx_->settings.Autopilot = true;
    PrepareAutopilot(*world_);
    int ship = -1;
    for (int i = 1; i < world::kUnitSlots; ++i) {
      const TAct& u = world_->Units[i];
      if (u.Side == 2 && u.Factors.has(world::TActFactor::Target)) ship = i;
    }
    ASSERT_GE(ship, 0);
    const int fullHealth = world_->Units[ship].HitPoints;
    for (int frame = 0; frame < 2400; ++frame) {
      world::UpdateBattle(*ctx_, {});
      TrackDrops();
    }
    int torpedoes = 0, low = 0;
    for (const CountingRules::Drop& d : rules_->drops) {
      if (d.owner != 0) continue;
      ++torpedoes;
      low += d.releaseY > 340;
    }
    EXPECT_GT(torpedoes, 0);
    EXPECT_EQ(low, torpedoes);
    EXPECT_LT(world_->Units[ship].HitPoints, fullHealth);
  }
}

// Mission 915 without input, over several seeds: every later wave of both
// sides leaves its waiting list at its time with its message, the
// transports drop their paratroops, Occupy troops take bases without
// trading them back and forth, units are lost on both sides, the armour
// sent left drives left; the same seed gives the same battle.
TEST_F(WholeBattleTest, Mission915WavesTroopsAndCapturesFollowTheirTimes) {
  constexpr int kFrames = 10000;  // side 2's last wave comes at 165 seconds
  struct Message {
    int frame;
    std::string text;
  };
  // A later wave waits out of sight, or frozen where it stands.
  auto HeldBack = [&](int i) {
    const TAct& u = world_->Units[i];
    return u.AIFactors.has(world::TAIFactor::freeze) ||
           (world::HasSideRecords(u.Side) &&
            world_->Camps[world::ListingSide(u.Side)].EnemyWaiting.contains(i));
  };
  std::vector<std::uint64_t> digests;
  for (std::uint64_t seed : {5u, 5u, 1u, 2u}) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    Start(915, {}, seed);
    std::array<int, world::kUnitSlots> side{}, x{}, left{};
    std::array<bool, world::kUnitSlots> carried{}, waiting{};
    for (int i = 0; i < world::kUnitSlots; ++i) {
      const TAct& u = world_->Units[i];
      side[i] = u.Side;
      x[i] = u.X;
      left[i] = -1;
      for (const TAct& c : world_->Units) carried[i] = carried[i] || c.Carried.contains(i);
      waiting[i] = u.Wave > 1 && HeldBack(i);
    }
    std::vector<Message> messages;
    std::int64_t linesSeen = 0, centresSeen = 0;
    std::array<int, world::kUnitSlots> lastChange{};
    int quickRecaptures = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
      const int at = world_->BattleFrame;
      world::UpdateBattle(*ctx_, {});
      const world::MessageList& list = world_->Messages;
      const auto fresh = std::min<std::int64_t>(list.posted() - linesSeen, world::MessageList::kLines);
      for (auto n = static_cast<int>(fresh); n >= 1; --n) {
        messages.push_back({list.line(n).Stamp, list.line(n).Text});
      }
      linesSeen = list.posted();
      if (list.centresPosted() != centresSeen) {
        messages.push_back({list.centre().Stamp, list.centre().Text});
        centresSeen = list.centresPosted();
      }
      for (int i = 0; i < world::kUnitSlots; ++i) {
        const TAct& u = world_->Units[i];
        if (waiting[i] && left[i] < 0 && u.State != world::stEmpty &&
            u.State != world::stDestroyed && !HeldBack(i)) {
          left[i] = at;
        }
        // Squads of both sides standing at one base traded it at every
        // target choice (30 frames); a real retake takes longer.
        if (u.State == world::stGround && u.Side != side[i] && side[i] != 0) {
          if (lastChange[i] > 0 && at - lastChange[i] < 60) ++quickRecaptures;
          lastChange[i] = at;
          side[i] = u.Side;
        }
      }
    }

    auto posted = [&](int frame, const std::string& text) {
      for (const Message& m : messages) {
        if (m.frame == frame && m.text == text) return true;
      }
      return false;
    };
    for (int s : {1, 2}) {
      const world::TCamp& camp = world_->Camps[s];
      EXPECT_EQ(camp.NextWave, camp.WaveCount + 1) << "side " << s;
      for (int k = 2; k <= camp.WaveCount; ++k) {
        const int due = camp.Waves[k - 1].Time * 60;
        EXPECT_TRUE(posted(due, camp.Waves[k - 1].Comment)) << "side " << s << " wave " << k;
        int released = 0;
        for (int i = 0; i < world::kUnitSlots; ++i) {
          const TAct& u = world_->Units[i];
          if (!waiting[i] || carried[i] || u.Wave != k || u.Side != s) continue;
          if (left[i] >= 0) {
            EXPECT_EQ(left[i], due) << "side " << s << " wave " << k << " unit " << i;
            ++released;
          }
        }
        EXPECT_GT(released, 0) << "side " << s << " wave " << k;
      }
    }

    int landed = 0, advancedLeft = 0, sentLeft = 0, drops = 0, captures = 0;
    for (const Message& m : messages) {
      drops += m.text.ends_with("空挺部隊を降下!");
      captures += m.text.ends_with("を占領！");
    }
    std::uint64_t digest = 0;
    for (int i = 0; i < world::kUnitSlots; ++i) {
      const TAct& u = world_->Units[i];
      digest = digest * 31 + static_cast<std::uint64_t>(u.X * 7 + u.Side);
      if (carried[i] && u.State == world::stGround) ++landed;
      if (u.Wave == 2 && u.AIFactors.has(world::TAIFactor::GoLeft) && u.State == world::stGround) {
        ++sentLeft;
        advancedLeft += u.X < x[i];
      }
    }
    EXPECT_GT(drops, 0);
    EXPECT_GT(landed, 0);
    EXPECT_GT(captures, 0);
    EXPECT_EQ(quickRecaptures, 0);
    EXPECT_GT(world_->Camps[1].Destroyed, 0);
    EXPECT_GT(world_->Camps[2].Destroyed, 0);
    EXPECT_GT(sentLeft, 0);
    EXPECT_EQ(advancedLeft, sentLeft);
    EXPECT_TRUE(world::CheckSideInvariants(*world_).empty());
    digests.push_back(digest);
  }
  EXPECT_EQ(digests[0], digests[1]);
}

// The autopilot's dive bombers come down from their approach height and
// release their bombs over the enemy, as the computer's attackers do.
TEST_F(WholeBattleTest, AutopilotDiveBombersReleaseTheirBombs) {
  for (int mission : {917, 918}) {
    for (std::uint64_t seed : {1u, 2u}) {
      SCOPED_TRACE(::testing::Message() << "mission " << mission << " seed " << seed);
      Start(mission, {}, seed);
      ctx_->settings.Autopilot = true;
      PrepareAutopilot(*world_);
      ASSERT_NE(Type(world_->Units[0]).DiveBomber, 0);
      const int load = world_->Units[0].SubCount;
      ASSERT_GT(load, 1);
      for (int frame = 0; frame < 4000 && world_->BattleOver == 0; ++frame) {
        world::UpdateBattle(*ctx_, {});
      }
      int released = 0;
      for (const CountingRules::Drop& d : rules_->drops) released += d.owner == 0;
      EXPECT_GE(2 * released, load) << released << " of " << load << " released";
    }
  }
}

// Every built-in mission flown by the autopilot until the battle is over for
// the player, or for twenty minutes: no mission error, and the side records
// stay consistent with the units on every frame, through every wave,
// landing, capture and loss. A historical battle ends or is decided by
// then; the tutorials' tasks are a trainee's (the autopilot has no notion
// of flying past a watch tower), and their beginner's flights show that
// each can be finished.
TEST_F(WholeBattleTest, EveryBuiltInMissionPlaysWithTheAutopilotWithoutFault) {
  constexpr int kTwentyMinutes = 20 * 60 * 60;
  for (int n = 1; n < missions::kDogfightMission; ++n) {
    if (n == world::kUserMission || (*table_)[n].Title.empty()) continue;
    SCOPED_TRACE(n);
    Start(n, {}, static_cast<std::uint64_t>(n));
    ctx_->settings.Autopilot = true;
    PrepareAutopilot(*world_);
    EXPECT_EQ(missionErrors_, std::vector<std::string>{});
    for (int frame = 0; frame < kTwentyMinutes && world_->BattleOver == 0; ++frame) {
      world::UpdateBattle(*ctx_, {});
      const std::vector<std::string> faults = world::CheckSideInvariants(*world_);
      ASSERT_EQ(faults, std::vector<std::string>{}) << "frame " << world_->BattleFrame;
    }
    if (!(*table_)[n].MissionFlags.has(world::MissionFlag::Tutorial)) {
      EXPECT_TRUE(world_->BattleOver != 0 || world_->TimeResult != 0);
    }
  }
}

}  // namespace
}  // namespace avn::ai::testing
