#include <cmath>

#include "PhysicsFixture.h"
#include "platform/physics2d/ContinuousCollision.h"

using physics2d::ExtentOf;

TEST(ShapeExtent, WidthAndReachOfEachShape) {
  const float skin = b2_polygonRadius;
  b2PolygonShape wideBox;
  wideBox.SetAsBox(2, 0.5f);  // 4 x 1 around the origin
  b2PolygonShape movedBox;
  // Centred 5 from the origin, turned so that a corner points straight away from it.
  movedBox.SetAsBox(0.5f, 0.5f, {3, 4}, std::atan2(4.f, 3.f) - b2_pi / 4);
  b2PolygonShape triangle;  // right angle at the origin, legs of 3 and 4
  const b2Vec2 corners[3] = {{0, 0}, {3, 0}, {0, 4}};
  triangle.Set(corners, 3);
  b2CircleShape circle;
  circle.m_radius = 0.5f;
  circle.m_p = {3, 4};
  b2EdgeShape edge;
  edge.SetTwoSided({-1, 0}, {2, 0});

  struct Case {
    const char* what;
    const b2Shape* shape;
    float width, reach;
  } cases[] = {
      {"a wide box is as wide as its short side", &wideBox, 1 + 2 * skin, std::hypot(2.f, 0.5f) + skin},
      {"a turned box off the origin", &movedBox, 1 + 2 * skin, 5 + std::sqrt(0.5f) + skin},
      {"a triangle across its longest side", &triangle, 12.f / 5 + 2 * skin, 4 + skin},
      {"a circle off the origin", &circle, 1, 5.5f},
      {"an edge has no inside", &edge, 0, 2 + edge.m_radius},
  };
  for (const Case& c : cases) {
    const auto e = ExtentOf(*c.shape);
    EXPECT_NEAR(e.width, c.width, 1e-4f) << c.what;
    EXPECT_NEAR(e.reach, c.reach, 1e-4f) << c.what;
  }
}

// A ball shot at a wall at up to Box2D's top speed (2 units a step): however thin the wall,
// the ball stops on its own side.
TEST_F(PhysicsTest, FastBallDoesNotPassThroughAWall) {
  struct Case {
    const char* what;
    float wallWidth, speed;
  } cases[] = {
      {"a thin wall at top speed", 0.05f, 100},
      {"a wall as wide as the ball at top speed", 1, 100},
      {"a thin wall at a quarter of it", 0.05f, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Physics2D::SetGravity({0, 0});
    GameObject* wall = StaticBox("wall", {0, 0}, {c.wallWidth, 10});
    GameObject* ball = Ball("ball", {-5, 0});
    BodyOf(ball)->SetVelocity({c.speed, 0});
    Frames(2);  // the first step
    EXPECT_TRUE(Physics2D::lastStepWasContinuous());
    float farthest = PositionOf(ball).x;
    for (int f = 0; f < 60; ++f) {
      Frames(1);
      farthest = std::max(farthest, PositionOf(ball).x);
    }
    EXPECT_LT(farthest, -c.wallWidth / 2) << "the ball passed the wall";
    ASSERT_EQ(ProbeOf(ball)->collisions.size(), 1u);
    EXPECT_EQ(ProbeOf(ball)->collisions[0].collider.Get(), wall->GetComponent<BoxCollider2D>());
    TearDown();
  }
}

TEST_F(PhysicsTest, OnlyStepsWithSomethingFastSweep) {
  StaticBox("floor", {0, -0.5f}, {20, 1});
  GameObject* ball = Ball("ball", {0, 3});
  Frames(3);  // just let go: slow
  EXPECT_FALSE(Physics2D::lastStepWasContinuous());
  Frames(15);  // falling at several units a second
  EXPECT_TRUE(Physics2D::lastStepWasContinuous());

  // Resting, but kept awake by a gravity that turns a little every frame, as the tilt does.
  Seconds(2);
  for (int f = 0; f < 60; ++f) {
    Physics2D::SetGravity({f % 2 ? 0.05f : -0.05f, -9.81f});
    Frames(1);
    ASSERT_TRUE(BodyOf(ball)->IsAwake());
    EXPECT_FALSE(Physics2D::lastStepWasContinuous()) << "frame " << f;
  }

  // A force's push is not known before the step: the step after it sweeps.
  BodyOf(ball)->AddForce({0, 1});
  Frames(2);
  EXPECT_TRUE(Physics2D::lastStepWasContinuous());
  Frames(2);
  EXPECT_FALSE(Physics2D::lastStepWasContinuous());
}

// A slow ball (8 mm a step, under the sweep's own depth) sweeps only for a solid shape so
// small that it could cross half of it; a trigger as small never stops anything.
TEST_F(PhysicsTest, TinySolidShapesCallForASweepAndTriggersDoNot) {
  Physics2D::SetGravity({0, 0});
  GameObject* grain = GameObject::Create("grain");
  grain->transform()->SetPosition(Vector2{5, 0});
  auto* grainShape = grain->AddComponent<CircleCollider2D>();
  grainShape->radius = 0.003f;
  grainShape->isTrigger = true;
  GameObject* ball = Ball("ball", {0, 3});
  BodyOf(ball)->SetVelocity({0.4f, 0});
  Frames(3);
  EXPECT_FALSE(Physics2D::lastStepWasContinuous());
  grainShape->isTrigger = false;
  Frames(2);
  EXPECT_TRUE(Physics2D::lastStepWasContinuous());
  BodyOf(ball)->SetSimulated(false);  // out of the world: its speed does not count
  Frames(2);
  EXPECT_FALSE(Physics2D::lastStepWasContinuous());
}
