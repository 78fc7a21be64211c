// The historical battles of Europe, Africa and Burma. Positions are
// block / sector; block 0 is the margin left of the map, the block after
// the last the margin on the right, where reinforcements come in.
#include "missions/builtin/mission_script.h"
#include "terrain/map_terrain.h"

namespace avn::missions::builtin {

using common::N_;

namespace {

using A = world::TAIFactor;
using F = world::TActFactor;
using W = world::TcampFactor;
using E = world::TCampEscFactor;

}  // namespace

// May-June 1940, Operation Dynamo. The French rear guard holds the
// perimeter and then falls back through the town to the mole, where the
// last convoy waits; Fighter Command's Spitfires keep the Stukas and
// Heinkels off the beaches until the ships are away.
void DefineDunkirk(MissionScript& m) {
  m.WriteRecord();
  world::TCamp& allies = m.Camp(1);
  allies.WinCond = {W::NoEnemyBomber, W::NoEnemyUnrelease};
  allies.WinComment = N_("撤退完了まで持ちこたえた！全機帰投せよ！");
  m.Waves(1, {{0, N_("撤退部隊を敵機から守れ！")},
              {90, N_("ホーンチャーチのスピットファイア隊、到着！")}});
  world::TCamp& germany = m.Camp(2);
  germany.SplashTargetPer = 50;
  germany.WinComment = N_("撤退部隊は壊滅した…");
  m.Waves(2, {{0, ""},
              {40, N_("スツーカ編隊、海岸に接近！")},
              {100, N_("敵爆撃機隊、輸送船団を狙っている！")}});

  m.Player(1, 2);
  m.Side(1);
  m.Level(4);
  m.Units("SPIT1", 2, 1, 1, {A::EID, A::TouchDown}, {F::Nobomb});
  m.Units("Hurric1", 2, 1, 1, {A::EID, A::TouchDown}, {F::Nobomb});
  m.Units("Track", 8, 2, 11, {A::Escaper, A::GoRight}, {F::Target, F::UnDoneUE});
  m.Units("S35", 3, 2, 10, {A::Escaper, A::GoRight}, {F::Target, F::UnDoneUE});
  m.Units("H35", 2, 2, 6, {A::ActiveDefense});
  // For balance: a strip behind the perimeter where the Spitfires refuel;
  // the evacuation lasts longer than their tanks.
  m.Set("minibase", 3, 6);
  m.Units("TroopShip", 3, 5, 4, {A::freeze}, {F::Target});
  m.Units("Destroyer", 2, 5, 10, {A::freeze});
  // For balance: a fresh squadron relieves the first patrol before the
  // Heinkels come.
  m.Wave(2);
  m.Units("SPIT1", 3, 0, 6, {A::EID, A::TouchDown}, {F::Nobomb});

  m.Side(2);
  m.Wave(1);
  m.Level(3);
  m.Units("Panzer3", 3, 1, 2, {A::Occupy, A::GoRight});
  m.Units("GMinf", 6, 1, 1, {A::Occupy, A::GoRight});
  // For balance: two Messerschmitts open the fight; with three the first
  // Spitfires rarely lived to see the Heinkels.
  m.Units("Bf109e", 2, 0, 6, {A::EID}, {F::Nobomb});
  m.Wave(2);
  m.Units("Ju87D", 6, 0, 6, {A::BombStillEnemy});
  m.Units("Bf109e", 2, 0, 6, {A::EID}, {F::Nobomb});
  m.Wave(3);
  m.Units("He111H", 5, 0, 6, {A::BombNavalEnemy});
  m.Units("Bf110E", 2, 0, 6, {A::EID}, {F::Nobomb});
  m.Set("ehouse", 2, 2, 6);
  m.RandomTrees(10);
}

// 15 August 1940, the height of the Battle of Britain. Luftflotte 2 comes
// over the Channel for the radar stations on the coast and the sector
// station inland; Spitfires and Hurricanes scramble to meet each raid.
void DefineBattleOfBritain(MissionScript& m) {
  m.WriteRecord();
  world::TCamp& raf = m.Camp(1);
  raf.WinCond = {W::NoEnemyFighter, W::NoEnemyBomber, W::NoEnemyUnrelease};
  raf.WinComment = N_("敵編隊全機撃退！英国の空は守られた！");
  m.Waves(1, {{0, N_("スクランブル！敵編隊、海峡を越えて接近中！")}});
  world::TCamp& luftwaffe = m.Camp(2);
  luftwaffe.WinCond = {W::SplashAllTarget};
  luftwaffe.WinComment = N_("司令部とレーダー網は壊滅した…");
  m.Waves(2, {{0, ""},
              {60, N_("第二波、Ju88編隊接近！")},
              {130, N_("第三波、スツーカがレーダー施設を狙っている！")}});

  m.Player(4, 6, {F::InitOnBase});
  m.Side(1);
  m.Level(3);
  m.Set("minibase", 4, 6);
  // The Chain Home masts along the coast: a raid must flatten every one to
  // blind the sector.
  m.Units("WatchTower2", 1, 3, 8, {}, {F::Target});
  m.Units("WatchTower2", 1, 3, 6, {}, {F::Target});
  m.Units("WatchTower2", 1, 3, 11, {}, {F::Target});
  m.Units("WatchTower2", 1, 4, 2, {}, {F::Target});
  m.Units("HQ2", 1, 6, 4, {}, {F::Target});
  m.Units("AAC", 2, 3, 8);
  // For balance: 11 Group puts up three Spitfires and four Hurricanes, and
  // the first raid is of four Heinkels.
  m.Units("SPIT1", 3, 4, 6, {A::EID, A::TouchDown}, {F::InitOnBase, F::Nobomb});
  m.Units("Hurric1", 4, 4, 6, {A::EID, A::TouchDown}, {F::InitOnBase, F::Nobomb});
  m.Set("ehouse", 5, 2, 10);

  m.Side(2);
  m.Level(3);
  m.Units("He111H", 4, 0, 6, {A::BombStillEnemy, A::BombTargetenemy});
  m.Units("Bf109e", 4, 0, 6, {A::EID}, {F::Nobomb});
  m.Wave(2);
  m.Units("Ju88A", 4, 0, 6, {A::BombStillEnemy, A::BombTargetenemy});
  m.Units("Bf110E", 3, 0, 6, {A::EID}, {F::Nobomb});
  m.Wave(3);
  m.Units("Ju87D", 5, 0, 6, {A::BombTargetenemy});
  m.Units("Bf109e", 3, 0, 6, {A::EID}, {F::Nobomb});
  m.RandomTrees(15);
}

// October-November 1942, the second battle of El Alamein, seen from the
// Axis side: the Afrika Korps and the Italian armour hold the line while
// the Focke-Wulf fighter-bombers go for the Eighth Army's Shermans, Grants
// and its headquarters by the coast road.
void DefineElAlamein(MissionScript& m) {
  m.WriteRecord();
  world::TCamp& axis = m.Camp(1);
  axis.WinCond = {W::NoEnemyTank, W::NoEnemyHead};
  axis.WinComment = N_("英第八軍を撃破した！アレキサンドリアへ進撃せよ！");
  m.Waves(1, {{0, N_("敵機甲部隊の攻勢を阻止せよ！")}, {60, N_("スツーカ隊到着！")}});
  world::TCamp& british = m.Camp(2);
  british.WinCond = {W::NoEnemyTank};
  british.WinComment = N_("ロンメル機甲部隊は壊滅した…");
  m.Waves(2, {{0, ""}, {40, N_("英空軍爆撃機隊接近！")}, {90, N_("敵戦車第二梯団、前進開始！")}});

  m.Player(1, 3, {F::InitOnBase});
  m.Side(1);
  m.Level(3);
  m.Set("minibase", 1, 3);
  m.Units("Panzer3", 4, 2, 4, {A::ActiveDefense, A::GoRight});
  m.Units("Panzer4", 2, 2, 7, {A::ActiveDefense, A::GoRight});
  // For balance: the Ariete's M13/40s in full, so that the line can hold
  // long enough for the fighter-bombers to tell.
  m.Units("M1340", 5, 2, 2, {A::ActiveDefense, A::GoRight});
  m.Units("Trench", 2, 3, 1, {}, {F::StandInLine});
  m.Units("GMinf", 6, 3, 1, {A::ActiveDefense}, {F::InitOnTrench});
  m.Units("AAC", 2, 2, 10);
  // For balance: three Messerschmitts cover the Focke-Wulfs against the
  // Spitfire and the Hurricanes.
  m.Units("Bf109f", 3, 1, 3, {A::EID, A::TouchDown}, {F::InitOnBase, F::Nobomb});
  // For balance: six Stukas for the armour and three Ju 88s for the
  // headquarters and the guns behind the line, which the tanks holding
  // theirs never reach: with four Stukas alone most battles ran out
  // undecided.
  m.Wave(2);
  m.Units("Ju87D", 6, 0, 6, {A::BombMobileEnemy, A::TouchDown});
  m.Units("Ju88A", 3, 0, 6, {A::BombStillEnemy, A::TouchDown});

  m.Side(2);
  m.Wave(1);
  m.Level(3);
  m.Set("armybase2", 5, 6);
  // For balance: three Crusaders and two Grants lead the attack into the
  // minefields; one Spitfire and one Hurricane come with the bombers,
  // since with a pair of each the player's Focke-Wulf was shot down in
  // most battles.
  m.Units("Crusader", 3, 4, 4, {A::Occupy, A::GoLeft});
  m.Units("M3Lee", 2, 4, 8, {A::Occupy, A::GoLeft});
  m.Units("UKinf", 6, 4, 10, {A::Occupy, A::GoLeft});
  m.Units("LRC", 2, 5, 2, {A::ActiveDefense, A::NoTargNoMove});
  m.Wave(2);
  m.Units("SPIT5", 1, 8, 1, {A::EID}, {F::Nobomb});
  m.Units("Wellington", 4, 8, 1, {A::BombLandEnemy});
  m.Units("Hurric2", 1, 8, 1, {A::EID, A::BombMobileEnemy});
  m.Wave(3);
  // For balance: two Shermans in the second echelon.
  m.Units("M4", 2, 5, 3, {A::Occupy, A::GoLeft});
  m.Units("Crusader", 2, 5, 3, {A::Occupy, A::GoLeft});
}

// Spring 1945. The Eighth Air Force's Flying Fortresses come over the
// Ruhr with Mustang escort; the jets of JV 44 and the last Focke-Wulfs
// rise from their airfield by the city. Not one bomber may get home.
void DefineLastLuftwaffe(MissionScript& m) {
  m.WriteRecord();
  world::TCamp& germany = m.Camp(1);
  germany.WinCond = {W::NoEnemyBomber, W::NoEnemyUnrelease};
  germany.WinComment = N_("爆撃機編隊を全機撃墜した！");
  m.Waves(1, {{0, N_("敵重爆撃機編隊、接近中！一機も逃すな！")}});
  world::TCamp& usaaf = m.Camp(2);
  usaaf.WinCond = {W::TargetEscape};
  usaaf.WinComment = N_("爆撃機の離脱を許してしまった…");
  m.Waves(2, {{0, ""}, {50, N_("B17第二梯団接近！")}, {110, N_("ムスタングの増援だ！")}});

  m.Player(1, 6, {F::InitOnBase});
  m.Side(1);
  m.Level(4);
  m.Set("minibase", 1, 6);
  m.Units("Me262A", 2, 1, 6, {A::EID, A::ICOnly, A::TouchDown}, {F::InitOnBase, F::Nobomb});
  // For balance: five Focke-Wulfs and boxes of three Fortresses, so that
  // every bomber can be caught before it turns for home.
  m.Units("Fw190D", 5, 1, 6, {A::EID, A::TouchDown}, {F::InitOnBase, F::Nobomb});
  m.Units("AAC", 2, 3, 6);
  m.Units("AAC", 2, 5, 2);
  m.Set("city", 3, 2, 20);

  m.Side(2);
  m.Level(4);
  m.Units("B17E", 3, 8, 1, {A::BombStillEnemy}, {F::Target});
  m.Units("P51D", 3, 8, 1, {A::EID}, {F::Nobomb});
  m.Wave(2);
  m.Units("B17E", 3, 8, 1, {A::BombStillEnemy}, {F::Target});
  m.Units("P47D", 2, 8, 1, {A::EID}, {F::Nobomb});
  m.Wave(3);
  m.Units("P51D", 4, 8, 1, {A::EID}, {F::Nobomb});
  m.RandomTrees(20);
}

// March-July 1944, Operation U-Go. Mutaguchi's Fifteenth Army comes over
// the Chindwin and the hills for Imphal; IV Corps holds the plain with its
// Lee tanks and the airfield that supplies it, and the Spitfires of the
// Third Tactical Air Force go for the columns.
void DefineImphal(MissionScript& m) {
  m.WriteRecord();
  world::TCamp& british = m.Camp(1);
  british.WinCond = {W::NoEnemyTank, W::NoEnemyUnrelease};
  british.WinComment = N_("第15軍は壊滅した。インパールは守られた！");
  m.Waves(1, {{0, N_("日本軍がチンドウィン河を越えた！")}});
  // The battle is lost once the airfield and the headquarters are both
  // taken or destroyed: the airfield's runway is the one Target of the
  // British side.
  world::TCamp& japan = m.Camp(2);
  japan.WinCond = {W::NoEnemyHead, W::SplashAllTarget};
  japan.WinComment = N_("インパール司令部が陥落した…");
  m.Waves(2, {{0, ""},
              {50, N_("日本軍第二梯団、前進中！")},
              {110, N_("隼戦闘機隊が飛来！")},
              {285, N_("日本軍第三梯団、前進中！")}});

  m.Player(2, 6, {F::InitOnBase});
  m.Side(1);
  m.Level(3);
  // A "modbase" laid out member by member, so that its runway alone
  // carries the Target factor.
  const int field = terrain::BlockSectorToX(2, 6);
  m.UnitsAtX("AirPort", 1, field, {}, {F::Target});
  m.UnitsAtX("HQ2", 1, field - 150);
  m.UnitsAtX("WatchTower", 1, field - 80);
  m.UnitsAtX("Hanger", 1, field + 250);
  m.UnitsAtX("Barrack2", 1, field + 300);
  m.UnitsAtX("Barrack2", 1, field + 364);
  // For balance: two Hurribombers and two Lees to break the columns
  // before they reach the airfield; with four of each the columns were
  // broken in every battle.
  m.Units("Hurric2", 2, 2, 6, {A::EID, A::BombMobileEnemy, A::TouchDown}, {F::InitOnBase});
  m.Units("M3Lee", 2, 3, 8, {A::ActiveDefense});
  m.Units("Trench", 2, 3, 11, {}, {F::StandInLine});
  m.Units("UKinf", 6, 3, 11, {A::ActiveDefense}, {F::InitOnTrench});
  m.Units("AAC", 2, 2, 1);

  m.Side(2);
  m.Level(3);
  m.Units("JPinf", 8, 5, 6, {A::Occupy, A::GoLeft});
  m.Units("HA", 3, 5, 2, {A::Occupy, A::GoLeft});
  m.Units("LRC", 1, 6, 1, {A::ActiveDefense, A::NoTargNoMove});
  // For balance: the second echelon brings four tanks.
  m.Wave(2);
  m.Units("JPinf", 8, 8, 1, {A::Occupy, A::GoLeft});
  m.Units("CHIHA", 4, 8, 1, {A::Occupy, A::GoLeft});
  m.Wave(3);
  m.Units("TYPE1", 4, 8, 1, {A::EID, A::BombAbout});
  m.Units("T97HB", 3, 8, 1, {A::BombStillEnemy});
  // For balance: a third echelon late in the battle; without it the
  // columns were broken in every battle.
  m.Wave(4);
  m.Units("JPinf", 10, 8, 1, {A::Occupy, A::GoLeft});
  m.Units("CHIHA", 4, 8, 1, {A::Occupy, A::GoLeft});
  m.RandomTrees(25);
}

// 12 July 1943, Kursk. The SS Panzer Corps' Tigers meet Fifth Guards Tank
// Army head on at Prokhorovka; the Stukas of the Luftwaffe are over the
// tank battle against the Shturmoviks and Yaks.
void DefineProkhorovka(MissionScript& m) {
  m.WriteRecord();
  world::TCamp& germany = m.Camp(1);
  germany.WinCond = {W::NoEnemyTank, W::NoEnemyUnrelease};
  germany.WinComment = N_("ソ連戦車軍を撃破した！");
  m.Waves(1, {{0, N_("前方にソ連戦車の大群！急降下爆撃で叩け！")}});
  world::TCamp& soviets = m.Camp(2);
  soviets.WinCond = {W::NoEnemyTank};
  soviets.WinComment = N_("SS装甲軍団は壊滅した…");
  m.Waves(2, {{0, ""}, {45, N_("IL2襲撃機、接近中！")}, {90, N_("第5親衛戦車軍、第二梯団突入！")}});

  m.Player(1, 3);
  m.Side(1);
  m.Level(4);
  // For balance: the Stukas' field behind the German line, to rearm
  // between runs on the tanks.
  m.Set("minibase", 1, 5);
  m.Units("Ju87G", 2, 1, 2, {A::BombMobileEnemy, A::TouchDown});
  m.Units("Bf109g", 3, 1, 2, {A::EID, A::TouchDown}, {F::Nobomb});
  m.Units("Tiger", 3, 2, 2, {A::Occupy, A::GoRight});
  m.Units("Panzer4", 4, 1, 10, {A::Occupy, A::GoRight});
  m.Units("GMinf", 6, 1, 8, {A::Occupy, A::GoRight});

  m.Side(2);
  m.Level(3);
  m.Units("T3476", 8, 4, 4, {A::Occupy, A::GoLeft});
  m.Units("SVinf", 8, 4, 8, {A::Occupy, A::GoLeft});
  m.Units("Yak1", 3, 5, 1, {A::EID}, {F::Nobomb});
  m.Wave(2);
  m.Units("IL2", 4, 5, 1, {A::BombMobileEnemy});
  m.Units("LA5FN", 2, 5, 1, {A::EID}, {F::Nobomb});
  m.Wave(3);
  m.Units("T3476", 6, 5, 1, {A::Occupy, A::GoLeft});
  m.Units("KV1", 2, 5, 1, {A::Occupy, A::GoLeft});
  m.RandomTrees(15);
}

// November 1942 - February 1943, Operation Uranus and after. The Red Army
// crosses the frozen Volga into the ruins to retake the city from Paulus's
// Sixth Army; the NKVD blocking detachment stays behind on the quay.
void DefineStalingrad(MissionScript& m) {
  m.WriteRecord();
  world::TCamp& soviets = m.Camp(1);
  soviets.WinCond = {W::NoEnemyTank, W::NoEnemyHead};
  soviets.WinComment = N_("スターリングラードを奪回した！ウラー！");
  m.Waves(1, {{0, N_("全軍、前進せよ！一歩も退くな！")}, {60, N_("戦車部隊、ヴォルガを渡河！")}});
  world::TCamp& germany = m.Camp(2);
  germany.WinCond = {W::SplashAllTarget};
  germany.WinComment = N_("攻撃部隊は全滅した…");
  m.Waves(2, {{0, ""},
              {50, N_("スツーカ編隊、接近中！")},
              {120, N_("Ju52輸送機隊、補給物資を投下しようとしている！")}});

  m.Player(1, 6);
  m.Side(1);
  m.Level(3);
  // For balance: a forward field behind the start line, where the Yaks
  // refuel; the battle for the city outlasts their tanks.
  m.Set("minibase", 3, 1);
  m.Units("Yak1", 2, 1, 5, {A::EID, A::TouchDown}, {F::Nobomb});
  m.Units("IL2", 3, 1, 5, {A::BombLandEnemy, A::TouchDown});
  m.Units("SVinf", 6, 3, 2, {A::Occupy, A::GoRight}, {F::Target});
  m.Units("T3476", 3, 3, 1, {A::Occupy, A::GoRight}, {F::Target});
  // The blocking detachment: it holds the quay and is no part of the assault.
  m.Units("SVinf", 4, 2, 12, {A::freeze});
  // For balance: two T-34s cross the Volga with the KVs, not four, and six
  // Stukas meet them; with four and four the city was retaken in 19 battles
  // of 20.
  m.Wave(2);
  m.Units("T3476", 2, 3, 1, {A::Occupy, A::GoRight}, {F::Target});
  m.Units("KV1", 2, 3, 1, {A::Occupy, A::GoRight}, {F::Target});

  m.Side(2);
  m.Wave(1);
  m.Level(3);
  m.Set("ehouse", 3, 2, 10);
  m.Set("armybase2", 4, 8);
  m.Units("Trench", 2, 3, 4, {}, {F::StandInLine});
  m.Units("GMinf", 8, 3, 4, {A::ActiveDefense}, {F::InitOnTrench});
  m.Units("Panzer3", 3, 4, 2, {A::ActiveDefense});
  // For balance: four Panzer IVs hold the factory district, so that the
  // city is not retaken without a fight.
  m.Units("Panzer4", 4, 5, 4, {A::ActiveDefense});
  m.Units("Bf109f", 3, 6, 1, {A::EID}, {F::Nobomb});
  // For balance: six Stukas go for the tanks crossing the river.
  m.Wave(2);
  m.Units("Ju87D", 6, 6, 1, {A::BombMobileEnemy});
  m.Wave(3);
  m.Units("Ju52", 3, 6, 1, {});
  m.Units("Bf109g", 2, 6, 1, {A::EID}, {F::Nobomb});
  m.RandomTrees(10);
}

}  // namespace avn::missions::builtin
