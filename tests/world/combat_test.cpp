// Weapons, projectiles, hits, damage, kills and losses on a small world:
// units placed directly, the game's rules run, the drawing and sound
// recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "battle_fixture.h"
#include "world/battle_effects.h"
#include "world/battle_rules.h"
#include "world/damage.h"
#include "world/losses.h"
#include "world/projectiles.h"
#include "world/results.h"
#include "world/weapons_fire.h"

namespace avn::world {
namespace {

using testing::BattleFixture;
using testing::MessageTexts;
using F = TActFactor;

constexpr int kGunFire = 1;  // the 7.7 mm gun: damage 6, speed 15
constexpr int kSoundCrash = 12;
constexpr int kSoundMiss = 18;

// Runs the game's BattleRules as steps over the fixture's battle, with the Recorder as view; tests
// call the rule functions directly on combat_, while the fixture's own ctx_ still has the recorder
// as its steps.
class CombatTest : public BattleFixture {
 protected:
  void SetUp() override {
    // Bind must follow the base SetUp, whose Reset made the world and recorder the rules are bound
    // to.
    BattleFixture::SetUp();
    Bind();
  }
  void Rebuild(const std::string& map) {
    // Case loops call this so each case starts from a new world and newly bound rules.
    Reset(map);
    Bind();
  }
  // The game's rules over the fixture's battle; the view records.
  void Bind() {
    // The context needs the rules object, and the rules are attached to the context only after it
    // exists.
    rules_ = std::make_unique<BattleRules>();
    combat_ = MakeContext(*rules_, *recorder_);
    rules_->Attach(combat_.get());
    // Loss and kill messages use these names, and the loss test checks side 2's colour.
    world_->Camps[1].SideName = "友軍";
    world_->Camps[2].SideName = "敵軍";
    world_->Camps[2].SideColor = 0xFFFF00;
  }

  // An aircraft of `side` in level flight at (x, y), 300 to the right.
  TAct& Flying(int slot, int side, int x, int y = 100, const char* type = "ZERO21") {
    // Place has already activated the unit; the fields set afterwards override what activation
    // chose, and SubCount 0 leaves no sub-weapons, so tests that need them set them after this
    // call.
    TAct& u = Place(slot, type, side, x);
    u.State = stFlying;
    u.X = x;
    u.Y = y;
    u.Vx = u.MoveVx = 300;
    u.Vy = u.MoveVy = 0;
    u.Facing = 1;
    u.SubCount = 0;
    // The last Flying call decides the current unit.
    world_->CurrentUnit = slot;
    return u;
  }
  TAct& Ground(int slot, const char* type, int side, int x) { return Place(slot, type, side, x); }

  int LiveProjectiles() const {
    int n = 0;
    // A projectile slot whose Weapon is 0 is free and is not counted.
    for (const TProjectile& p : world_->Projectiles) n += p.Weapon != 0;
    return n;
  }
  // A projectile of `weapon` fired by `owner`, at the centre of `target`.
  TProjectile& ShotAt(int index, int weapon, int owner, int target, int vy = 0, int vx = 15) {
    TProjectile& p = world_->Projectiles[index];
    const TAct& u = world_->Units[target];
    p = TProjectile{SpriteX(*combat_, u) + u.HalfWidth,
                    SpriteY(*combat_, u) + u.HalfHeight,
                    weapon,
                    vx,
                    vy,
                    20,
                    world_->Units[owner].Side,
                    owner};
    return p;
  }

