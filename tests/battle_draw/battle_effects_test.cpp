// The pools and lists of the battle drawing on their own: effects, smoke,
// the sky and the message lines.
#include "presentation/battle/battle_effects.h"

#include <gtest/gtest.h>

#include <vector>

#include "bench/kit_frame.h"
#include "presentation/battle/message_list.h"
#include "presentation/battle/sky_layers.h"

namespace avn::battle {
namespace {

// Shares one sprite registry, quad batcher and texture across a test, with a random source seeded
// with 5 and a screen motion ending in 480.
class EffectPoolTest : public ::testing::Test {
 protected:
  bool Spawn(int kind, int x, int y = 200, int value = 20) {
    // Passes 300 and two zeros for the remaining arguments, so tests vary only the kind, place and
    // value.
    return pool_.Spawn(sprites_, rng_, motion_, kind, x, y, 300, value, 0, 0);
  }
  void Update() { pool_.Update(sprites_, quads_, texture_, kit::Blend::Alpha, motion_); }
  // Effect record n draws through sprite slot kFirstSlot + n.
  const kit::SpriteSlot& Slot(int n) const { return sprites_.slot(EffectPool::kFirstSlot + n); }

  kit::SpriteRegistry sprites_;
  kit::QuadBatcher quads_;
  kit::Texture texture_;
  common::Rng rng_{5};
  ScreenMotion motion_{0, 0, 0, 0, 480};
  EffectPool pool_;
};

TEST_F(EffectPoolTest, RequestsOutsideTheEffectRangeAreDropped) {
  struct Case {
    int x;
    bool created;
  };
  // Spawns at x -320 and 960 are accepted, and -321 and 961 just past them are refused; each case
  // uses a fresh pool.
  for (const Case c : {Case{-321, false}, Case{-320, true}, Case{960, true}, Case{961, false}}) {
    SCOPED_TRACE(c.x);
    EffectPool pool;
    EXPECT_EQ(pool.Spawn(sprites_, rng_, motion_, 2, c.x, 100, 0, 0, 0, 0), c.created);
    EXPECT_EQ(pool.live(), c.created ? 1 : 0);
  }
}

TEST_F(EffectPoolTest, UnknownKindsMakeNothing) {
  // Kinds 0, 3, 8 and -1 are refused; the other tests use kinds 1, 2, 4, 5 and 6.
  for (int kind : {0, 3, 8, -1}) EXPECT_FALSE(Spawn(kind, 100)) << kind;
  EXPECT_EQ(pool_.live(), 0);
}

TEST_F(EffectPoolTest, TheTwelveHundredAndFirstEffectIsNotCreated) {
  // Fills all kRecords records with kind 6, giving record n the value n.
  for (int n = 0; n < EffectPool::kRecords; ++n) ASSERT_TRUE(Spawn(6, 100, 100, n));
  EXPECT_FALSE(Spawn(6, 100));
  EXPECT_EQ(pool_.live(), EffectPool::kRecords);
  // The last record's value is kRecords - 1, but its shape is 4070 + 255 because the number shown
  // stops at 255.
  EXPECT_EQ(Slot(EffectPool::kRecords - 1).shape, 4070 + 255);  // numbers stop at 255
  // One effect ends: its record is the one taken next.
  for (int f = 0; f < 30; ++f) Update();
  EXPECT_EQ(pool_.live(), 0);
  EXPECT_TRUE(Spawn(1, 100));
  EXPECT_EQ(pool_.record(0).Kind, 1);
  // The puff's y is the motion's 480 plus 439.
  EXPECT_EQ(Slot(0).y, 480 + 439);  // a ground puff sits on the ground line
}

TEST_F(EffectPoolTest, ASparkBlinksOffOneFrameInFour) {
  ASSERT_TRUE(Spawn(2, 100));
  std::vector<bool> shown;
  std::vector<int> lives;
  for (int f = 0; f < 30; ++f) {
    // Life is read before each update; the slot's visibility after that update is compared with
    // it.
    lives.push_back(pool_.record(0).Life);
    Update();
    shown.push_back(Slot(0).visible);
  }
  for (std::size_t f = 0; f + 1 < shown.size(); ++f) {
    // The sprite is hidden after an update whose starting Life leaves remainder 1 when divided by
    // 4, for example 29 or 25.
    EXPECT_EQ(shown[f], lives[f] % 4 != 1) << "life " << lives[f];
  }
  // The last update frees the record, so its slot ends up hidden.
  EXPECT_FALSE(shown.back());  // freed
  EXPECT_EQ(pool_.live(), 0);
}

TEST_F(EffectPoolTest, EffectsMoveWithTheirDriftAndTheCamera) {
  motion_ = {5, -3, 0, 2, 480};
  ASSERT_TRUE(Spawn(6, 100, 200));
  Update();
  // The x of 93 comes from 100 minus the motion's 5 and its 2.
  EXPECT_EQ(Slot(0).x, 100 - 5 - 2);
  // The y of 196 comes from 200 minus 1 of drift plus the motion's -3.
  EXPECT_EQ(Slot(0).y, 200 - 1 - 3);
}

TEST_F(EffectPoolTest, FlamesAndExplosionsGrowByFourEveryFourthFrameAsHiddenQuads) {
  struct Case {
    int kind;
    int value;
  };
  for (const Case c : {Case{5, -30}, Case{4, 0}}) {
    SCOPED_TRACE(c.kind);
    EffectPool pool;
    ASSERT_TRUE(pool.Spawn(sprites_, rng_, motion_, c.kind, 100, 200, 0, c.value, 0, 0));
    if (c.kind == 5) {
      // A kind 5 spawned with value -30 starts at Size 30.
      EXPECT_EQ(pool.record(0).Size, 30);
    }
    int grown = 0;
    kit::Surface scratch(1, 1);
    while (pool.live() > 0) {
      const int life = pool.record(0).Life;
      const int size = pool.record(0).Size;
      const int queued = quads_.queued();
      pool.Update(sprites_, quads_, texture_, kit::Blend::Alpha, motion_);
      // Every update queues exactly one quad for the effect and keeps its sprite hidden.
      EXPECT_EQ(quads_.queued(), queued + 1);
      EXPECT_FALSE(Slot(0).visible);
      if (pool.live() > 0) {
        // Size grows by 4 only after an update whose starting Life is a multiple of 4.
        EXPECT_EQ(pool.record(0).Size, size + (life % 4 == 0 ? 4 : 0)) << "life " << life;
      }
      grown += life % 4 == 0;
      // Flushing onto a 1 by 1 scratch surface empties the queue so the next count starts from the
      // same base.
      quads_.flush(scratch);
    }
    EXPECT_GT(grown, 5);
  }
}

TEST(SmokePool, NoSmokeModeNeverMakesAPuff) {
  // With setting 0, two hundred spawn requests make no puff, and drawing leaves the target
  // untouched; the target is checked on a grid of every seventh pixel.
  SmokePool pool(0);
  common::Rng rng(1);
  for (int i = 0; i < 200; ++i) pool.SpawnAt(rng, 0, 300, 300);
  EXPECT_EQ(pool.live(), 0);
  kit::Surface target(640, 480, kit::MakePixel(255, 10, 20, 30));
  kit::Texture smoke = kit::Texture::FromSurface(kit::Surface(32, 32, kit::MakePixel(255, 255, 255, 255)), false);
  pool.Draw(target, smoke, {}, {});
  for (int y = 0; y < 480; y += 7)
    for (int x = 0; x < 640; x += 7) ASSERT_EQ(target.pixel(x, y), kit::MakePixel(255, 10, 20, 30));
}

TEST(SmokePool, OneRequestInFourMakesAPuffThatGrowsAndDies) {
  SmokePool pool(90);
  common::Rng rng(3);
  // With setting 90, eighty requests must give between 9 and 34 puffs.
  for (int i = 0; i < 80; ++i) pool.SpawnAt(rng, 0, 300, 300);
  EXPECT_GT(pool.live(), 8);
  EXPECT_LT(pool.live(), 35);

  SmokePool one(1);
  while (one.live() == 0) one.SpawnAt(rng, 0, 300, 300);
  // A new puff is 32 wide and grows to 33 after one draw.
  const float width = one.puff(0).Corners[1].x - one.puff(0).Corners[0].x;
  EXPECT_EQ(width, 32);
  kit::Surface target(640, 480);
  const kit::Texture smoke;
  const ScreenMotion motion{4, 0, 0, 0, 480};
  const float left = one.puff(0).Corners[0].x;
  const float top = one.puff(0).Corners[0].y;
  one.Draw(target, smoke, motion, {});
  EXPECT_EQ(one.puff(0).Corners[1].x - one.puff(0).Corners[0].x, 33);
  // Each corner moves by the motion's 4 plus half of the one-pixel growth, so the left edge moves
  // 4.5 to the left.
  EXPECT_EQ(one.puff(0).Corners[0].x, left - 4 - 0.5f);
  EXPECT_EQ(one.puff(0).Corners[0].y, top - 2 - 0.5f);  // it rises
  // The puff dies after kLife draws in all, counting the one above.
  for (int f = 1; f < SmokePool::kLife; ++f) one.Draw(target, smoke, motion, {});
  EXPECT_EQ(one.live(), 0);
}

TEST(SmokePool, APuffLeavingTheEffectRangeDies) {
  SmokePool pool(1);
  common::Rng rng(3);
  while (pool.live() == 0) pool.SpawnAt(rng, 0, 10, 300);
  kit::Surface target(640, 480);
  const kit::Texture smoke;
  pool.Draw(target, smoke, {400, 0, 0, 0, 480}, {});
  EXPECT_EQ(pool.live(), 0);
}

TEST(SkyLayers, CloudsOffGivesFifteenStreaksAndNoCloudQuads) {
  struct Case {
    int clouds;
    std::size_t cloudCount;
    std::size_t streaks;
  };
  const std::array<kit::Texture, 2> textures{};
  // Setting 0 gives fifteen streaks and no clouds, setting 1 gives seven clouds and setting 2
  // gives fourteen; each cloud queues one quad.
  for (const Case c : {Case{0, 0, 15}, Case{1, 7, 0}, Case{2, 14, 0}}) {
    SCOPED_TRACE(c.clouds);
    SkyLayers sky(c.clouds);
    common::Rng rng(9);
    sky.Build(rng, 480);
    EXPECT_EQ(sky.clouds().size(), c.cloudCount);
    EXPECT_EQ(sky.streaks().size(), c.streaks);
    kit::QuadBatcher quads;
    sky.Draw(quads, textures, {});
    EXPECT_EQ(quads.queued(), static_cast<int>(c.cloudCount));
    for (const Cloud& cloud : sky.clouds()) {
      EXPECT_GE(cloud.Depth, 1);
      EXPECT_LE(cloud.Depth, 10);
      if (c.clouds == 1) {
        // Setting 1 clouds are at least 256 pixels in both dimensions.
        EXPECT_GE(std::min(cloud.Width, cloud.Height), 256);
      }
    }
  }
}

TEST(SkyLayers, CloudsMoveByTheirDepthAndComeBackAhead) {
  SkyLayers sky(1);
  common::Rng rng(9);
  sky.Build(rng, 480);
  kit::Surface target(640, 480);
  const Cloud before = sky.clouds()[0];
  SkyMotion m;
  m.StepX = 7;
  m.CameraDY = -3;
  m.ViewBottom = 480;
  m.PlayerVx = 700;
  sky.Move(target, rng, m);
  // A cloud moves by -StepX * 20 / (Depth + 10): at depth 4, -140 / 14 = -10, and the -3 camera
  // step gives -60 / 14 = -4, since integer division truncates toward zero.
  EXPECT_EQ(sky.clouds()[0].X, before.X + (-7 * 20) / (before.Depth + 10));
  EXPECT_EQ(sky.clouds()[0].Y, before.Y + (-3 * 20) / (before.Depth + 10));
  // Flying right, clouds left behind on the left come back on the right.
  m.StepX = 300;
  // Thirty large steps to the right and then three hundred still frames must leave no cloud more
  // than its own width beyond the left edge.
  for (int f = 0; f < 30; ++f) sky.Move(target, rng, m);
  m.StepX = 0;
  for (int f = 0; f < 300; ++f) sky.Move(target, rng, m);
  for (const Cloud& c : sky.clouds()) EXPECT_GE(c.X, -c.Width);
}

TEST(DrawMessages, LinesPastTheirTimeAreNotDrawn) {
  kit::SpriteRegistry sprites;
  kit::bench::FakeFontRasterizer fonts;
  kit::TextRenderer text(&fonts);
  const kit::Pixel sky = kit::MakePixel(255, 40, 40, 40);
  world::MessageList list;
  // Six lines are posted with stamp 40, so at frame 250 they are 210 frames old and at 251 they
  // are 211.
  for (const char* t : {"a", "b", "c", "d", "e", "f"}) list.Post(t, 0xFFFFFF, false, 40);
  // A line is drawn while its stamp is at most 210 frames back.
  kit::Surface shown(640, 480, sky);
  DrawMessages(shown, text, sprites, list, 250, common::TextCatalogue{});
  kit::Surface gone(640, 480, sky);
  DrawMessages(gone, text, sprites, list, 251, common::TextCatalogue{});
  int changed = 0;
  for (int y = 300; y < 420; ++y) {
    // Some pixels in the left 200 columns of rows 300 to 419 must change at frame 250, while the
    // frame 251 image keeps rows 300 to 419 untouched across the whole width.
    for (int x = 0; x < 200; ++x) changed += shown.pixel(x, y) != sky;
    for (int x = 0; x < 640; ++x) EXPECT_EQ(gone.pixel(x, y), sky);
  }
  EXPECT_GT(changed, 0);
  // The view only reads the list.
  EXPECT_EQ(list.line(1).Text, "f");
}

TEST(DrawMessages, TheCentreMessageShowsItsLabelsUntilItExpires) {
  world::MessageList list;
  kit::SpriteRegistry sprites;
  kit::TextRenderer text(nullptr);
  kit::Surface target(640, 480, kit::MakePixel(255, 200, 200, 200));
  // The centre message is stamped 100.
  list.PostCentre("wave", 1, 100);
  DrawMessages(target, text, sprites, list, 105,
               common::TextCatalogue{});  // (105 / 5) mod 3 = 0: the picture blinks off
  // At frame 105, label slot 3181 is shown and slot 3182 has shape 3042 but is hidden.
  EXPECT_TRUE(sprites.slot(3181).visible);
  EXPECT_EQ(sprites.slot(3182).shape, 3042);
  EXPECT_FALSE(sprites.slot(3182).visible);
  // At frame 110, 110 / 5 = 22 and 22 mod 3 = 1, so the picture shows again.
  DrawMessages(target, text, sprites, list, 110, common::TextCatalogue{});
  EXPECT_TRUE(sprites.slot(3182).visible);
  // The band darkens the rows 126..145 only.
  EXPECT_LT((target.pixel(5, 130) >> 16) & 255, 200u);
  EXPECT_EQ(target.pixel(5, 150), kit::MakePixel(255, 200, 200, 200));
  // By frame 371 the message has expired and both slots are hidden.
  DrawMessages(target, text, sprites, list, 371, common::TextCatalogue{});
  EXPECT_FALSE(sprites.slot(3181).visible);
  EXPECT_FALSE(sprites.slot(3182).visible);
}

}  // namespace
}  // namespace avn::battle
