// The first tutorial, Operation Market Garden, the MEIRYU sortie and the
// dogfight demonstration. Positions are block / sector; block 0 is the margin left
// of the map where reinforcements come in.
#include <algorithm>

#include "missions/builtin/mission_script.h"

namespace avn::missions::builtin {

using common::N_;

namespace {

using A = world::TAIFactor;
using F = world::TActFactor;
using W = world::TcampFactor;
using E = world::TCampEscFactor;
using world::ActFactorSet;
using world::AIFactorSet;

// Where one wing of the demonstration gathers: in one formation, or split
// in two when it is large, and the airfield behind it.
struct WingPlaces {
  int block, sector;
  int secondBlock, secondSector;
  int baseBlock, baseSector;
};

// Wings of 60 and more are split in two formations.
constexpr int kSplitWing = 60;

void PlaceWing(MissionScript& m, int side, const DogfightSide& wing, const WingPlaces& at) {
  const int count = std::clamp(wing.Count, 0, kDogfightMaxCount);
  const AIFactorSet ai{A::EID};
  const ActFactorSet factors{F::Nobomb};
  m.Side(side);
  m.Level(std::clamp(wing.Skill, 0, 4) + 1);
  if (wing.RandomPlacement) {
    for (int i = 0; i < count; ++i) {
      const int block = 1 + m.Random(5);
      const int sector = 1 + m.Random(12);
      m.Units(wing.TypeName, 1, block, sector, ai, factors);
    }
  } else if (count >= kSplitWing) {
    m.Units(wing.TypeName, count / 2, at.block, at.sector, ai, factors);
    m.Units(wing.TypeName, count - count / 2, at.secondBlock, at.secondSector, ai, factors);
  } else {
    m.Units(wing.TypeName, count, at.block, at.sector, ai, factors);
  }
  m.Set("modbase", at.baseBlock, at.baseSector);
}

}  // namespace

void DefineTutorial1(MissionScript& m) {
  m.WriteRecord();
  world::TCamp& own = m.Camp(1);
  own.WinCond = {W::PassDestined};
  own.Escape = {E::NoL};
  own.WinComment = N_("訓練課程修了。見事な着陸だ。");
  own.Waves[0].Comment = N_("離陸せよ。監視塔上空を通過したのち帰還せよ。");
  m.Camp(2).WinCond = {W::SplashOne};

  m.Player(1, 6, {F::Nobomb, F::InitOnBase, F::GoDestined});
  m.Side(1);
  m.Set("minibase", 1, 6);
  m.Set("jhouse", 2, 5, 10);
  m.Side(0);
  m.Units("WatchTower", 1, 3, 11, {}, {F::Destination});
  m.RandomTrees();
}

void DefineMarketGarden(MissionScript& m) {
  m.WriteRecord();
  world::TCamp& allies = m.Camp(1);
  allies.WinCond = {W::NoEnemyTank, W::PassDestined};
  allies.Escape = {E::Succeed, E::fail, E::HTF};
  allies.WinComment = N_("作戦は成功だ。我々はドイツ本土へのチケットを手に入れた。全機帰投せよ！");
  m.Waves(1, {{0, N_("敵迎撃機確認！輸送機に近づけるな！")},
              {15, N_("機甲部隊、進撃開始！")},
              {30, N_("米陸軍攻撃機隊到着！")},
              {100, N_("英国空軍爆撃機隊、これより敵機甲部隊を叩く！")}});
  world::TCamp& germans = m.Camp(2);
  germans.WinCond = {W::SplashAllTarget};
  germans.Escape = {E::NoR, E::Succeed, E::fail, E::HTF};
  germans.WinComment = N_("全軍退却せよ作戦は失敗だ。あの橋は少し遠すぎたようだ…");
  m.Waves(2, {{0, ""},
              {60, N_("敵守備隊が動き出した。橋を破壊させるな！")},
              {80, N_("敵爆撃機隊の奇襲だ、警戒せよ！")},
              {120, N_("敵迎撃機接近！気をつけろ、ジェット機だ！")},
              {165, N_("敵重戦車大隊、進撃開始した模様！")}});

  m.Player(1, 1);

  // The Allies: fighter-bombers over the corridor, the airfield behind it
  // and the bridges already taken.
  m.Side(1);
  m.Level(4);
  m.Wave(1);
  m.Units("Typhoon", 4, 1, 1, {A::EID, A::TouchDown, A::BombMobileEnemy}, {F::HaveRocket});
  m.Set("largebase", 6, 7);
  m.Units("Bridge", 3, 3, 11);
  // The Arnhem bridge on the far left is the armour's goal.
  m.Side(0);
  m.Units("Bridge2", 1, 2, 3, {}, {F::Destination});
  m.Units("Bridge2", 1, 5, 10);

  // Eleven transports with their drop zones; every paratroop entry fills
  // all the transports of the side placed so far.
  m.Side(1);
  m.DropAt(3, 8);
  m.Units("C47", 2, 0, 9);
  m.DropAt(4, 5);
  m.Units("C47", 3, 0, 11);
  m.DropAt(5, 1);
  m.Units("C47", 3, 1, 1);
  m.Airborne("USInf", 1, {A::ActiveDefense, A::Occupy});
  m.DropAt(2, 10);
  m.Units("C47", 2, 0, 5);
  m.DropAt(3, 1);
  m.Units("C47", 1, 0, 7);
  m.Airborne("USInf", 3, {A::ActiveDefense, A::NoTargNoMove, A::Occupy});

  // XXX Corps drives up the road to the bridge.
  m.Wave(2);
  const AIFactorSet advance{A::Occupy, A::GoLeft};
  const ActFactorSet armour{F::GoDestined, F::Target};
  m.Units("ShermanFF", 5, 6, 3, advance, armour);
  m.Units("M4", 5, 6, 6, advance, armour);
  m.Units("M5", 8, 6, 4, advance, armour);
  m.Wave(3);
  m.Level(3);
  m.Units("P38", 5, 7, 1, {A::EID, A::TouchDown, A::BombAbout});
  m.Wave(4);
  m.Units("LCaster", 7, 7, 1, {A::BombMobileEnemy, A::BombTargetenemy});
  m.Units("Spit9", 3, 7, 1, {A::EID, A::TouchDown, A::BombMobileEnemy}, {F::Nobomb});

  // The German garrison of the town and its approaches.
  m.Side(2);
  m.Wave(1);
  m.Set("city", 2, 9, 18);
  m.Set("minibase", 3, 12);
  m.Set("armybase2", 1, 11);
  m.Units("FW190D", 2, 3, 7, {A::GoLeft}, {F::Nobomb});
  m.Units("Me410", 2, 3, 7, {A::ICOnly, A::GoLeft}, {F::Nobomb});
  m.Units("Trench", 1, 3, 10);
  m.Units("Trench", 2, 2, 2, {}, {F::StandInLine});
  m.Units("AAC", 2, 2, 2, {}, {F::StandInLine});
  m.Units("Trench", 1, 4, 2, {}, {F::StandInLine});
  m.Units("Barrack2", 3, 4, 11, {}, {F::StandInLine});
  m.Units("GMInf", 6, 3, 9, {A::freeze}, {F::InitOnTrench});
  m.Wave(2);
  m.Units("GMInf", 8, 4, 11, {}, {F::StandInLine});
  m.Units("LRC", 2, 4, 2, {A::ActiveDefense, A::NoTargNoMove}, {F::InitOnTrench});
  m.Units("GMInf", 6, 4, 2, {A::ActiveDefense, A::Occupy}, {F::InitOnTrench});
  m.Wave(3);
  m.Level(4);
  m.Units("He111H", 4, 7, 1, {A::BombMobileEnemy});
  m.Units("Ju87D", 4, 7, 1, {A::BombMobileEnemy});
  m.Units("Bf109G", 4, 7, 1, {A::EID, A::PreferDF});
  m.Wave(4);
  m.Level(5);
  m.Units("Me262A", 4, 0, 10, {A::NoStrafe}, {F::Nobomb, F::LessFuel});
  m.Wave(5);
  m.Units("JagdTiger", 2, 2, 1, {A::Occupy, A::EIE}, {F::Target});
  m.Units("Tiger", 5, 1, 12, {A::Occupy, A::EIE}, {F::Target});
  m.Units("GMInf", 10, 2, 2, {A::Occupy, A::EIE}, {F::InitOnTrench, F::Target});

  m.RandomTrees(30);
}

void DefineMeiryu(MissionScript& m) {
  m.WriteRecord();
  world::TCamp& own = m.Camp(1);
  own.Escape = {E::NoL, E::Succeed, E::fail, E::HTF};
  own.SplashEnemyPer = 1;
  m.Waves(1, {{0, ""}, {30, ""}});
  own.Waves[2].Time = 45;
  world::TCamp& enemy = m.Camp(2);
  enemy.Escape = {E::Succeed, E::fail, E::HTF};
  enemy.SplashEnemyPer = 100;
  m.Waves(2, {{0, ""}, {5, ""}});

  m.Player(3, 12, {F::InitOnBase});
  // The player takes off from a carrier of his own: the open sea has no
  // other place to start from.
  m.Side(1);
  m.Units("Carrier", 1, 3, 9, {A::freeze});
  m.Level(4);
  m.Units("TBD", 2, 1, 1, {}, {F::HaveTorpedo});
  m.Level(5);
  m.Units("TBD", 2, 1, 1, {}, {F::HaveTorpedo});
  m.Side(2);
  m.Units("TRoopSHiP", 5, 2, 6, {A::freeze});
}

void DefineDogfight(MissionScript& m) {
  m.WriteRecord();
  for (int side : {1, 2}) {
    m.Camp(side).Escape = {E::HTF};
    m.Camp(side).WinCond = {};
  }
  const DogfightSetup& setup = m.choice().Dogfight;
  // The unarmed observer takes the player's slot and watches.
  if (!setup.NoObserver) {
    m.Side(0);
    m.Units("MEIRYU", 1, 3, 5, {}, {F::Nogun, F::Nobomb});
  }
  PlaceWing(m, 1, setup.Sides[0], {2, 7, 2, 4, 1, 6});
  PlaceWing(m, 2, setup.Sides[1], {4, 2, 4, 5, 5, 5});
}

}  // namespace avn::missions::builtin