  std::unique_ptr<BattleRules> rules_;
  std::unique_ptr<BattleContext> combat_;
};

// ---- Firing ----

TEST_F(CombatTest, AFullPoolSwallowsTheShotAndTheLastSlotIsNeverUsed) {
  TAct& p = Flying(0, 1, 2000);
  p.GunAmmo = 50;
  // Fills every slot below kShotSlots; slot 300 stays empty both times, which the test name
  // requires of the last slot.
  for (int k = 0; k < kShotSlots; ++k) world_->Projectiles[k].Weapon = kGunFire;
  FireGuns(*combat_, 0, kFireForward);
  // With no free slot, no ammunition is spent and neither mount's reload starts.
  EXPECT_EQ(p.GunAmmo, 50);
  EXPECT_EQ(p.Reloads[1], 0);
  EXPECT_EQ(p.Reloads[2], 0);
  EXPECT_EQ(world_->Projectiles[300].Weapon, 0);
  EXPECT_EQ(FreeProjectileSlot(*world_), -1);

  // One slot free: the first ready mount takes it, the next finds none.
  world_->Projectiles[7].Weapon = 0;
  // Only slot 7 is free: mount 1 takes it and starts reloading, and mount 2 finds no slot, so its
  // reload stays 0.
  FireGuns(*combat_, 0, kFireForward);
  EXPECT_EQ(world_->Projectiles[7].Weapon, 3);  // the Zero's 20 mm on mount 1
  EXPECT_EQ(world_->Projectiles[7].Owner, 0);
  EXPECT_EQ(p.GunAmmo, 49);
  EXPECT_GT(p.Reloads[1], 0);
  EXPECT_EQ(p.Reloads[2], 0);
  EXPECT_EQ(world_->Projectiles[300].Weapon, 0);
}

TEST_F(CombatTest, TheSecondMountSharesTheAmmunitionOfTheFirstLoadedOne) {
  struct Case {
    int ammo, shots, ammoAfter;
  };
  // With 0 rounds nothing fires; with 1 the single shot uses the last round; with 5 both mounts
  // fire but only one round is spent, so 4 remain.
  const Case cases[] = {{0, 0, 0}, {1, 1, 0}, {5, 2, 4}};
  for (const Case& c : cases) {
    Rebuild("陸陸陸陸陸");
    TAct& p = Flying(0, 1, 2000);
    p.GunAmmo = c.ammo;
    FireGuns(*combat_, 0, kFireForward);
    EXPECT_EQ(LiveProjectiles(), c.shots) << c.ammo;
    EXPECT_EQ(p.GunAmmo, c.ammoAfter) << c.ammo;
  }
}

TEST_F(CombatTest, GunModesChooseForwardAndAimedMounts) {
  // The Betty: aimed 7.7 mm on mounts 0 and 2, a forward 20 mm on mount 1.
  struct Case {
    int mode, shots;
  };
  // Forward fires mount 1 only, aimed fires mounts 0 and 2, and all fires all three.
  const Case cases[] = {{kFireForward, 1}, {kFireAimed, 2}, {kFireAll, 3}};
  for (const Case& c : cases) {
    Rebuild("陸陸陸陸陸");
    Flying(0, 1, 2000);
    TAct& b = Flying(1, 2, 2200, 0, "Betty");
    b.GunAmmo = 50;
    // The aimed mounts need a target; slot 0 is the player.
    b.GunnerTarget = 0;
    FireGuns(*combat_, 1, c.mode);
    EXPECT_EQ(LiveProjectiles(), c.shots) << c.mode;
  }
}

TEST_F(CombatTest, ForwardShotsLeaveTheNoseAtMuzzleSpeedPlusAShareOfTheAircraftsSpeed) {
  TAct& p = Flying(0, 1, 2000);
  p.GunAmmo = 10;
  p.Vx = 400;
  p.Facing = 1;
  FireGuns(*combat_, 0, kFireForward);
  const TProjectile& cannon = world_->Projectiles[0];
  const TProjectile& gun = world_->Projectiles[1];
  // At Vx 400 the aircraft adds 2 to each muzzle speed: 12 for the cannon, 15 for the gun.
  EXPECT_EQ(cannon.Vx, 12 + 2);
  EXPECT_EQ(gun.Vx, 15 + 2);
  // Mount 1 flies level, mount 2 a little downward; both ahead of the nose.
  EXPECT_EQ(cannon.Vy, 0);
  EXPECT_EQ(gun.Vy, 50);
  // 17 and 25 pixels right of the sprite's left edge; the mounts' starting heights differ by 6.
  EXPECT_EQ(cannon.X, SpriteX(*combat_, p) + 17 + 25);
  EXPECT_EQ(cannon.Y - gun.Y, 6);
  EXPECT_TRUE(Rec().Sounded(weapons_->at(3).FireSound));
}

TEST_F(CombatTest, SubWeaponsAreReleasedOnlyWhenTheyCanBe) {
  struct Case {
    const char* what;
    int subCount, vx, vy, reload;
    bool released;
  };
  // The cases bracket the limits: a climb of 49 still releases, 50 does not; Vx 150 is below the
  // stall speed; a running reload blocks; no sub-weapons left or no motion blocks.
  const Case cases[] = {
      {"level, fast enough", 2, 300, 0, 0, true}, {"none left", 0, 300, 0, 0, false},
      {"standing still", 2, 0, 0, 0, false},      {"climbing at 50", 2, 300, -50, 0, false},
      {"climbing at 49", 2, 300, -49, 0, true},   {"below the stall speed", 2, 150, 0, 0, false},
      {"reloading", 2, 300, 0, 3, false},
  };
  for (const Case& c : cases) {
    Rebuild("陸陸陸陸陸");
    Flying(0, 1, 2000);
    // Slot 0 exists as the player; the releaser is slot 1 on the same side. Sub-weapon fields are
    // set after Flying, which zeroed SubCount.
    TAct& u = Flying(1, 1, 2000);
    u.SubWeapon = u.SubWeaponId = units::kWeaponApBomb;
    u.SubCount = c.subCount;
    u.Vx = c.vx;
    u.Vy = c.vy;
    u.Reloads[kSubWeaponReload] = c.reload;
    ReleaseSubWeapon(*combat_, 1);
    EXPECT_EQ(LiveProjectiles(), c.released ? 1 : 0) << c.what;
    EXPECT_EQ(u.SubCount, c.subCount - (c.released ? 1 : 0)) << c.what;
  }
}

TEST_F(CombatTest, ADroppedBombFallsFromTheBellyWithTheAircraftsMotion) {
  TAct& p = Flying(0, 1, 2000);
  p.SubWeapon = p.SubWeaponId = units::kWeaponApBomb;
  p.SubCount = 1;
  p.Vx = 350;
  p.Vy = 20;
  ReleaseSubWeapon(*combat_, 0);
  const TProjectile& bomb = world_->Projectiles[0];
  // With Vx 350 and Vy 20 the bomb leaves at Vx 1 + 3 and Vy 70, from 17 right of and 34 below the
  // sprite's top left.
  EXPECT_EQ(bomb.Vx, 1 + 3);
  EXPECT_EQ(bomb.Vy, 70);
  EXPECT_EQ(bomb.X, SpriteX(*combat_, p) + 17);
  EXPECT_EQ(bomb.Y, SpriteY(*combat_, p) + 34);
  EXPECT_TRUE(Rec().Sounded(10));
  // It falls ever faster and ends on the ground with smoke and a crash.
  world_->CameraY = -480;
  world_->ViewBottom = 0;
  int frames = 0;
  while (world_->Projectiles[0].Weapon != 0 && frames < 300) {
    MoveProjectiles(*combat_);
    ++frames;
  }
  EXPECT_LT(frames, 100);
  EXPECT_GT(Rec().smokeAt, 0);
  EXPECT_TRUE(Rec().Sounded(kSoundCrash));
  EXPECT_EQ(Rec().Effects(ekPuff), 1);
}

TEST_F(CombatTest, ARepairPackMendsRefuelsAndBlinksUnhittable) {
  TAct& p = Flying(0, 1, 2000);
  p.SubWeapon = p.SubWeaponId = units::kWeaponRepairPack;
  p.SubCount = 1;
  // 50 hit points plus 30.7 repairable damage gives 80: the fraction is dropped.
  p.HitPoints = 50;
  p.RepairableDamage = 30.7L;
  p.GunAmmo = 10;
  p.Fuel = 1000;
  p.Factors.add(F::runout);
  ReleaseSubWeapon(*combat_, 0);
  EXPECT_EQ(p.HitPoints, 80);
  EXPECT_EQ(p.RepairableDamage, 0);
  // Half of 70 rounds and half of 30000 fuel are added to what the aircraft already had.
  EXPECT_EQ(p.GunAmmo, 10 + 70 / 2);
  EXPECT_EQ(p.Fuel, 1000 + 30000 / 2);
  EXPECT_FALSE(p.Factors.has(F::runout));
  // A negative flash marks blinking; 60 reload countdowns bring it back to 0.
  EXPECT_EQ(p.HitFlash, -60);
  EXPECT_EQ(MessageTexts(*world_), std::vector<std::string>{"機体を応急修理しました"});
  // The pack's slot lives one frame and hits nobody.
  world_->BattleFrame = 1;
  Flying(1, 2, 2000);
  MoveProjectiles(*combat_);
  EXPECT_EQ(LiveProjectiles(), 0);
  // An enemy shot passes through the blinking aircraft.
  ShotAt(0, kGunFire, 1, 0);
  HitTestProjectile(*combat_, 0);
  EXPECT_EQ(p.HitPoints, 80);
  EXPECT_EQ(world_->Projectiles[0].Weapon, kGunFire);
  // The blink counts back to 0.
  for (int k = 0; k < 60; ++k) CountDownReloads(*combat_, 0);
  EXPECT_EQ(p.HitFlash, 0);
}

TEST_F(CombatTest, JettisonDropsEverySubWeaponAndSaysSo) {
  TAct& p = Flying(0, 1, 2000);
  p.SubWeapon = p.SubWeaponId = units::kWeaponApBomb;
  p.SubCount = 2;
  p.JettisonRequest = 1;
  JettisonSubWeapons(*combat_, 0);
  EXPECT_EQ(p.SubCount, 0);
  EXPECT_EQ(p.JettisonRequest, 0);
  EXPECT_TRUE(Rec().Sounded(30));
  EXPECT_EQ(MessageTexts(*world_), std::vector<std::string>{"副武装を全て放棄しました"});
  EXPECT_EQ(world_->Messages.line(1).Colour, kCream);
}

TEST_F(CombatTest, ReloadsCountDownFasterForGeneralsAndHeavyBombers) {
  struct Case {
    const char* type;
    bool general;
    int gunAfter, subAfter;
  };
  // Gun reloads drop by 1, or by 2 for a Great General; sub-weapon reloads drop by 1, or by 2 for
  // the B29; a reload at 0 stays 0, not -1.
  const Case cases[] = {
      {"ZERO21", false, 4, 4},
      {"ZERO21", true, 3, 4},
      {"B29", false, 4, 3},
  };
  for (const Case& c : cases) {
    Rebuild("陸陸陸陸陸");
    TAct& u = Flying(1, 1, 2000, 100, c.type);
    if (c.general) u.Factors.add(F::GreatGeneral);
    u.Reloads = {5, 5, 1, 0, 5};
    u.HitFlash = 3;
    CountDownReloads(*combat_, 1);
    EXPECT_EQ(u.Reloads[0], c.gunAfter) << c.type;
    EXPECT_EQ(u.Reloads[2], 0) << c.type;
    EXPECT_EQ(u.Reloads[3], 0) << c.type;
    EXPECT_EQ(u.Reloads[4], c.subAfter) << c.type;
    EXPECT_EQ(u.HitFlash, 2) << c.type;
  }
}

// ---- Flight and hits ----

TEST_F(CombatTest, ABombMustFallAt400ToExplodeButAlwaysRaisesSmoke) {
  struct Case {
    int vy;
    bool damages;
  };
  // 399 and 400 bracket the falling speed a bomb needs to do damage; both raise smoke.
  const Case cases[] = {{399, false}, {400, true}};
  for (const Case& c : cases) {
    Rebuild("海海海海海");
    Flying(0, 1, 2000, 300);
    TAct& boat = Ground(1, "TBoat", 2, 2000);
    const int before = boat.HitPoints;
    ShotAt(0, units::kWeaponBomb, 0, 1, c.vy, 0);
    HitTestProjectile(*combat_, 0);
    EXPECT_EQ(world_->Projectiles[0].Weapon, 0) << c.vy;
    EXPECT_EQ(Rec().smokeAt > 0, true) << c.vy;
    // The bomb's 40 twice over the torpedo boat's armour of 5, plus 5.
    EXPECT_EQ(before - boat.HitPoints, c.damages ? 80 - 10 : 0) << c.vy;
  }
}

TEST_F(CombatTest, ATorpedoRunsOnWaterAndEndsOnLand) {
  struct Case {
    const char* map;
    bool runs;
  };
  const Case cases[] = {{"海海海海海", true}, {"陸陸陸陸陸", false}};
  for (const Case& c : cases) {
    Rebuild(c.map);
    // The player sits at 3000, away from the torpedo's path.
    Flying(0, 1, 3000, 300);
    world_->CameraY = -480;
    world_->ViewBottom = 0;
    TProjectile& t = world_->Projectiles[0];
    // Launched at Vx -2 falling at 200, with 85 passes to live and owner slot 0 on side 1.
    t = TProjectile{330, 458, units::kWeaponTorpedo, -2, 200, 85, 1, 0};
    MoveProjectiles(*combat_);
    // One pass brings it to row 459; on the land map it ends there with a crash sound and no
    // explosion.
    ASSERT_EQ(t.Y, 459) << c.map;
    EXPECT_EQ(t.Weapon != 0, c.runs) << c.map;
    EXPECT_EQ(Rec().Effects(ekExplosion), 0) << c.map;
    if (!c.runs) {
      EXPECT_TRUE(Rec().Sounded(kSoundCrash));
      continue;
    }
    // At its muzzle speed along the surface, until its life ends.
    EXPECT_EQ(t.Vx, -4);
    EXPECT_EQ(t.Vy, 0);
    // 1 + 83 passes leave it running; the 85th ends it with one explosion.
    for (int k = 0; k < 83; ++k) MoveProjectiles(*combat_);
    EXPECT_EQ(t.Weapon, units::kWeaponTorpedo);
    MoveProjectiles(*combat_);
    EXPECT_EQ(t.Weapon, 0);
    EXPECT_EQ(Rec().Effects(ekExplosion), 1);
    EXPECT_TRUE(Rec().Sounded(kSoundCrash));
  }
}

TEST_F(CombatTest, ATorpedoStrikesTheShipWhereItsRunEnds) {
  Rebuild("海海海海海");
  // The player hangs still, so the view does not carry the torpedo along.
  Flying(0, 1, 3000, 300).Vx = 0;
  world_->CameraY = -480;
  world_->ViewBottom = 0;
  TAct& ship = Ground(1, "Cruiser", 2, 3000);
  const int before = ship.HitPoints;
  // ShotAt puts it at the ship's middle, so the distance term is 0 and only 2 x 128 - (35 + 5) =
  // 216 remains.
  TProjectile& t = ShotAt(0, units::kWeaponTorpedo, 0, 1, 0, 0);
  t.Y = 459;
  // Row 459 is the running row; a life of 1 ends the run on this pass, where the ship is.
  t.Life = 1;
  MoveProjectiles(*combat_);
  EXPECT_EQ(t.Weapon, 0);
  // 2 x 128 - (35 + 5), less twice the distance from the ship's middle.
  EXPECT_EQ(before - ship.HitPoints, 216);
  // A torpedo's damage counts twice for the player.
  EXPECT_EQ(ship.PlayerDamage, 2 * 216);
}

TEST_F(CombatTest, ARocketCannotHitBeforeItReachesItsMuzzleSpeed) {
  struct Case {
    int vx;
    bool hits;
  };
  // Speeds 1 and 5 miss, 6 hits: 6 is the rocket's muzzle speed.
  const Case cases[] = {{1, false}, {5, false}, {6, true}};
  for (const Case& c : cases) {
    Rebuild("陸陸陸陸陸");
    Flying(0, 1, 2000);
    TAct& target = Flying(1, 2, 2300);
    target.Vx = target.MoveVx = 0;
    world_->BattleFrame = 1;
    TProjectile& r = ShotAt(0, units::kWeaponRocket, 0, 1, 0, c.vx);
    // The pass moves it first: start it one step short.
    r.X -= c.vx;
    const int before = target.HitPoints;
    MoveProjectiles(*combat_);
    EXPECT_EQ(target.HitPoints < before, c.hits) << c.vx;
  }
  // Speeding up: one pixel per frame every sixth frame.
  Rebuild("陸陸陸陸陸");
  Flying(0, 1, 2000);
  // Starting at Vx 1, twelve frames from 0 to 11 add two, taking it to 3.
  world_->Projectiles[0] = TProjectile{300, 200, units::kWeaponRocket, 1, 0, 80, 1, 0};
  for (int f = 0; f < 12; ++f) {
    world_->BattleFrame = f;
    MoveProjectiles(*combat_);
  }
  EXPECT_EQ(world_->Projectiles[0].Vx, 3);
}

TEST_F(CombatTest, DamageDependsOnWeaponArmourAndTheTargetsState) {
  struct Case {
    const char* type;
    int state;
    int weapon;
    int vy;
    int damage;
  };
  // Worked: the Zero's armour is 0, so 12 - 5 = 7 in flight, doubled on the ground; the torpedo
  // boat's 12 - 10 = 2 halves to 1; the M4's armour 10 gives -3, returned as it is; the cruiser's
  // armour 35 gives 45 - 35 + 5 = 15 at Vy 400, where (400 / 80)^2 = 25 is below 45, and 100 - 35
  // + 5 = 70 at Vy 800.
  const Case cases[] = {
      // 7.7 mm: 2 x 6 - (armour + 5).
      {"ZERO21", stFlying, kGunFire, 0, 7},
      {"ZERO21", stOnGround, kGunFire, 0, 14},
      {"ZERO21", stGround, kGunFire, 0, 14},
      {"TBoat", stGround, kGunFire, 0, 1},  // forward guns against ships: halved, up
      {"M4", stGround, kGunFire, 0, -3},
      // Armour-piercing bombs: max(45, (vy / 80)^2) - armour + 5.
      {"Cruiser", stGround, units::kWeaponApBomb, 400, 15},
      {"Cruiser", stGround, units::kWeaponApBomb, 800, 70},
  };
  for (const Case& c : cases) {
    Rebuild("陸陸陸陸陸");
    Flying(0, 1, 2000);
    TAct& u = Ground(1, c.type, 2, 2100);
    // The state is forced after placement, so the same type is tested flying, landed and on the
    // ground.
    u.State = static_cast<std::int8_t>(c.state);
    const TProjectile& p = ShotAt(0, c.weapon, 0, 1, c.vy);
    EXPECT_EQ(ProjectileDamage(*combat_, p, 1), c.damage) << c.type << " " << c.state;
  }
}

// Where aircraft overlap, a shot strikes the first of them in the frame's
// scan: the lowest slot on frames whose half is even, the highest on the
// others. Every shot of the pass finds them again after the one before
// struck, and an aircraft off to the side is never struck.
TEST_F(CombatTest, OverlappingAircraftAreStruckInTheOrderOfTheFramesScan) {
  struct Case {
    int frame;
    int struck;
  };
  const Case cases[] = {{1, 1}, {3, 3}, {5, 1}, {7, 3}};
  for (const Case& c : cases) {
    Rebuild("陸陸陸陸陸");
    Flying(0, 1, 1800);
    // Slots 1 to 3 overlap exactly at 2000; slot 4 at 2040 is the aircraft off to the side.
    for (int slot = 1; slot <= 3; ++slot) Flying(slot, 2, 2000);
    Flying(4, 2, 2040);
    std::array<int, 5> before{};
    for (int slot = 0; slot < 5; ++slot) before[slot] = world_->Units[slot].HitPoints;
    ShotAt(0, kGunFire, 0, 2, 0, 0);
    ShotAt(1, kGunFire, 0, 2, 0, 0);
    // Halves of frames 1, 3, 5 and 7 are 0, 1, 2 and 3, so frames 1 and 5 scan from slot 1 and
    // frames 3 and 7 from slot 3; both shots strike the same aircraft.
    world_->BattleFrame = c.frame;
    MoveProjectiles(*combat_);
    EXPECT_EQ(LiveProjectiles(), 0) << c.frame;
    for (int slot = 0; slot < 5; ++slot) {
      const int lost = before[slot] - world_->Units[slot].HitPoints;
      if (slot == c.struck) {
        EXPECT_GT(lost, 0) << c.frame;
      } else {
        EXPECT_EQ(lost, 0) << c.frame << " slot " << slot;
      }
    }
  }
}

TEST_F(CombatTest, AHitWithNoDamageOnlyRingsAndIsSpent) {
  Flying(0, 1, 2000);
  TAct& tank = Ground(1, "M4", 2, 2100);
  const int before = tank.HitPoints;
  // The 7.7 mm against the M4 comes to -3, so the hit does no damage: the projectile is spent, the
  // miss sound plays and ten sparks are spawned.
  ShotAt(0, kGunFire, 0, 1);
  HitTestProjectile(*combat_, 0);
  EXPECT_EQ(tank.HitPoints, before);
  EXPECT_EQ(world_->Projectiles[0].Weapon, 0);
  EXPECT_TRUE(Rec().Sounded(kSoundMiss));
  EXPECT_EQ(Rec().Effects(ekSpark), 10);
}

TEST_F(CombatTest, ThePermissionTableDecidesWhoCanBeHit) {
  struct Case {
    const char* what;
    int weapon;
    int side;
    bool air;
    bool hits;
  };
  // Weapon 15 is an aimed gun and 6 a cannon; the table allows or refuses a hit by weapon, side
  // and whether the target is in the air.
  const Case cases[] = {
      {"forward gun, friend in the air", kGunFire, 1, true, true},
      {"aimed gun, friend in the air", 15, 1, true, false},
      {"cannon, enemy in the air", 6, 2, true, false},
      {"cannon, enemy on the ground", 6, 2, false, true},
      {"bomb, neutral on the ground", units::kWeaponBomb, 0, false, true},
      {"bomb, enemy in the air", units::kWeaponBomb, 2, true, false},
  };
  for (const Case& c : cases) {
    Rebuild("陸陸陸陸陸");
    Flying(0, 1, 2000);
    TAct& u = c.air ? Flying(1, c.side, 2100) : Ground(1, "Ehouse1", c.side, 2100);
    // Set again after placement so the ground case's side is certain.
    u.Side = c.side;
    // The same Vy 500 shot is used in every case, so only weapon, side and height differ.
    const TProjectile& p = ShotAt(0, c.weapon, 0, 1, 500);
    EXPECT_EQ(CheckTargetAttribute(*combat_, p, 1).permitted, c.hits) << c.what;
  }
}

TEST_F(CombatTest, FriendlyAircraftAreThinTargetsForForwardGunsUnlessTheFirerIsABerserker) {
  Flying(0, 1, 2000);
  Flying(1, 1, 2100);
  TAct& friendGunner = Flying(2, 1, 1900);
  const TProjectile& p = ShotAt(0, kGunFire, 2, 1);
  // A friend's forward gun at a friend gets divisor 12; a Berserker firer gets 6.
  EXPECT_EQ(CheckTargetAttribute(*combat_, p, 1).divisor, 12);
  friendGunner.AIFactors.add(TAIFactor::Berserker);
  // Then the same box as any computer unit's fire at a non-player.
  EXPECT_EQ(CheckTargetAttribute(*combat_, p, 1).divisor, 6);
  // The player's fire at enemy fighters and bombers; enemy fire at the player.
  Flying(3, 2, 2100);
  Flying(4, 2, 2100, 100, "B29");
  // Projectile 1 is rewritten for each check: the player at an enemy fighter gets 3, at a B29 5,
  // and an enemy at the player 10.
  EXPECT_EQ(CheckTargetAttribute(*combat_, ShotAt(1, kGunFire, 0, 3), 3).divisor, 3);
  EXPECT_EQ(CheckTargetAttribute(*combat_, ShotAt(1, kGunFire, 0, 4), 4).divisor, 5);
  EXPECT_EQ(CheckTargetAttribute(*combat_, ShotAt(1, kGunFire, 3, 0), 0).divisor, 10);
}

TEST_F(CombatTest, ShotsPassThroughARollingAircraft) {
  Flying(0, 1, 2000);
  TAct& u = Flying(1, 2, 2100);
  // While RollTimer runs, the 20 mm shot does no damage and stays live.
  u.RollTimer = 10;
  const int before = u.HitPoints;
  ShotAt(0, 3, 0, 1);
  HitTestProjectile(*combat_, 0);
  EXPECT_EQ(u.HitPoints, before);
  EXPECT_EQ(world_->Projectiles[0].Weapon, 3);
}

TEST_F(CombatTest, StrayIndicesNeverReachOutsideTheTables) {
  Flying(0, 1, 2000);
  // Slots -1, 256, 999 and 301 lie outside the unit and projectile tables; the test only requires
  // that these calls return.
  FireGuns(*combat_, -1, kFireAll);
  FireGuns(*combat_, 256, kFireAll);
  ReleaseSubWeapon(*combat_, 999);
  ApplyDamage(*combat_, 256, 50, {});
  CreditKill(*combat_, -3, true);
  LoseUnit(*combat_, 256, false);
  HitTestProjectile(*combat_, 301);
  // A projectile of no weapon is simply dropped; one whose owner slot was
  // freed in the same frame still strikes.
  world_->Projectiles[3].Weapon = 77;
  TAct& target = Flying(1, 2, 2100);
  TProjectile& p = ShotAt(4, 3, 0, 1);
  p.Owner = 200;
  p.OwnerSide = 2 - 1;
  // Frame 1, as in the other pass tests, before the pass moves and strikes.
  world_->BattleFrame = 1;
  const int before = target.HitPoints;
  MoveProjectiles(*combat_);
  EXPECT_EQ(world_->Projectiles[3].Weapon, 0);
  EXPECT_LT(target.HitPoints, before);
  // Aimed fire at "no target" (255) aims at the last slot, not past it.
  TAct& gunner = Flying(2, 2, 2300, 100, "Betty");
  // The gunner must still put a projectile in the pool when aiming at no target.
  gunner.GunnerTarget = kNoTarget;
  gunner.GunAmmo = 5;
  FireGuns(*combat_, 2, kFireAimed);
  EXPECT_GT(LiveProjectiles(), 0);
}

// ---- Damage and kills ----

TEST_F(CombatTest, KillsAreSoloSharedOrNotTheirs) {
  struct Case {
    const char* type;
    int skill;
    int playerDamage;
    bool finishing;
    int solo, shared, score;
    const char* message;
  };
  // Skill 3 fighters score 240 solo and 120 shared; the B29 scores 320 or 160 at any skill. A solo
  // kill needs both the finishing hit and more than half the hit points; no damage gives no credit
  // and no message.
  const Case cases[] = {
      // The Zero has 110 hit points: more than 55 is the larger part.
      {"ZERO21", 3, 56, true, 1, 0, 240, "敵機一機、単独撃墜！"},
      {"ZERO21", 3, 55, true, 0, 1, 120, "敵機一機、共同撃墜！"},
      {"ZERO21", 3, 56, false, 0, 1, 120, "敵機一機、共同撃墜！"},
      {"ZERO21", 3, 0, false, 0, 0, 0, nullptr},
      // Bombers score 4 whatever their pilots.
      {"B29", 1, 9999, true, 1, 0, 320, "敵機一機、単独撃墜！"},
      {"B29", 6, 0, true, 0, 1, 160, "敵機一機、共同撃墜！"},
  };
  for (const Case& c : cases) {
    Rebuild("陸陸陸陸陸");
    Flying(0, 1, 2000);
    TAct& u = Flying(1, 2, 2100, 100, c.type);
    u.Skill = c.skill;
    // Forced to 110 in every case, the B29 included, so the half line is always 55.
    u.MaxHitPoints = 110;
    u.PlayerDamage = c.playerDamage;
    CreditKill(*combat_, 1, c.finishing);
    const BattleCounters& k = world_->Counters;
    EXPECT_EQ(k.SoloKills, c.solo) << c.type << c.playerDamage;
    EXPECT_EQ(k.SharedKills, c.shared) << c.type << c.playerDamage;
    EXPECT_EQ(k.KillScore, c.score) << c.type << c.playerDamage;
    const std::vector<std::string> expected =
        c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{};
    EXPECT_EQ(MessageTexts(*world_), expected) << c.type << c.playerDamage;
  }
}

TEST_F(CombatTest, OwnAndNeutralUnitsAreNeverCreditedAndGroundUnitsCountTheirDamage) {
  Flying(0, 1, 2000);
  // Sides 0 and 1 reuse slot 1, and neither kill is credited.
  for (int side : {0, 1}) {
    TAct& u = Flying(1, side, 2100);
    u.PlayerDamage = 200;
    CreditKill(*combat_, 1, true);
  }
  EXPECT_EQ(world_->Counters.SoloKills, 0);
  EXPECT_EQ(world_->Counters.GroundDamage, 0);
  TAct& house = Ground(2, "Ehouse1", 2, 2200);
  house.PlayerDamage = 40;
  CreditKill(*combat_, 2, true);
  TAct& tank = Ground(3, "M4", 2, 2300);
  tank.PlayerDamage = 41;
  CreditKill(*combat_, 3, true);
  // Buildings count their damage as it is, vehicles 3/2 of it: 40 + 61.
  EXPECT_EQ(world_->Counters.GroundDamage, 40 + 41 * 3 / 2);
}

TEST_F(CombatTest, TheFinishingBurstOfThePlayerIsASoloKillWithMessageAndTarget) {
  Flying(0, 1, 2000);
  TAct& u = Flying(1, 2, 2100);
  u.HitPoints = u.MaxHitPoints = 110;
  // 100 of 110 sets the player's target to the victim and the flash to 33.
  ApplyDamage(*combat_, 1, 100, {true, false, false, false});
  EXPECT_EQ(u.PlayerDamage, 100);
  EXPECT_EQ(world_->Units[0].TargetUnit, 1);
  EXPECT_EQ(u.HitFlash, 33);
  // 30 more drops it to -20, but only the 10 it had left count for the player; the flash rises by
  // 10 and the kill is solo.
  ApplyDamage(*combat_, 1, 30, {true, false, false, false});
  EXPECT_EQ(u.HitPoints, -20);
  EXPECT_EQ(u.PlayerDamage, 110);  // no more than it had left
  EXPECT_EQ(u.HitFlash, 43);
  EXPECT_EQ(world_->Counters.SoloKills, 1);
  // Damage to a unit already down credits no second kill.
  ApplyDamage(*combat_, 1, 30, {true, false, false, false});
  EXPECT_EQ(world_->Counters.SoloKills, 1);
  EXPECT_EQ(world_->Messages.posted(), 1);
  // One damage number per hit, three in all, though only one kill message.
  EXPECT_EQ(Rec().Effects(ekDamageNumber), 3);
}

TEST_F(CombatTest, InvulnerableAndGreatGeneralUnitsFlashEvenWhenTheHitIsVoid) {
  Flying(0, 1, 2000);
  TAct& wall = Flying(1, 2, 2100);
  wall.Factors.add(F::InVulnerable);
  // An invulnerable unit loses nothing yet flashes 10.
  ApplyDamage(*combat_, 1, 30, {true, false, false, false});
  EXPECT_EQ(wall.HitPoints, wall.MaxHitPoints);
  EXPECT_EQ(wall.HitFlash, 10);

  TAct& general = Flying(2, 2, 2100);
  general.Factors.add(F::GreatGeneral);
  general.HitPoints = 100000;
  int voided = 0;
  for (int k = 0; k < 60; ++k) {
    const int before = general.HitPoints;
    // The flash is cleared each time, so every hit, void or not, must set it to 1.
    general.HitFlash = 0;
    ApplyDamage(*combat_, 2, 3, {});
    EXPECT_EQ(general.HitFlash, 1);
    voided += general.HitPoints == before;
  }
  // One hit in three comes to nothing.
  EXPECT_GT(voided, 8);
  EXPECT_LT(voided, 35);
}

TEST_F(CombatTest, FriendlyFireIsCountedAndAnnounced) {
  Flying(0, 1, 2000);
  TAct& own = Ground(1, "Ehouse1", 1, 2100);
  const int before = own.HitPoints;
  ShotAt(0, 3, 0, 1);  // the 20 mm: 2 x 12 - (3 + 5)
  HitTestProjectile(*combat_, 0);
  EXPECT_EQ(before - own.HitPoints, 16);
  EXPECT_EQ(world_->Counters.FriendlyFireDamage, 16);
  EXPECT_EQ(MessageTexts(*world_), std::vector<std::string>{"味方を攻撃しました"});
  // Red, and an own unit adds nothing to ground damage.
  EXPECT_EQ(world_->Messages.line(1).Colour, kRed);
  EXPECT_EQ(world_->Counters.GroundDamage, 0);
}

TEST_F(CombatTest, RammingAShipHurtsItByTheDescentAndDestroysTheAircraft) {
  struct Case {
    int vy;
    int shipLoss;
    bool aircraftLost;
  };
  // A descent of 400 costs the ship 100 and destroys the aircraft with 0 hit points; level flight
  // or a climb does neither.
  const Case cases[] = {{400, 100, true}, {0, 0, false}, {-200, 0, false}};
  for (const Case& c : cases) {
    Rebuild("海海海海海");
    // The player sits high at -300, out of the way of the ship.
    Flying(0, 1, 2000, -300);
    TAct& ship = Ground(1, "Destroyer", 2, 3000);
    // Puts the aircraft's point 17 in from its sprite corner on the ship's centre.
    TAct& a = Flying(2, 1, 3000 + ship.HalfWidth - 17, ship.Y + ship.HalfHeight - 17);
    a.Vy = c.vy;
    const int before = ship.HitPoints;
    RamGroundUnits(*combat_, 2);
    EXPECT_EQ(before - ship.HitPoints, c.shipLoss) << c.vy;
    EXPECT_EQ(a.State == stDestroyed, c.aircraftLost) << c.vy;
    EXPECT_EQ(a.HitPoints == 0, c.aircraftLost) << c.vy;
    // A computer aircraft that crashes into it is announced by its side.
    const std::vector<std::string> expected =
        c.aircraftLost ? std::vector<std::string>{"友軍戦闘機一機、墜落！", "友軍機一機、自爆！"}
                       : std::vector<std::string>{};
    EXPECT_EQ(MessageTexts(*world_), expected) << c.vy;
  }
}

TEST_F(CombatTest, ThePlayerRammingAGroundUnitStopsIt) {
  Flying(0, 1, 2000, -300);
  TAct& tank = Ground(1, "M4", 2, 5000);
  tank.Vx = 50;
  TAct& p = world_->Units[0];
  p.X = tank.X;
  p.Y = tank.Y + tank.HalfHeight - 17;
  p.Vy = 40;
  RamGroundUnits(*combat_, 0);
  // A descent of 40 costs the tank 10, stops it, credits the player with 10 and destroys the
  // player.
  EXPECT_EQ(tank.HitPoints, tank.MaxHitPoints - 10);
  EXPECT_EQ(tank.Vx, 0);
  EXPECT_EQ(tank.PlayerDamage, 10);
  EXPECT_EQ(p.State, stDestroyed);
}

// Ramming a unit of one's own side is friendly fire like a hit, also when
// the climb makes it harmless.
TEST_F(CombatTest, ThePlayerRammingAFriendIsFriendlyFireWhateverTheDamage) {
  struct Case {
    int vy;
    int damage;
  };
  // Only a descent of 40 does damage, yet each case must post exactly one friendly-fire message.
  for (const Case& c : {Case{40, 10}, Case{0, 0}, Case{-80, 0}}) {
    Rebuild("陸陸陸陸陸");
    Flying(0, 1, 2000, -300);
    TAct& tank = Ground(1, "M4", 1, 5000);
    TAct& p = world_->Units[0];
    p.X = tank.X;
    p.Y = tank.Y + tank.HalfHeight - 17;
    p.Vy = c.vy;
    RamGroundUnits(*combat_, 0);
    EXPECT_EQ(tank.MaxHitPoints - tank.HitPoints, c.damage) << c.vy;
    EXPECT_EQ(world_->Counters.FriendlyFireDamage, c.damage) << c.vy;
    const std::vector<std::string> texts = MessageTexts(*world_);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "味方を攻撃しました"), 1) << c.vy;
  }
}

