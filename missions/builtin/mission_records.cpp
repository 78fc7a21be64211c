// The records of the built-in missions: what the menus, the briefing and
// the mission database show before a battle is set up.
#include <algorithm>
#include <iterator>

#include "missions/builtin/mission_script.h"

namespace avn::missions::builtin {

using common::N_;

namespace {

constexpr world::MissionFlag kPlane = world::MissionFlag::PlaneSelectable;
constexpr world::MissionFlag kSub = world::MissionFlag::SubSelectable;
constexpr world::MissionFlag kTutorial = world::MissionFlag::Tutorial;

// clang-format off
constexpr MissionRecordRow kRows[] = {
  // no. key title map plane | sub rank reward type sky | flags | atlas | win text, lose text
  {1, "TUTO1", N_("基本操縦･着陸訓練"), "陸市陸", "Type97", 0, 9, 100, 0, 0, {kPlane, kTutorial}, 0, 0, 0,  // map letters not shown
   N_("レーダー右端の監視塔上空を通過したのち、帰還して飛行場に着陸する"), ""},
  {2, "TUTO2", N_("模擬空戦"), "陸陸陸陸陸陸", "P51C", 0, 9, 150, 0, 0, {kTutorial}, 0, 0, 0,  // map letters not shown
   N_("味方機と協力して、赤いマークで示された標的機を全て撃墜し、飛行場に着陸する"), ""},
  {3, "TUTO3", N_("爆撃訓練"), "海海海海", "SuiSei", 30, 9, 150, 0, 0, {kTutorial}, 0, 0, 0,  // map letters not shown
   N_("標的艦二隻を爆撃によって撃沈したのち、空母に着艦する"), ""},
  {4, "TUTO4", N_("離脱実戦"), "陸陸陸陸陸陸陸陸", "Zero21", 0, 9, 300, 0, 1, {kTutorial}, 0, 0, 0,  // map letters not shown
   N_("P-47の追撃をかわして、レーダー画面右端から離脱する"), ""},
  {5, "TUTO5", N_("対戦闘機空戦I"), "海陸海陸海", "Hayate", 0, 9, 400, 0, 0, {kTutorial}, 0, 0, 0,  // map letters not shown
   N_("F6F3一機を撃墜し、離脱する"), ""},
  {6, "TUTO6", N_("対爆撃機空戦"), "海海陸海海", "F4F3", 0, 9, 300, 0, 0, {kTutorial}, 0, 0, 0,  // map letters not shown
   N_("敵爆撃機３機を全て撃墜または撃退し、敵機がレーダーから消えた後着陸する"), ""},
  {7, "TUTO7", N_("雷撃訓練"), "海海海海", "Tenzan", 32, 9, 200, 0, 0, {kTutorial}, 0, 0, 0,  // map letters not shown
   N_("標的艦を雷撃によって撃沈したのち、空母に着艦する"), ""},
  {8, "TUTO8", N_("地上攻撃実戦"), "海港陸", "B25G", 30, 9, 400, 0, 3, {kTutorial}, 0, 0, 0,  // map letters not shown
   N_("敵の守備隊を殲滅し、友軍空挺部隊による飛行場占領を成功させる"), ""},
  {9, "TUTO9", N_("対戦闘機空戦II"), "海海海海海", "Zero21", 0, 9, 500, 0, 0, {kPlane, kTutorial}, 0, 0, 0,  // map letters not shown
   N_("味方機と協力して敵機をすべて撃墜し、離脱する"), ""},
  {900, "SGM_PearlHarbor", N_("真珠湾奇襲作戦"), "海海港陸陸海", "Zero21", 30, 2, 1000, 1, 0, {kPlane, kSub}, 1, 140, 87,  // map letters not shown
   N_("敵停泊艦船･地上施設･航空機の8割以上を壊滅させること"), ""},
  {901, "SGM_Guadalcanal", N_("ガダルカナル上陸作戦"), "海海陸陸海", "Zero21", 30, 3, 1200, 0, 2, {kPlane, kSub}, 1, 67, 136,  // map letters not shown
   N_("敵陸上部隊の全滅、および敵司令部の破壊または占領"), N_("友軍輸送船団の全滅。部隊上陸後は友軍陸上部隊の全滅")},
  {902, "SGM_NSPW", N_("南太平洋海戦"), "海海海海海海", "Zero21", 40, 3, 1500, 0, 0, {kPlane, kSub, world::MissionFlag::LoseAtLimit}, 1, 70, 130,  // map letters not shown
   N_("敵軍空母の全滅"), N_("自軍空母の全滅")},
  {903, "SGM_Track", N_("トラック島防空戦"), "海海陸陸海海", "Raiden", 40, 5, 2000, 2, 0, {kPlane, kSub}, 2, 196, 117,  // map letters not shown
   N_("空襲終了時点で自軍停泊艦船または司令部が一つでも残存していること"), ""},
  {904, "SGM_Zuikaku", N_("空母「瑞鶴」なおも交戦中"), "海海海海海海海海", "zero52", 40, 3, 2500, 2, 0, {kPlane, kSub}, 2, 141, 98,  // map letters not shown
   N_("一隻以上の空母を、敵の第三次攻撃終了まで生存させること"), ""},
  {905, "SGM_VsB29", N_("本土防空作戦"), "陸市市陸港海海", "HIEN", 40, 4, 2000, 2, 3, {kPlane, kSub}, 2, 168, 52,  // map letters not shown
   "", N_("市街地ユニットの8割壊滅")},
  {906, "SGM_Dunkirk", N_("ダンケルク撤退作戦"), "陸市陸港海", "Spit1", 40, 2, 1000, 0, 0, {kPlane, world::MissionFlag::HasEvents, kSub}, 3, 52, 81,  // map letters not shown
   "", N_("撤退中の仏軍部隊および輸送船団の五割以上損失")},
  {907, "SGM_BoB", N_("バトル･オブ･ブリテン"), "海海陸陸市陸", "Spit1", 40, 2, 1600, 2, 0, {kPlane, kSub}, 3, 50, 72,  // map letters not shown
   N_("敵戦闘機及び爆撃機の全機撃退"), N_("司令部及び沿岸部レーダー施設の全滅")},
  {908, "SGM_Midway", N_("ミッドウェイ海戦"), "海海海海陸岸", "P40", 40, 3, 1500, 0, 0, {kPlane, kSub}, 1, 99, 71,  // map letters not shown
   N_("敵軍空母の全滅、および敵機の全機撃退"), N_("ミッドウェイ島基地司令部の全滅")},
  {909, "SGM_Kure", N_("呉軍港強襲作戦"), "海海港市市陸", "P51D", 40, 7, 2500, 1, 0, {kPlane, kSub}, 2, 153, 55,  // map letters not shown
   N_("敵ユニットの8割以上を壊滅させ、なおかつ迎撃機を全て撃退すること"), N_("自軍の未帰還機が5割を超えること")},
  {910, "SGM_ELAL", N_("エル･アラメインの戦い"), "砂砂砂砂陸海海", "FW190A", 30, 4, 2500, 0, 0, {kPlane, kSub}, 3, 115, 128,  // map letters not shown
   N_("敵機甲部隊及び司令部の全滅"), N_("ロンメル機甲部隊の全滅")},
  {911, "SGM_LUFTWAFFE", N_("最後のルフトバッフェ"), "陸陸市市市陸陸", "Me262A", 37, 8, 2500, 0, 1, {kPlane, kSub}, 3, 85, 69,  // map letters not shown
   N_("敵爆撃機の離脱を一機たりとも許さず、すべて撃墜すること"), ""},
  {912, "SGM_Leyte", N_("全艦、レイテ湾に突入せよ！"), "陸海海海海海", "Hayate", 40, 6, 3000, 0, 0, {kPlane, kSub}, 2, 135, 113,  // map letters not shown
   N_("敵艦船及び司令部及び陸上部隊の全滅"), N_("自軍艦隊の全滅")},
  {913, "SGM_194510", N_("本土防空作戦一九四五一〇"), "陸市市陸港海海", "sinden", 37, 8, 2000, 2, 3, {kPlane, kSub}, 2, 168, 51,  // map letters not shown
   "", N_("市街地ユニットの7割壊滅")},
  {914, "SGM_99RI", N_("九十九里浜の死闘"), "陸市市陸陸海海", "F8F", 37, 8, 3000, 3, 1, {kPlane, kSub}, 2, 171, 51,  // map letters not shown
   N_("敵司令部及び爆撃機及び陸上部隊の全滅"), N_("自軍上陸部隊の全滅")},
  {915, "SGM_MGarden", N_("マーケット・ガーデン作戦"), "陸川川川河陸", "Typhoon", 37, 5, 2500, 0, 0, {kPlane, kSub}, 3, 66, 73,  // map letters not shown
   N_("連合軍機甲部隊のアルンヘム橋（一番左）到達、及び敵陸上部隊の全滅"), ""},
  {916, "SGM_Imphal", N_("インパール防衛作戦"), "砂砂陸陸陸河陸", "Spit9", 0, 6, 2000, 0, 0, {kPlane, kSub}, 2, 60, 78,  // map letters not shown
   N_("日本陸軍第15軍の殲滅"), N_("インパール飛行場および司令部の占領または破壊")},
  {917, "SGM_Sipan", N_("サイパン上陸作戦"), "海海陸陸陸海", "SB2C", 30, 5, 2000, 1, 0, {kPlane, kSub}, 2, 178, 97,  // map letters not shown
   N_("砲台を含む日本軍陸上部隊、および航空機の壊滅"), N_("自軍上陸部隊の壊滅")},
  {918, "SGM_Prokhorovka", N_("プロホロフカの戦い"), "陸陸陸陸", "Ju87D", 30, 4, 2000, 0, 0, {kPlane, kSub}, 3, 133, 78,  // map letters not shown
   N_("敵陸上部隊の壊滅"), N_("SS装甲軍団本隊の壊滅")},
  {919, "SGM_stalingrad", N_("スターリングラード反攻作戦"), "海港雪雪雪", "Yak1", 40, 4, 1500, 0, 4, {kPlane, kSub}, 3, 148, 77,  // map letters not shown
   N_("ドイツ軍第6軍の壊滅、およびスターリングラード市街地の奪回"), N_("督戦隊を除く自軍陸上部隊の全滅")},
  // The two special missions: the MEIRYU sortie, listed only in the mission
  // database, and the dogfight demonstration the set-up page starts.
  {998, "SPM_MEIRYU", N_("冥龍出撃"), "海海海", "Meiryu", 0, 9, 500, 0, 0, {kPlane, kSub, world::MissionFlag::SpecialMission}, 0, 0, 0,  // map letters not shown
   N_("敵輸送船団の全滅"), ""},
  {999, "DEMO_DOGFIGHT", N_("空戦デモンストレーション"), "陸陸陸陸陸", "ZERO21", 0, 9, 0, 0, 0, {world::MissionFlag::DogfightMode, world::MissionFlag::SpecialMission}, 0, 0, 0,  // map letters not shown
   "", ""},
};
// clang-format on

}  // namespace

const MissionRecordRow* FindRecordRow(int number) {
  const auto row = std::find_if(std::begin(kRows), std::end(kRows),
                                [number](const MissionRecordRow& r) { return r.Number == number; });
  return row == std::end(kRows) ? nullptr : &*row;
}

}  // namespace avn::missions::builtin
