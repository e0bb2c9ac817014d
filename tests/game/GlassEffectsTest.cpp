// What the game screen makes in the scene (splashes, pieces), its singleton, and disabling it.
#include "GameFixture.h"
#include "game/Fruit.h"

namespace game_test {
namespace {

// A point at (0.5, 1, 0) with the view at (0.5, 2.5, 0) gives the direction (-1, -3.5, 0), so both
// effects must turn their forward axis to about (-0.27, -0.96, 0).
TEST_F(GameTest, SplashAndBubbleAreMadeAtThePointFacingAwayAndGoneASecondLater) {
  const Glass g = MakeGlass();
  const Vector3 pos{0.5f, 1, 0}, view{0.5f, 2.5f, 0};
  g.game->SpawnSplashAndBubble(pos, view);
  ASSERT_EQ(g.fx->childCount(), 2);
  const Vector3 want = (-view - pos) / (-view - pos).Length();
  for (int i = 0; i < 2; ++i) {
    const Transform* t = g.fx->GetChild(i);
    EXPECT_TRUE(t->gameObject()->activeInHierarchy());
    EXPECT_NEAR(t->position().x, pos.x, 1e-4f);
    EXPECT_NEAR(t->position().y, pos.y, 1e-4f);
    EXPECT_EQ(t->localScale(), (Vector3{1, 1, 1}));
    const Vector3 forward = t->rotation() * Vector3{0, 0, 1};
    EXPECT_NEAR(forward.x, want.x, 1e-4f);
    EXPECT_NEAR(forward.y, want.y, 1e-4f);
    EXPECT_NEAR(forward.z, want.z, 1e-4f);
  }
  EXPECT_EQ(g.fx->GetChild(0)->gameObject()->name.rfind("splash_fx", 0), 0u) << "the splash first";
  EXPECT_EQ(g.fx->GetChild(1)->gameObject()->name.rfind("bubble_fx", 0), 0u);
  // The two checks straddle the one-second lifetime: 57 frames is just short of it and 63 just
  // past, so a frame of rounding either way does not matter.
  Frames(57);
  EXPECT_EQ(g.fx->childCount(), 2) << "0.95 seconds";
  Frames(6);
  EXPECT_EQ(g.fx->childCount(), 0) << "1.05 seconds";
}

TEST_F(GameTest, SpawnFruitDropsThePieceAboveTheGlass) {
  const Glass g = MakeGlass();
  StartFull(g);
  g.game->SpawnFruit(2);
  ASSERT_EQ(g.fruits->childCount(), 1);
  const Transform* piece = g.fruits->GetChild(0);
  const Fruit* fruit = piece->gameObject()->GetComponent<Fruit>();
  ASSERT_NE(fruit, nullptr);
  EXPECT_EQ(fruit->num, 2);
  EXPECT_TRUE(piece->gameObject()->activeInHierarchy());
  EXPECT_EQ(piece->localPosition(), (Vector3{0, 800, 0}));
  EXPECT_EQ(piece->localRotation(), Quaternion::Identity());
  EXPECT_EQ(piece->localScale(), Templates::Get("fruit_2")->transform()->localScale());
  // Numbers past either end of the pieces are ignored: nothing is added and the first piece stays.
  g.game->SpawnFruit(99);
  g.game->SpawnFruit(-1);
  EXPECT_EQ(g.fruits->childCount(), 1) << "no such piece";
}

TEST_F(GameTest, InstFindsTheGameScreenEvenOnAnInactiveObjectAndForgetsIt) {
  const Glass g = MakeGlass();
  g.game->gameObject()->SetActive(false);
  EXPECT_EQ(GameMode::Inst(), g.game);
  // DestroyNow takes effect at once, so the singleton must already read null here, with no frame
  // in between.
  Object::DestroyNow(g.game->gameObject());
  EXPECT_EQ(GameMode::Inst(), nullptr);
}

TEST_F(GameTest, DisablingSilencesTheGlassAndEnablingStartsItAfresh) {
  const Glass g = MakeGlass(kCola);
  StartFull(g);
  // On its side the glass is far past its pouring threshold and loses 0.03 a step, more than the
  // 0.01 above which pour_out sounds, so both pouring sounds run beside the fizz.
  TiltTo(g, {-1, 0});
  ASSERT_TRUE(Playing("swallow"));
  ASSERT_TRUE(Playing("pour_out"));
  ASSERT_TRUE(Playing("fizz"));
  g.game->SetEnabled(false);
  for (const char* name : {"pour_1", "swallow", "fizz", "pour_out"}) EXPECT_FALSE(Playing(name)) << name;
  EXPECT_FALSE(g.bubbles->activeSelf());
  const float level = g.game->full.Value();
  // The glass is still on its side for these 30 frames, so a tilt step that outlived the disabling
  // would lower the level.
  Frames(30);
  EXPECT_FLOAT_EQ(g.game->full.Value(), level) << "the tilt step ended with the subscriptions";

  g.game->SetEnabled(true);
  TiltTo(g, kUpright);
  Frame();
  EXPECT_TRUE(RunUntil([&] { return g.game->isFull.Value(); }, 30)) << "started again: refilled";
  EXPECT_TRUE(g.bubbles->activeSelf());
}

}  // namespace
}  // namespace game_test