TEST_F(CombatTest, AVehicleOnABridgeFallsWhenTheBridgeIsDestroyed) {
  Flying(0, 1, 2000);
  // The bridge is neutral at 4000, with the tank at 4100 on it; a second check keeps the flag and
  // costs nothing.
  TAct& bridge = Ground(1, "Bridge", 0, 4000);
  TAct& tank = Ground(2, "M4", 2, 4100);
  CheckBridges(*combat_, 2);
  EXPECT_TRUE(tank.Factors.has(F::PassingBridge));
  CheckBridges(*combat_, 2);
  EXPECT_TRUE(tank.Factors.has(F::PassingBridge));
  EXPECT_EQ(tank.HitPoints, tank.MaxHitPoints);

  bridge.State = stDestroyed;
  CheckBridges(*combat_, 2);
  EXPECT_FALSE(tank.Factors.has(F::PassingBridge));
  EXPECT_LT(tank.HitPoints, tank.MaxHitPoints);
  // The fall costs some hit points, at most (3 x max - 1) / 2, which can take them below 0.
  EXPECT_GE(tank.HitPoints, tank.MaxHitPoints - (3 * tank.MaxHitPoints - 1) / 2);
  // Off the bridge it no longer falls.
  const int after = tank.HitPoints;
  // With the state set to ground again, a further check costs nothing.
  tank.State = stGround;
  CheckBridges(*combat_, 2);
  EXPECT_EQ(tank.HitPoints, after);
}

