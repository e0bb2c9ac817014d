/*
 * Runs the shake animation on real game objects, one frame at a time, and compares the local
 * position with points worked out from its sine curves. Enabling the component starts its moves
 * and disabling it ends them by tween id, which is the object's name. Tweens are shared by the
 * whole process, so the fixture clears them before and after each test.
 */
#include "game/ShakeAnimation.h"

#include "../platform/engine/EngineFixture.h"
#include "platform/tween/Tween.h"

namespace {

class ShakeAnimationTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    tween::KillAll();
  }
  void TearDown() override {
    // The moves go first, while the objects they act on still exist.
    tween::KillAll();
    EngineTest::TearDown();
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
};

TEST_F(ShakeAnimationTest, SwingsAcrossAndUpTheVerticalTwiceAsFastAndStopsWhenDisabled) {
  GameObject* hint = GameObject::Create("textShake");
  // The object stays inactive until the fields are set, because enabling starts the moves from the
  // values held then.
  hint->SetActive(false);
  auto* shake = hint->AddComponent<ShakeAnimation>();
  shake->startPos = {0, 100, 0};
  shake->forceShake = {20, 10};
  shake->timeStep = 0.5f;
  hint->SetActive(true);
  Transform* t = hint->transform();
  EXPECT_EQ(t->localPosition(), (Vector3{-10, 100, 0})) << "starts at the left end, at rest height";

  struct Sample {
    int frames;  // since enabling, at 60 a second
    float x, y;
  };
  // The swing across takes two time steps, 1 s, and the rise one, 0.5 s. At 0.25 s the sine curve
  // is at (1 - cos 45°) / 2 = 0.146 across and at a half upward, which gives about (-7.07, 105).
  const Sample samples[] = {
      {15, -10 + 20 * 0.1464466f, 100 + 10 * 0.5f},  // 0.25 s: sine in-out at a quarter and at a half
      {30, 0, 110},   // 0.5 s: half way across, top
      {60, 10, 100},  // 1 s: right end, bottom
      {90, 0, 110},
      {120, -10, 100},  // 2 s: back at the left end
  };
  int done = 0;
  for (const Sample& s : samples) {
    Frames(s.frames - done);
    done = s.frames;
    EXPECT_NEAR(t->localPosition().x, s.x, 0.01f) << s.frames;
    EXPECT_NEAR(t->localPosition().y, s.y, 0.01f) << s.frames;
  }

  Frames(10);
  hint->SetActive(false);
  // Ten frames into the third swing the hint is away from its start, so the last check can tell a
  // restart from a halt.
  const Vector3 stopped = t->localPosition();
  hint->SetActive(true);
  EXPECT_EQ(t->localPosition(), (Vector3{-10, 100, 0})) << "enabled again: starts over";
  shake->SetEnabled(false);
  Frames(20);
  EXPECT_EQ(t->localPosition(), (Vector3{-10, 100, 0})) << "disabled: no move goes on";
  EXPECT_NE(stopped, t->localPosition());
}

TEST_F(ShakeAnimationTest, DisablingStopsEveryMoveNamedAfterTheObject) {
  GameObject* a = GameObject::Create("wobbly");
  a->SetActive(false);
  auto* shake = a->AddComponent<ShakeAnimation>();
  shake->forceShake = {20, 10};
  shake->timeStep = 0.5f;
  a->SetActive(true);
  GameObject* other = GameObject::Create("other");
  // Both moves act on the same other object, so the id alone decides which one ends.
  tween::MoveLocalX(other->transform(), 100, 1).SetId("wobbly");
  tween::MoveLocalY(other->transform(), 100, 1).SetId("steady");
  Frames(3);
  shake->SetEnabled(false);
  const Vector3 at = other->transform()->localPosition();
  Frames(10);
  EXPECT_EQ(other->transform()->localPosition().x, at.x) << "a move with the object's name as its id ends";
  EXPECT_GT(other->transform()->localPosition().y, at.y) << "others go on";
}

}  // namespace
