// The battle's message list: repeats, scrolling, the centre message and
// the reset at the battle's end.
#include "world/message_list.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/language.h"
#include "world/world.h"

namespace avn::world {
namespace {

TEST(MessageList, ARepeatWithin30FramesIsDropped) {
  struct Case {
    const char* second;
    int frame;
    bool shownTwice;
  };
  const Case cases[] = {
      {"a", 29, false},  // the same text too soon
      {"a", 30, true},   // the same text after 30 frames
      {"b", 1, true},    // another text at once
  };
  for (const Case& c : cases) {
    MessageList list;
    EXPECT_TRUE(list.Post("a", kRed, false, 0));
    EXPECT_EQ(list.Post(c.second, kRed, false, c.frame), c.shownTwice) << c.frame;
    EXPECT_EQ(list.line(2).Text, c.shownTwice ? "a" : "") << c.frame;
    EXPECT_EQ(list.posted(), c.shownTwice ? 2 : 1);
  }
}

TEST(MessageList, OnlyTheNewestLineIsComparedForRepeats) {
  MessageList list;
  list.Post("a", kRed, false, 0);
  list.Post("b", kRed, false, 1);
  list.Post("a", kRed, false, 2);
  EXPECT_EQ(list.line(1).Text, "a");
  EXPECT_EQ(list.line(3).Text, "a");
}

TEST(MessageList, SixLinesKeptNewestFirstAndFiveShownFor210Frames) {
  MessageList list;
  for (const char* t : {"a", "b", "c", "d", "e", "f", "g"}) list.Post(t, kWhite, true, 40);
  EXPECT_EQ(list.line(1).Text, "g");
  EXPECT_EQ(list.line(1).Blink, 1);
  EXPECT_EQ(list.line(1).Stamp, 40);
  EXPECT_EQ(list.line(6).Text, "b");
  // Out-of-range lines read as empty instead of outside the list.
  EXPECT_EQ(list.line(0).Text, "");
  EXPECT_EQ(list.line(7).Text, "");
  EXPECT_TRUE(list.LineShown(5, 250));
  EXPECT_FALSE(list.LineShown(6, 250));
  EXPECT_FALSE(list.LineShown(1, 251));
}

TEST(MessageList, TheCentreMessageIsWhiteWithItsPictureFor270Frames) {
  World w;
  w.BattleFrame = 100;
  NewMessage2(w, "wave", true, 2);
  EXPECT_EQ(w.Messages.centre().Colour, kWhite);
  EXPECT_EQ(w.Messages.centre().Picture, 2);
  EXPECT_TRUE(w.Messages.CentreShown(370));
  EXPECT_FALSE(w.Messages.CentreShown(371));
  NewMessage2(w, "time", false, 2);
  EXPECT_EQ(w.Messages.centre().Picture, 0);
  EXPECT_EQ(w.Messages.centresPosted(), 2);
}

TEST(MessageList, AMessageKeepsThePiecesItWasMadeOfForTheView) {
  const common::TextCatalogue english = common::LoadCatalogue(AVN_PROGRAM_DIR, common::kEnglish);
  World w;
  const common::LocalText capture{"{0}陸上部隊、{1}を占領！", {"敵軍", "飛行場"}};
  NewMessage(w, capture, kRed, true);
  NewMessage2(w, capture);
  for (const TMessage& m : {w.Messages.line(1), w.Messages.centre()}) {
    // The battle compares and logs the Japanese as it always read.
    EXPECT_EQ(m.Text, "敵軍陸上部隊、飛行場を占領！");
    EXPECT_EQ(m.Local, capture);
    EXPECT_EQ(english.Tr(m.Local), "Enemy ground troops capture the airfield!");
  }
  // Repeats are told by the Japanese, whatever the pieces.
  EXPECT_FALSE(w.Messages.Post("敵軍陸上部隊、飛行場を占領！", kRed, true, 10));
}

TEST(ClearCombatState, EmptiesThePoolTheTallyAndTheMessages) {
  auto w = std::make_unique<World>();
  w->Projectiles[300].Weapon = 1;
  w->Projectiles[0] = TProjectile{1, 2, 3, 4, 5, 6, 7, 8};
  w->Counters = BattleCounters{1, 2, 3, 4, 5};
  NewMessage(*w, "a", kRed, false);
  NewMessage2(*w, "b");
  ClearCombatState(*w);
  for (const TProjectile& p : w->Projectiles) EXPECT_EQ(p.Weapon, 0);
  EXPECT_EQ(w->Counters.KillScore, 0);
  EXPECT_EQ(w->Counters.FriendlyFireDamage, 0);
  EXPECT_EQ(w->Messages.line(1).Text, "");
  EXPECT_EQ(w->Messages.centre().Text, "");
  // A repeat check starts afresh too.
  EXPECT_TRUE(w->Messages.Post("a", kRed, false, 0));
}

}  // namespace
}  // namespace avn::world