// ---- Losses ----

TEST_F(CombatTest, LossesLeaveTheirSideAndAreAnnouncedByCategory) {
  struct Case {
    const char* type;
    bool escaped;
    const char* message;
    const char* english;
    // Member pointer to the side counter that each category's loss must decrease.
    std::int32_t TCamp::*alive;
  };
  const Case cases[] = {
      {"ZERO21", false, "敵軍戦闘機一機、墜落！", "Enemy fighter down!", &TCamp::FightersAlive},
      {"ZERO21", true, "敵軍戦闘機一機、戦闘エリアを離脱！",
       "Enemy fighter has left the battle area!", &TCamp::FightersAlive},
      {"B29", false, "敵軍爆撃機一機、墜落！", "Enemy bomber down!", &TCamp::BombersAlive},
      {"M4", false, "敵軍車両、一両大破！", "Enemy vehicle destroyed!", &TCamp::VehiclesAlive},
      {"M4", true, "敵軍車両、戦闘エリアを離脱！", "Enemy vehicle has left the battle area!",
       &TCamp::VehiclesAlive},
      {"Cruiser", false, "敵軍艦船、一隻沈没！", "Enemy ship sunk!", &TCamp::ShipsAlive},
      {"Carrier", false, "敵軍空母、一隻沈没！", "Enemy carrier sunk!", &TCamp::CommandAlive},
      {"BattleShip", false, "敵軍主力艦、一隻沈没！", "Enemy capital ship sunk!",
       &TCamp::CommandAlive},
      {"TroopShip", false, "敵軍輸送船、一隻沈没！", "Enemy troop ship sunk!", &TCamp::ShipsAlive},
      {"Ehouse1", false, "敵軍施設一、大破！", "Enemy facility destroyed!", &TCamp::GroundAlive},
  };
  for (const Case& c : cases) {
    Rebuild("海海海海海");
    Flying(0, 1, 2000);
    // Only the ZERO21 and the B29 are placed flying; every other type is placed as a ground unit.
    const bool aircraft = std::string(c.type) == "ZERO21" || std::string(c.type) == "B29";
    TAct& u = aircraft ? Flying(1, 2, 2100, 100, c.type) : Ground(1, c.type, 2, 2100);
    TCamp& own = world_->Camps[2];
    const std::int32_t before = own.*c.alive;
    LoseUnit(*combat_, 1, c.escaped);
    EXPECT_EQ(own.*c.alive, before - 1) << c.type;
    EXPECT_EQ(MessageTexts(*world_), std::vector<std::string>{c.message}) << c.type;
    // The side's name is a piece of its own, translated apart.
    EXPECT_EQ(testing::English().Tr(world_->Messages.line(1).Local), c.english) << c.type;
    // Side 2's colour, set in Bind.
    EXPECT_EQ(world_->Messages.line(1).Colour, 0xFFFF00) << c.type;
    // Lost once: a second call finds it in no set.
    LoseUnit(*combat_, 1, c.escaped);
    EXPECT_EQ(own.*c.alive, before - 1) << c.type;
    (void)u;
  }
}

