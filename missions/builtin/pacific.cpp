// The historical battles of the Pacific war, from Pearl Harbor to the
// landings the war's end forestalled. Positions are block / sector; block 0
// is the margin left of the map, the block after the last the margin on
// the right, where reinforcements come in.
#include "missions/builtin/mission_script.h"

namespace avn::missions::builtin {

using common::N_;

namespace {

using A = world::TAIFactor;
using F = world::TActFactor;
using W = world::TcampFactor;
using E = world::TCampEscFactor;

// The conditions of a side that wins once every enemy aircraft, those of
// later waves included, is shot down or gone.
const world::CampFactorSet kSkyClear{W::NoEnemyFighter, W::NoEnemyBomber, W::NoEnemyUnrelease};

}  // namespace

// 7 December 1941. The first wave from Nagumo's six carriers finds the
// Pacific Fleet moored along Battleship Row and the aircraft of Hickam and
// Wheeler parked wing to wing; a few P-40s get into the air and the
// anti-aircraft guns wake up as the second wave comes in.
void DefinePearlHarbor(MissionScript& m) {
  m.WriteRecord();
  world::TCamp& japan = m.Camp(1);
  japan.WinCond = {W::Splash80Per};
  japan.WinComment = N_("トラトラトラ！我、奇襲ニ成功セリ！");
  m.Waves(1, {{0, N_("全軍突撃せよ！")}, {60, N_("第二次攻撃隊到着！")}});
  m.Waves(2, {{0, ""}, {40, N_("敵戦闘機が離陸を始めた！")}});

  m.Player(1, 3);
  m.Side(1);
  m.Level(4);
  // For balance: Akagi stands in at the left edge, so that a pilot whose
  // short tank runs dry can land, rearm and go in again.
  m.Units("Carrier", 1, 1, 1, {A::freeze});
  // For balance: nine torpedo Kates and eight Vals, and every crew lands on
  // Akagi to rearm and goes in again, so that four fifths of the harbour
  // can be wrecked; five Zeros escort the first wave, since with four the
  // player's was shot down before the harbour was wrecked in most battles.
  m.Units("ZERO21", 5, 1, 2, {A::EID, A::BombAbout, A::TouchDown});
  m.Units("T97TB", 9, 1, 1, {A::BombNavalEnemy, A::TouchDown}, {F::HaveTorpedo});
  m.Wave(2);
  m.Units("T99SB", 8, 0, 6, {A::BombStillEnemy, A::TouchDown});
  m.Units("ZERO21", 3, 0, 6, {A::EID, A::BombAbout, A::TouchDown});

  m.Side(2);
  m.Wave(1);
  m.Level(2);
  // Battleship Row lies beyond the reach of the battleships' guns from
  // Akagi's deck. For balance: caught at anchor on a Sunday morning, hatches
  // open and half the crews ashore, the ships take far less to sink.
  m.Units("BattleShip", 4, 2, 6, {A::freeze}, {F::QuartHP});
  m.Units("Cruiser", 2, 3, 1, {A::freeze}, {F::QuartHP});
  m.Units("Destroyer", 2, 3, 4, {A::freeze}, {F::HalfHP});
  m.Units("OilTanker", 1, 3, 7, {A::freeze});
  // For balance: Wheeler Field's runway with its tower and hangars, not a
  // whole air base of barracks to level.
  m.Set("minibase", 4, 6);
  m.Units("AAC", 2, 4, 2);
  m.Units("GasTank", 2, 5, 4);
  m.Units("Hanger", 2, 5, 5);
  // Wheeler's P-36s and Hickam's Fortresses parked wing to wing against
  // sabotage: the P-40s that get up may well get away, and four fifths of
  // the harbour and airfields can still be wrecked without them.
  m.Units("P36", 3, 4, 9, {A::freeze});
  m.Units("B17D", 2, 5, 2, {A::freeze});
  m.Units("P40", 2, 4, 6, {A::EID, A::TouchDown}, {F::InitOnBase, F::Nobomb});
  // For balance: two more P-40s and one more gun wake up for the second
  // wave, not three and a pair.
  m.Wave(2);
  m.Units("P40", 2, 4, 6, {A::EID, A::TouchDown}, {F::InitOnBase, F::Nobomb});
  m.Units("AAC", 1, 5, 1);
  m.RandomTrees(10);
}

// October 1942. The Seventeenth Army's convoy runs down the Slot to put a
// division ashore and retake Henderson Field; the navy's Zeros cover the
// transports against the Cactus Air Force, and once ashore the troops must
// overrun the Marines' perimeter and its headquarters.
void DefineGuadalcanal(MissionScript& m) {
  m.WriteRecord();
  world::TCamp& japan = m.Camp(1);
  japan.WinCond = {W::NoEnemyTank, W::NoEnemyHead};
  japan.WinComment = N_("ヘンダーソン飛行場を奪回した！");
  m.Waves(1, {{0, N_("輸送船団を護衛せよ！")}});
  world::TCamp& allies = m.Camp(2);
  allies.WinCond = {W::NoEnemyTank, W::NoEnemyEmbark};
  allies.WinComment = N_("上陸部隊は全滅した…作戦失敗だ。");
  m.Waves(2, {{0, ""},
              {45, N_("敵急降下爆撃機、輸送船団に接近！")},
              {100, N_("敵戦闘機隊、新たに接近中！")}});

  m.Player(1, 2);
  m.Side(1);
  m.Level(3);
  // For balance: Junyo covers the convoy from the left edge, where the
  // Zeros land to refuel; the fight ashore outlasts one tank.
  m.Units("Carrier", 1, 1, 5, {A::freeze});
  m.Units("TroopShip", 3, 2, 3, {A::GoRight}, {F::Target});
  m.Embarked("JPinf", 6, {A::Occupy, A::ActiveDefense});
  // For balance: two tanks a ship, so that the fight ashore is decided
  // while the covering Zeros are still up.
  m.Embarked("CHIHA", 2, {A::Occupy});
  m.Units("Destroyer", 2, 1, 9, {A::GoRight});
  // For balance: four Zeros cover the convoy.
  m.Units("ZERO21", 4, 1, 2, {A::EID, A::TouchDown}, {F::Nobomb});

  m.Side(2);
  m.Level(3);
  m.Set("modbase", 4, 3);
  m.Units("Trench", 2, 3, 5, {}, {F::StandInLine});
  m.Units("USinf", 6, 3, 5, {A::ActiveDefense}, {F::InitOnTrench});
  m.Units("M3", 2, 4, 5, {A::ActiveDefense});
  m.Units("USinf", 4, 4, 4, {A::ActiveDefense}, {F::StandInLine});
  m.Units("AAC", 1, 4, 1);
  // For balance: two Wildcats on the field; three shot the covering Zeros
  // down long before the Marines' perimeter fell.
  m.Units("F4F4", 2, 4, 3, {A::EID}, {F::InitOnBase, F::Nobomb});
  m.Wave(2);
  m.Units("SBD", 4, 6, 1, {A::BombNavalEnemy});
  // For balance: the one P-400 the Cactus Air Force still has flying; two
  // left the player's Zero too rarely alive to see the perimeter fall.
  m.Wave(3);
  m.Units("P39", 1, 6, 1, {A::EID, A::BombAbout});
  m.RandomTrees(20);
}

// 26 October 1942, the Santa Cruz Islands. Shokaku and Zuikaku against
// Enterprise and Hornet: strikes cross in mid-air. The enemy carriers must
// go down before the fuel of the strike runs out.
void DefineSantaCruz(MissionScript& m) {
  m.WriteRecord();
  world::TCamp& japan = m.Camp(1);
  japan.WinCond = {W::NoEnemyHead};
  japan.WinComment = N_("敵空母撃沈！全機帰投せよ！");
  m.Waves(1, {{0, N_("攻撃隊発進！目標、敵空母！")}, {60, N_("第二次攻撃隊発進！")}});
  world::TCamp& usn = m.Camp(2);
  usn.WinCond = {W::NoEnemyHead};
  usn.WinComment = N_("我が空母は全滅した…");
  m.Waves(2, {{0, ""}, {30, N_("敵攻撃隊、艦隊上空に接近！")}});

  m.Player(1, 6, {F::InitOnBase});
  m.Side(1);
  m.Level(4);
  m.Units("Carrier", 2, 1, 3, {A::freeze});
  m.Units("Destroyer", 2, 1, 10, {A::freeze});
  m.Units("T99SB", 6, 1, 1, {A::BombNavalEnemy});
  // For balance: six torpedo bombers, so that two carriers can go down
  // inside the time the strike's fuel allows.
  m.Units("T97TB", 6, 1, 1, {A::BombNavalEnemy}, {F::HaveTorpedo});
  m.Units("ZERO21", 3, 1, 1, {A::EID}, {F::Nobomb});
  m.Wave(2);
  m.Units("T99SB", 4, 0, 6, {A::BombNavalEnemy});
  m.Units("ZERO21", 2, 0, 6, {A::EID}, {F::Nobomb});

  m.Side(2);
  m.Wave(1);
  m.Level(3);
  m.Units("Carrier", 1, 5, 6, {A::freeze});
  m.Units("Carrier", 1, 6, 6, {A::freeze});
  m.Units("AACruiser", 1, 5, 11, {A::freeze});
  m.Units("Destroyer", 3, 5, 2, {A::freeze});
  m.Units("F4F4", 4, 5, 6, {A::EID}, {F::InitOnBase, F::Nobomb});
  m.Wave(2);
  m.Units("SBD", 4, 7, 1, {A::BombNavalEnemy});
  m.Units("TBF", 3, 7, 1, {A::BombNavalEnemy}, {F::HaveTorpedo});
}

// 17 February 1944, Operation Hailstone. Task Force 58 strikes the
// anchorage of Truk; the Combined Fleet has gone, but the transports and
// tankers are still moored and the island's few Raiden are all that stand
// between them and three waves of carrier aircraft.
void DefineTruk(MissionScript& m) {
  m.WriteRecord();
  world::TCamp& japan = m.Camp(1);
  japan.WinCond = kSkyClear;
  japan.WinComment = N_("空襲は終わった。基地は持ちこたえたぞ！");
  m.Waves(1, {{0, N_("空襲警報！迎撃せよ！")}});
  world::TCamp& usn = m.Camp(2);
  usn.WinCond = {W::NoEnemyFleet, W::NoEnemyHead};
  usn.WinComment = N_("停泊艦船、司令部ともに全滅…");
  m.Waves(2,
          {{0, ""}, {50, N_("第二波、雷撃機隊接近！")}, {110, N_("第三波、急降下爆撃機隊接近！")}});

  // The player is already up on patrol when the sweep comes: a Raiden
  // caught at take-off by the Hellcats was shot down within a minute.
  m.Player(3, 6);
  m.Side(1);
  m.Level(3);
  m.Set("modbase", 3, 6);
  m.Units("TroopShip", 2, 1, 4, {A::freeze});
  m.Units("OilTanker", 2, 2, 3, {A::freeze});
  m.Units("Cruiser", 1, 2, 9, {A::freeze});
  m.Units("TroopShip", 2, 5, 6, {A::freeze});
  m.Units("AAC", 2, 4, 4);
  // For balance: six Zeros scrambled with the Raiden; with five it was
  // shot down before the raid was over in most battles.
  m.Units("ZERO52", 6, 3, 6, {A::EID, A::TouchDown}, {F::InitOnBase, F::Nobomb});

  m.Side(2);
  m.Level(3);
  // For balance: a sweep of three Hellcats; four shot the Raiden down in
  // two battles of three before the last wave had come.
  m.Units("F6F5", 3, 7, 1, {A::EID, A::BombAbout});
  // For balance: one Hellcat escorts each of the later waves.
  m.Wave(2);
  m.Units("TBF", 6, 7, 1, {A::BombNavalEnemy});
  m.Units("F6F5", 1, 7, 1, {A::EID}, {F::Nobomb});
  m.Wave(3);
  m.Units("SB2C", 6, 7, 1, {A::BombStillEnemy});
  m.Units("F6F5", 1, 7, 1, {A::EID}, {F::Nobomb});
}

// 25 October 1944, off Cape Engano. Ozawa's carriers, almost empty of
// aircraft, lure Halsey north so that Kurita can reach Leyte Gulf. Zuikaku,
// the last carrier of the Pearl Harbor strike, must stay afloat through
// three American strikes.
void DefineCapeEngano(MissionScript& m) {
  m.WriteRecord();
  world::TCamp& japan = m.Camp(1);
  japan.WinCond = kSkyClear;
  japan.WinComment = N_("敵第三次攻撃隊撃退。我、囮ノ任務ヲ完遂セリ。");
  m.Waves(1, {{0, N_("敵艦上機、大編隊で接近中！")}, {75, N_("瑞鳳より直掩機、発艦！")}});
  // The carriers are the decoy: with all four sunk the battle is lost,
  // whatever else still floats (Ise and Hyuga count among the command
  // ships, so no lack of command ships could tell it).
  world::TCamp& usn = m.Camp(2);
  usn.WinCond = {W::SplashAllTarget};
  usn.WinComment = N_("空母全滅…小沢艦隊は壊滅した。");
  m.Waves(2, {{0, ""}, {80, N_("敵第二次攻撃隊接近！")}, {160, N_("敵第三次攻撃隊接近！")}});

  m.Player(4, 6, {F::InitOnBase});
  m.Side(1);
  m.Level(3);
  m.Units("Carrier", 1, 4, 6, {A::freeze}, {F::Target});
  m.Units("LCarrier", 1, 3, 4, {A::freeze}, {F::Target});
  m.Units("LCarrier", 1, 5, 4, {A::freeze}, {F::Target});
  m.Units("LCarrier", 1, 6, 2, {A::freeze}, {F::Target});
  m.Units("AACruiser", 1, 4, 11, {A::freeze});
  // Ise and Hyuga, their after turrets given over to anti-aircraft guns.
  m.Units("BattleShip", 1, 5, 9, {A::freeze});
  m.Units("BattleShip", 1, 3, 8, {A::freeze});
  m.Units("Destroyer", 2, 3, 10, {A::freeze});
  // For balance: the combat air patrol of the four carriers, five Zeros
  // with the player, against two Hellcats with each strike; three in the
  // first shot the player down before the third strike in most battles.
  m.Units("ZERO52", 5, 4, 6, {A::EID, A::TouchDown}, {F::InitOnBase, F::Nobomb});
  // The last fighters held back on Zuiho's deck go up against the second
  // strike.
  m.Wave(2);
  m.Units("ZERO52", 3, 3, 4, {A::EID, A::TouchDown}, {F::InitOnBase, F::Nobomb});

  m.Side(2);
  m.Wave(1);
  m.Level(3);
  m.Units("F6F5", 2, 9, 1, {A::EID, A::BombAbout});
  m.Units("SB2C", 4, 9, 1, {A::BombNavalEnemy});
  m.Wave(2);
  m.Units("TBF", 4, 9, 1, {A::BombNavalEnemy}, {F::HaveTorpedo});
  m.Units("F6F5", 2, 9, 1, {A::EID}, {F::Nobomb});
  m.Wave(3);
  m.Units("SB2C", 4, 0, 6, {A::BombNavalEnemy});
  m.Units("TBF", 3, 0, 6, {A::BombNavalEnemy}, {F::HaveTorpedo});
  m.Units("F6F5", 2, 0, 6, {A::EID}, {F::Nobomb});
}

// Places the homeland city of a B-29 raid: the houses and factories the
// enemy counts, the army airfield and the guns on the port.
void PlaceHomelandCity(MissionScript& m) {
  m.Side(1);
  m.Set("modbase", 1, 6);
  m.Set("jhouse", 2, 2, 8, {}, {F::Target});
  m.Set("factory", 2, 10, 4, {}, {F::Target});
  m.Set("jhouse", 3, 3, 10, {}, {F::Target});
  m.Units("AAC", 2, 3, 1);
  m.Units("AAC", 1, 4, 6);
}

// 1944-45. The B-29s of XXI Bomber Command come over the coast to bomb the
// cities; the army's Hien interceptors rise from the airfield inland.
// Holding the city until the raid is over is the task.
void DefineHomelandDefense(MissionScript& m) {
  m.WriteRecord();
  world::TCamp& japan = m.Camp(1);
  japan.WinCond = {W::NoEnemyBomber, W::NoEnemyUnrelease};
  japan.WinComment = N_("B29編隊撃退！本土を守り抜いたぞ！");
  m.Waves(1, {{0, N_("B29編隊、本土上空に侵入！")}});
  world::TCamp& usaaf = m.Camp(2);
  usaaf.SplashTargetPer = 80;
  usaaf.WinComment = N_("市街地は焼け野原になった…");
  m.Waves(2, {{0, ""}, {90, N_("B29第二梯団接近！")}});

  m.Player(1, 6, {F::InitOnBase});
  PlaceHomelandCity(m);
  m.Level(3);
  m.Units("HIEN", 3, 1, 6, {A::EID, A::TouchDown}, {F::InitOnBase, F::Nobomb});
  m.Units("SHOKI", 2, 1, 6, {A::EID, A::TouchDown}, {F::InitOnBase, F::Nobomb});

  m.Side(2);
  m.Level(3);
  // For balance: echelons of four and three, a minute and a half apart, so
  // that the interceptors can land and rearm between them.
  m.Units("B29", 4, 8, 1, {A::BombStillEnemy});
  m.Wave(2);
  m.Units("B29", 3, 8, 1, {A::BombStillEnemy});
  m.RandomTrees(10);
}

// June 1942. The Kido Butai's strike hits Midway's airfield while the
// island's Army P-40s (flown here from Hawaii) and the carrier bombers
// strike back at the four carriers.
void DefineMidway(MissionScript& m) {
  m.WriteRecord();
  world::TCamp& usa = m.Camp(1);
  usa.WinCond = {W::NoEnemyHead, W::NoEnemyFighter, W::NoEnemyBomber, W::NoEnemyUnrelease};
  usa.WinComment = N_("敵空母四隻撃沈！勝利は我らのものだ！");
  // For balance: Enterprise's strike comes at 35 s, so that the carriers
  // can be sunk while the island's fighters still have fuel to fight on.
  m.Waves(1, {{0, N_("敵攻撃隊接近！迎撃せよ！")},
              {35, N_("エンタープライズ爆撃隊到着！敵空母を叩け！")}});
  world::TCamp& japan = m.Camp(2);
  japan.WinCond = {W::NoEnemyHead};
  japan.WinComment = N_("ミッドウェイ基地司令部、壊滅…");
  m.Waves(2, {{0, ""}, {90, N_("敵第二次攻撃隊接近！")}});

  m.Player(6, 2, {F::InitOnBase});
  m.Side(1);
  m.Level(3);
  m.Set("largebase", 6, 2);
  m.Units("AAC", 2, 5, 8);
  m.Units("F2A", 3, 6, 2, {A::EID, A::TouchDown}, {F::InitOnBase, F::Nobomb});
  m.Units("F4F3", 2, 6, 2, {A::EID, A::TouchDown}, {F::InitOnBase, F::Nobomb});
  // For balance: eight Dauntlesses and four Devastators, so that the four
  // carriers go down before the island's fighters are out of fuel.
  m.Wave(2);
  m.Level(4);
  m.Units("SBD", 8, 7, 1, {A::BombNavalEnemy, A::TouchDown});
  m.Units("TBD", 4, 7, 1, {A::BombNavalEnemy, A::TouchDown}, {F::HaveTorpedo});

  m.Side(2);
  m.Wave(1);
  m.Level(3);
  m.Units("Carrier", 2, 1, 4, {A::freeze});
  m.Units("Carrier", 2, 2, 4, {A::freeze});
  m.Units("Cruiser", 1, 2, 10, {A::freeze});
  m.Units("Destroyer", 3, 1, 10, {A::freeze});
  m.Units("T97TB", 6, 2, 1, {A::BombStillEnemy});
  m.Units("T99SB", 4, 2, 1, {A::BombStillEnemy});
  m.Units("ZERO21", 4, 2, 1, {A::EID}, {F::Nobomb});
  m.Wave(2);
  m.Units("ZERO21", 3, 0, 6, {A::EID}, {F::Nobomb});
  m.Units("T99SB", 3, 0, 6, {A::BombNavalEnemy});
}

// July 1945. Task Force 38 and the Mustangs from Iwo Jima go for the last
// ships of the Imperial Navy moored at Kure; the 343rd Air Group's Shiden-
// Kai are waiting for them.
void DefineKure(MissionScript& m) {
  m.WriteRecord();
  world::TCamp& usa = m.Camp(1);
  usa.WinCond = {W::Splash80Per, W::NoEnemyFighter, W::NoEnemyUnrelease};
  usa.WinComment = N_("呉軍港は壊滅した。全機帰投せよ！");
  m.Waves(1, {{0, N_("目標、呉軍港！")},
              {40, N_("艦上機隊、攻撃開始！")},
              {100, N_("アベンジャー隊到着！")}});
  // Lost when more than half of the strike's aircraft have not come back:
  // the American side fields its aircraft and the carrier, which cannot be
  // sunk, so half of the fielded units, rounded up, is always more than
  // half of the aircraft.
  world::TCamp& japan = m.Camp(2);
  japan.WinCond = {W::Splash50Per};
  japan.WinComment = N_("損害甚大…攻撃隊は撤退せよ。");
  m.Waves(2, {{0, ""}, {50, N_("紫電改の迎撃隊だ！気をつけろ！")}});

  m.Player(1, 2);
  m.Side(1);
  m.Level(4);
  // For balance: a carrier of Task Force 38 at the left edge gives the
  // strike, short of fuel, a deck to refuel on. Out at sea beyond the
  // Japanese reach, it never goes down.
  m.Units("Carrier", 1, 1, 1, {A::freeze}, {F::InVulnerable});
  m.Units("P51D", 3, 1, 1, {A::EID, A::BombAbout, A::TouchDown});
  m.Wave(2);
  m.Units("SB2C", 6, 0, 6, {A::BombNavalEnemy, A::TouchDown});
  // For balance: six Hellcats with the second strike, two Shiden-Kai in
  // the second interception, and a third strike of Avengers for what the
  // first two leave afloat.
  m.Units("F6F5", 6, 0, 6, {A::EID, A::BombAbout, A::TouchDown});
  m.Wave(3);
  m.Units("TBF", 6, 0, 6, {A::BombStillEnemy, A::TouchDown});

  m.Side(2);
  m.Wave(1);
  m.Level(4);
  // The fleet lies moored across the bay, out of the battleships' reach
  // of the American carrier.
  m.Units("BattleShip", 1, 2, 5, {A::freeze});
  m.Units("BattleShip", 1, 2, 9, {A::freeze});
  m.Units("Carrier", 1, 3, 2, {A::freeze});
  m.Units("Cruiser", 1, 3, 6, {A::freeze});
  m.Units("Dock", 1, 3, 11);
  // For balance: the arsenal's workshops, not the town behind them, and
  // three batteries, so that four fifths of the port can be wrecked.
  m.Set("factory", 4, 2, 6);
  m.Units("AAC", 2, 4, 1);
  m.Units("AAC", 1, 5, 8);
  m.Set("minibase", 6, 6);
  m.Units("SIDEN21", 3, 6, 6, {A::EID}, {F::InitOnBase, F::Nobomb});
  m.Wave(2);
  m.Level(5);
  m.Units("SIDEN21", 2, 7, 1, {A::EID}, {F::Nobomb});
}

// 24-25 October 1944. Kurita's battleships come through San Bernardino
// Strait for the American landing at Leyte; the army fighters from the
// Philippines cover them against the escort carriers' Hellcats. Every ship
// in the gulf, the beach headquarters and the troops ashore are the goal.
void DefineLeyte(MissionScript& m) {
  m.WriteRecord();
  world::TCamp& japan = m.Camp(1);
  japan.WinCond = {W::NoEnemyFleet, W::NoEnemyHead, W::NoEnemyTank};
  japan.WinComment = N_("レイテ湾の敵上陸部隊を撃滅した！");
  m.Waves(1, {{0, N_("全艦、突撃せよ！")}});
  world::TCamp& usn = m.Camp(2);
  usn.WinCond = {W::NoEnemyFleet};
  usn.WinComment = N_("栗田艦隊は全滅した…");
  m.Waves(2, {{0, ""}, {50, N_("護衛空母の攻撃隊接近！")}, {120, N_("敵雷撃機隊接近！")}});

  m.Player(6, 10);
  m.Side(1);
  m.Level(4);
  m.Units("Dreadnaught", 1, 6, 4, {A::GoLeft});
  m.Units("BattleShip", 1, 5, 9, {A::GoLeft});
  m.Units("Cruiser", 2, 6, 8, {A::GoLeft});
  m.Units("Destroyer", 2, 5, 4, {A::GoLeft});
  // For balance: a light carrier behind the fleet, where the Hayate
  // refuel; no army field lies within reach of the gulf.
  m.Units("LCarrier", 1, 6, 11, {A::freeze});
  m.Units("HAYATE", 2, 6, 10, {A::EID, A::TouchDown}, {F::Nobomb});

  m.Side(2);
  m.Level(3);
  m.Set("armybase", 1, 4);
  m.Units("M4", 3, 1, 2, {A::ActiveDefense});
  m.Units("USinf", 6, 1, 5, {A::ActiveDefense}, {F::StandInLine});
  m.Units("TroopShip", 3, 2, 4, {A::freeze});
  m.Units("LCarrier", 2, 3, 4, {A::freeze});
  m.Units("Destroyer", 3, 3, 10);
  m.Units("F6F5", 4, 3, 4, {A::EID}, {F::InitOnBase, F::Nobomb});
  m.Wave(2);
  m.Units("TBF", 4, 0, 6, {A::BombNavalEnemy}, {F::HaveTorpedo});
  m.Units("F6F5", 2, 0, 6, {A::EID}, {F::Nobomb});
  m.Wave(3);
  m.Units("TBF", 4, 0, 6, {A::BombNavalEnemy}, {F::HaveTorpedo});
}

// October 1945, had the war gone on: the B-29s come by day with Mustang
// escort, and the navy's canard Shinden meets them over the city with the
// rocket Shusui and the last Raiden.
void DefineHomelandDefense1945(MissionScript& m) {
  m.WriteRecord();
  world::TCamp& japan = m.Camp(1);
  japan.WinCond = {W::NoEnemyBomber, W::NoEnemyUnrelease};
  japan.WinComment = N_("敵大編隊撃退！震電の初陣を飾ったぞ！");
  m.Waves(1, {{0, N_("B29大編隊、護衛戦闘機を伴い接近！")}});
  world::TCamp& usaaf = m.Camp(2);
  usaaf.SplashTargetPer = 70;
  usaaf.WinComment = N_("市街地は焼け野原になった…");
  m.Waves(2, {{0, ""}, {50, N_("B29第二梯団接近！")}, {110, N_("B29第三梯団接近！")}});

  m.Player(1, 6, {F::InitOnBase});
  PlaceHomelandCity(m);
  m.Level(4);
  // For balance: three Shinden, and a third echelon of three B-29s.
  m.Units("SINDEN", 3, 1, 6, {A::EID, A::TouchDown}, {F::InitOnBase, F::Nobomb});
  m.Units("RAIDEN", 2, 1, 6, {A::EID, A::TouchDown}, {F::InitOnBase, F::Nobomb});
  m.Wave(2);
  m.Units("SHUSUI", 2, 0, 6, {A::EID, A::ICOnly, A::TouchDown}, {F::Nobomb});

  m.Side(2);
  m.Wave(1);
  m.Level(4);
  m.Units("B29", 4, 8, 1, {A::BombStillEnemy});
  m.Units("P51D", 4, 8, 1, {A::EID}, {F::Nobomb});
  m.Wave(2);
  m.Units("B29", 4, 8, 1, {A::BombStillEnemy});
  m.Units("P51D", 2, 8, 1, {A::EID}, {F::Nobomb});
  m.Wave(3);
  m.Units("B29", 3, 8, 1, {A::BombStillEnemy});
  m.RandomTrees(10);
}

// Spring 1946, Operation Coronet as planned: the landing on the Kujukuri
// beaches east of Tokyo. The Bearcats of the fleet cover the landing
// craft against the army's last tanks, fortress guns and the suicide
// attack of the Ginga bombers.
void DefineKujukuri(MissionScript& m) {
  m.WriteRecord();
  world::TCamp& usa = m.Camp(1);
  usa.WinCond = {W::NoEnemyHead, W::NoEnemyBomber, W::NoEnemyTank, W::NoEnemyUnrelease};
  usa.WinComment = N_("九十九里浜を確保した！東京への道が開けたぞ！");
  m.Waves(1, {{0, N_("上陸部隊を援護せよ！")}});
  world::TCamp& japan = m.Camp(2);
  japan.WinCond = {W::NoEnemyTank, W::NoEnemyEmbark};
  japan.WinComment = N_("上陸部隊は全滅した…");
  m.Waves(2,
          {{0, ""}, {40, N_("特攻機接近！輸送船を守れ！")}, {100, N_("敵戦車隊、反撃に出た！")}});

  m.Player(7, 6, {F::InitOnBase});
  m.Side(1);
  m.Level(4);
  m.Units("Carrier", 1, 7, 6, {A::freeze});
  m.Units("BattleShip", 1, 7, 1, {A::freeze});
  m.Units("TroopShip", 3, 6, 6, {A::GoLeft}, {F::Target});
  m.Embarked("M26", 1, {A::Occupy, A::GoLeft});
  m.Embarked("USinf", 4, {A::Occupy, A::GoLeft});
  m.Units("F8F", 3, 7, 6, {A::EID, A::BombAbout, A::TouchDown}, {F::InitOnBase});

  m.Side(2);
  m.Level(4);
  m.Set("armybase2", 2, 6);
  m.Set("jhouse", 3, 2, 8);
  m.Units("FTC", 2, 5, 8);
  m.Units("Trench", 2, 5, 3, {}, {F::StandInLine});
  m.Units("JPinf", 8, 5, 3, {A::ActiveDefense}, {F::InitOnTrench});
  m.Units("CHINU", 3, 4, 4, {A::ActiveDefense});
  m.Units("TYPE5", 3, 0, 6, {A::EID}, {F::Nobomb});
  m.Wave(2);
  m.Units("GINGA", 4, 0, 6, {A::Kamikaze, A::BombNavalEnemy});
  m.Units("SIDEN21", 2, 0, 6, {A::EID}, {F::Nobomb});
  m.Wave(3);
  m.Units("CHINU", 3, 1, 6, {A::Occupy, A::GoRight});
  m.Units("JPinf", 6, 1, 6, {A::Occupy, A::GoRight});
  m.RandomTrees(15);
}

// 15 June 1944. The Marines go ashore at Saipan under the guns of the
// battleships; the Helldivers silence the coast batteries and the
// airfield, and cover the landing against the garrison's tanks.
void DefineSaipan(MissionScript& m) {
  m.WriteRecord();
  // Every battery must fall with the troops, the tanks and the aircraft:
  // the coast guns count among the vehicles, the anti-aircraft batteries
  // are fixed guns that only their Target factor brings into the count.
  world::TCamp& usa = m.Camp(1);
  usa.WinCond = {W::NoEnemyTank,   W::NoEnemyFighter,  W::NoEnemyBomber,
                 W::SplashAllTarget, W::NoEnemyUnrelease};
  usa.WinComment = N_("サイパン島の日本軍は壊滅した！");
  m.Waves(1, {{0, N_("上陸開始！砲台を叩け！")}});
  world::TCamp& japan = m.Camp(2);
  japan.WinCond = {W::NoEnemyTank, W::NoEnemyEmbark};
  japan.WinComment = N_("上陸部隊は壊滅した…");
  m.Waves(2, {{0, ""}, {70, N_("日本軍戦車隊、夜襲に出た！")}});

  m.Player(1, 2);
  m.Side(1);
  m.Level(4);
  m.Units("BattleShip", 1, 1, 4, {A::freeze});
  // For balance: a carrier of Task Force 58, where the Helldivers rearm
  // for the next run on the beach.
  m.Units("Carrier", 1, 1, 8, {A::freeze});
  m.Units("Destroyer", 2, 2, 8);
  m.Units("TroopShip", 3, 2, 2, {A::GoRight}, {F::Target});
  m.Embarked("M4", 1, {A::Occupy, A::GoRight});
  m.Embarked("USinf", 4, {A::Occupy, A::GoRight});
  m.Units("SB2C", 3, 1, 1, {A::BombStillEnemy, A::TouchDown});
  m.Units("F6F5", 3, 1, 1, {A::EID, A::BombAbout, A::TouchDown});

  m.Side(2);
  m.Level(3);
  m.Units("FTC", 2, 3, 6);
  m.Units("Trench", 2, 3, 8, {}, {F::StandInLine});
  m.Units("JPinf", 10, 3, 8, {A::ActiveDefense}, {F::InitOnTrench});
  m.Set("armybase", 4, 6);
  m.Set("minibase2", 5, 5);
  m.Units("ZERO52", 3, 5, 5, {A::EID}, {F::InitOnBase, F::Nobomb});
  m.Units("AAC", 2, 4, 2, {}, {F::Target});
  // For balance: ten squads in the beach trenches and a night attack of
  // six tanks and eight squads; with eight, four and six the landing was
  // never in danger.
  m.Wave(2);
  m.Units("CHIHA", 6, 5, 6, {A::Occupy, A::GoLeft});
  m.Units("JPinf", 8, 5, 6, {A::Occupy, A::GoLeft});
  m.RandomTrees(10);
}

}  // namespace avn::missions::builtin
