// Tutorials 2 to 9: each teaches one thing against an enemy a beginner can
// beat. Positions are block / sector.
#include "missions/builtin/mission_script.h"

namespace avn::missions::builtin {

using common::N_;

namespace {

using A = world::TAIFactor;
using F = world::TActFactor;
using W = world::TcampFactor;
using E = world::TCampEscFactor;

// The enemy of a tutorial wins as soon as the player's side loses a unit:
// in a lesson the trainee has nothing to spare.
void LoseOnFirstLoss(MissionScript& m) {
  m.Camp(2).WinCond = {W::SplashOne};
}

}  // namespace

// Mock dogfight: three unarmed Raiden towing red target marks; the
// trainee and two instructors shoot them down, then land.
void DefineTutorial2(MissionScript& m) {
  m.WriteRecord();
  world::TCamp& own = m.Camp(1);
  own.WinCond = {W::SplashAllTarget};
  own.Escape = {E::NoL, E::NoR};
  own.WinComment = N_("標的機全機撃墜。飛行場に着陸せよ。");
  own.Waves[0].Comment = N_("赤いマークの標的機を撃墜せよ。");
  LoseOnFirstLoss(m);
  // Targets that flew away would leave the lesson unfinished for good.
  m.Camp(2).Escape = {E::NoL, E::NoR};

  m.Player(1, 6, {F::InitOnBase, F::Nobomb});
  m.Side(1);
  m.Set("minibase", 1, 6);
  m.Level(2);
  m.Units("P51C", 2, 1, 3, {A::EID}, {F::Nobomb});
  m.Side(2);
  m.Level(1);
  m.Units("Raiden", 3, 5, 0, {A::Noshot}, {F::Nobomb, F::Target});
  m.RandomTrees();
}

// Dive bombing: two moored target ships, then back aboard the carrier.
void DefineTutorial3(MissionScript& m) {
  m.WriteRecord();
  world::TCamp& own = m.Camp(1);
  own.WinCond = {W::SplashAllTarget};
  own.Escape = {E::NoL, E::NoR};
  own.WinComment = N_("標的艦二隻撃沈。空母に着艦せよ。");
  own.Waves[0].Comment = N_("急降下して標的艦に爆弾を命中させよ。");
  LoseOnFirstLoss(m);

  m.Player(1, 6, {F::InitOnBase});
  m.Side(1);
  m.Units("Carrier", 1, 1, 5, {A::freeze});
  m.Side(2);
  // For balance: old hulls with half a transport's strength, so that two
  // dive-bombing hits sink each and one load of six bombs can do the lesson;
  // at full strength a ship took four hits and the trainee had to go back
  // for more bombs even after a perfect sortie.
  m.Units("TroopShip", 1, 3, 4, {A::freeze, A::Noshot}, {F::Target, F::HalfHP});
  m.Units("TroopShip", 1, 3, 10, {A::freeze, A::Noshot}, {F::Target, F::HalfHP});
}

// Breaking away: a flight of P-47s dives on the trainee's Zero; the only
// way out is the right edge, past the watch tower.
void DefineTutorial4(MissionScript& m) {
  m.WriteRecord();
  world::TCamp& own = m.Camp(1);
  own.WinCond = {W::PassDestined};
  // The right edge opens once the tower is passed: the lesson ends by
  // leaving there, as the task says.
  own.Escape = {E::NoL, E::Succeed};
  own.WinComment = N_("追撃を振り切った。そのまま右へ離脱せよ。");
  own.Waves[0].Comment = N_("後方よりP-47！右へ離脱せよ！");
  LoseOnFirstLoss(m);

  // For balance: the trainee starts a block further on, so that flying
  // straight for the tower at full speed outruns the faster P-47s.
  m.Player(3, 1, {F::Nobomb, F::GoDestined});
  m.Side(0);
  m.Units("WatchTower", 1, 8, 10, {}, {F::Destination});
  m.Side(2);
  m.Level(2);
  // For balance: the first pair starts a block behind the trainee's left
  // edge, so a straight run at full speed reaches the right edge just ahead.
  m.Units("P47D", 2, 0, 1, {A::EID}, {F::Nobomb});
  m.Wave(2);
  m.Units("P47D", 2, 0, 6, {A::EID}, {F::Nobomb});
  m.Waves(2, {{0, ""}, {20, N_("敵増援、接近中！")}});
  m.RandomTrees();
}

// One fighter against one fighter.
void DefineTutorial5(MissionScript& m) {
  m.WriteRecord();
  world::TCamp& own = m.Camp(1);
  own.WinCond = {W::SplashOne};
  own.WinComment = N_("撃墜確認。戦域から離脱せよ。");
  own.Waves[0].Comment = N_("F6F一機接近。撃墜せよ。");
  LoseOnFirstLoss(m);
  // A Hellcat chased to an edge flew off it and left the trainee, held in
  // the area, with nothing to shoot down and no way to end the lesson.
  m.Camp(2).Escape = {E::NoL, E::NoR};

  m.Player(1, 4, {F::Nobomb});
  // For balance: an airstrip on the island, so that a trainee whose tank
  // runs dry lands and goes up again instead of losing the lesson.
  m.Side(1);
  m.Set("minibase", 2, 6);
  m.Side(2);
  m.Level(2);
  m.Units("F6F3", 1, 5, 4, {A::EID}, {F::Nobomb});
}

// Three bombers heading for the island airfield: shoot them down or drive
// them off, then land once the sky is clear.
void DefineTutorial6(MissionScript& m) {
  m.WriteRecord();
  world::TCamp& own = m.Camp(1);
  // The bombers wait for their wave: until then there are none to beat.
  own.WinCond = {W::NoEnemyBomber, W::NoEnemyUnrelease};
  own.Escape = {E::NoL, E::NoR};
  own.WinComment = N_("敵爆撃機、全機撃退。着陸せよ。");
  own.Waves[0].Comment = N_("敵爆撃機三機、飛行場に接近中！");
  LoseOnFirstLoss(m);

  // For balance: the trainee is already up, ahead of the field, and the
  // bombers of green crews come in from beyond the right edge. They set
  // out 15 s into the lesson: released at once, they bombed the hangar
  // 26 s in, before a trainee who first has to turn round toward them
  // could shoot all three down.
  m.Player(4, 6, {F::Nobomb});
  m.Side(1);
  m.Set("minibase", 3, 4);
  m.Side(2);
  m.Level(1);
  m.Wave(2);
  m.Units("Betty", 3, 6, 3, {A::BombStillEnemy});
  m.Waves(2, {{0, ""}, {15, N_("敵爆撃機、右方より侵入！")}});
}

// Torpedo run: one target ship, then back aboard the carrier.
void DefineTutorial7(MissionScript& m) {
  m.WriteRecord();
  world::TCamp& own = m.Camp(1);
  own.WinCond = {W::SplashAllTarget};
  own.Escape = {E::NoL, E::NoR};
  own.WinComment = N_("標的艦撃沈。空母に着艦せよ。");
  own.Waves[0].Comment = N_("低空で接近し、魚雷を投下せよ。");
  LoseOnFirstLoss(m);

  m.Player(1, 6, {F::InitOnBase});
  m.Side(1);
  m.Units("Carrier", 1, 1, 5, {A::freeze});
  // The Tenzan carries two torpedoes. A torpedo does at most twice its
  // damage less the armour, and less the further from the middle it
  // strikes: an old transport hulk goes down under two fair hits, where a
  // cruiser (700 hit points against 216 a hit) would outlast both even
  // when each struck dead centre.
  m.Side(2);
  m.Units("TroopShip", 1, 3, 8, {A::freeze, A::Noshot}, {F::Target});
}

// Ground attack: the B-25G's cannon clears the garrison around the
// enemy airfield so that the paratroops dropping at 40 s can take it.
void DefineTutorial8(MissionScript& m) {
  m.WriteRecord();
  world::TCamp& own = m.Camp(1);
  own.WinCond = {W::NoEnemyTank, W::NoEnemyHead};
  own.WinComment = N_("飛行場占領に成功。訓練終了。");
  m.Waves(1, {{0, N_("守備隊を攻撃せよ。")}, {40, N_("空挺部隊、降下開始！")}});
  // The paratroops may fall; only the loss of the trainee ends the lesson.

  m.Player(1, 2, {});
  // For balance: a carrier off the harbour where the B-25 lands to rearm;
  // the garrison outlasts one load of bombs and shells.
  m.Side(1);
  m.Units("Carrier", 1, 1, 4, {A::freeze});
  m.Side(2);
  m.Level(1);
  m.Set("modbase", 3, 6);
  m.Units("JPinf", 6, 3, 3, {A::ActiveDefense}, {F::StandInLine});
  m.Units("HA", 2, 3, 9, {A::ActiveDefense});
  m.Units("Trench", 1, 3, 2);
  m.Side(1);
  m.Wave(2);
  m.DropAt(3, 6);
  m.Units("C47", 2, 0, 6);
  m.Airborne("USinf", 4, {A::Occupy, A::ActiveDefense});
  m.RandomTrees(10);
}

// Team dogfight over the sea: a section of three against four Wildcats,
// then two Hellcats.
void DefineTutorial9(MissionScript& m) {
  m.WriteRecord();
  world::TCamp& own = m.Camp(1);
  own.WinCond = {W::NoEnemyFighter, W::NoEnemyUnrelease};
  own.WinComment = N_("敵機全機撃墜。離脱せよ。");
  m.Waves(1, {{0, N_("僚機と連携して敵機を撃墜せよ。")}});
  m.Waves(2, {{0, ""}, {45, N_("敵増援、右方より接近！")}});

  m.Player(1, 4, {F::Nobomb});
  m.Side(1);
  m.Level(3);
  // For balance: a carrier to land on and refuel between the two fights.
  m.Units("Carrier", 1, 1, 6, {A::freeze});
  m.Units("ZERO21", 2, 1, 3, {A::EID}, {F::Nobomb});
  m.Side(2);
  m.Level(2);
  m.Units("F4F4", 4, 5, 6, {A::EID}, {F::Nobomb});
  m.Wave(2);
  m.Units("F6F3", 2, 6, 1, {A::EID}, {F::Nobomb});
}

}  // namespace avn::missions::builtin