TEST_F(CombatTest, ALossUnlocksThoseAimingAtItAndOwnLossesAreNotAnnouncedForThePlayer) {
  Flying(0, 1, 2000);
  TAct& target = Flying(1, 2, 2100);
  TAct& chaser = Flying(2, 1, 1900);
  // The chaser is locked on the target and counts one pursuer; the target is one of side 1's enemy
  // targets.
  chaser.TargetUnit = 1;
  chaser.TargetLocked = 1;
  target.TargetUnit = 2;
  chaser.Pursuers = 1;
  target.Factors.add(F::Target);
  world_->Camps[2].TargetsAlive = 1;
  world_->Camps[1].EnemyTargets.add(1);
  LoseUnit(*combat_, 1, false);
  EXPECT_EQ(chaser.TargetLocked, 0);
  EXPECT_EQ(chaser.Pursuers, 0);
  // The target factor ties the unit to side 2's TargetsAlive count, which drops with the loss.
  EXPECT_EQ(world_->Camps[2].TargetsAlive, 0);
  // The player's own loss goes without news.
  LoseUnit(*combat_, 0, false);
  // Only the enemy's loss was posted.
  EXPECT_EQ(MessageTexts(*world_), std::vector<std::string>{"敵軍戦闘機一機、墜落！"});
}

TEST_F(CombatTest, ThePlayerShotDownUnderTheResultsScreenDidNotReturn) {
  TAct& player = Flying(0, 1, 2000);
  Flying(1, 1, 2100);
  player.StickX = 1;
  player.StickY = -1;
  const std::int32_t returned = ComputeSideFigures(world_->Camps[1]).AircraftReturned;
  // Both side 1 aircraft count as returned before anything happens.
  ASSERT_EQ(returned, 2);
  world_->BattleOver = 1;
  HoldPlayerForResults(*world_);
  // Called twice: the second call changes nothing more.
  HoldPlayerForResults(*world_);
  EXPECT_EQ(player.StickX, 0);
  EXPECT_EQ(player.StickY, 0);
  // Removed from side 2's enemy fighters.
  EXPECT_FALSE(world_->Camps[2].EnemyFighters.contains(0));
  // Off the target list but still flying: it has come back.
  EXPECT_EQ(ComputeSideFigures(world_->Camps[1]).AircraftReturned, 2);
  // Shot down under the screen: lost, once.
  LoseUnit(*combat_, 0, false);
  // The second loss changes nothing, so the figures count the player once as lost.
  LoseUnit(*combat_, 0, false);
  const SideFigures after = ComputeSideFigures(world_->Camps[1]);
  EXPECT_EQ(after.AircraftReturned, 1);
  EXPECT_EQ(after.AircraftLost(), 1);
  // One aircraft lost gives a loss penalty of -25.
  EXPECT_EQ(ComputeReward({}, (*catalogue_)[static_cast<std::size_t>(player.TypeIndex)],
                          after).LossPenalty,
            -25);
}

TEST_F(CombatTest, ADogfightEndsWhenASideHasNoAircraftLeft) {
  mission_.MissionFlags.add(world::MissionFlag::DogfightMode);
  Flying(0, 1, 2000);
  Flying(1, 2, 2100);
  Flying(2, 2, 2200, 100, "B29");
  // Losing the fighter leaves side 2 its B29, so the dogfight goes on.
  LoseUnit(*combat_, 1, false);
  EXPECT_EQ(world_->BattleOver, 0);
  // An escape counts too: side 2 now has no aircraft and the battle ends.
  LoseUnit(*combat_, 2, true);
  EXPECT_EQ(world_->BattleOver, 1);
}

TEST_F(CombatTest, AGroundUnitWithoutHitPointsIsDestroyedAndBurns) {
  Flying(0, 1, 2000);
  TAct& house = Ground(1, "Ehouse1", 2, 2100);
  house.HitPoints = 0;
  // Called on the rules directly, outside a frame, for the house at 0 hit points.
  rules_->SurfaceUnitStep(1);
  EXPECT_EQ(house.State, stDestroyed);
  EXPECT_GT(Rec().Effects(ekFlame), 0);
  EXPECT_TRUE(Rec().Sounded(kSoundCrash));
  EXPECT_EQ(MessageTexts(*world_), std::vector<std::string>{"敵軍施設一、大破！"});
  EXPECT_EQ(world_->Camps[2].GroundAlive, 0);
}

}  // namespace
}  // namespace avn::world
