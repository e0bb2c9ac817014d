#include "PhysicsFixture.h"
#include "platform/engine/FrameLoop.h"
#include "platform/physics2d/PhysicsWorld.h"

namespace {

// What Box2D's integrator (velocity first, then position) gives after n steps from rest.
float FallAfterSteps(float g, float h, int n) { return g * h * h * static_cast<float>(n) * (n + 1) / 2; }

}  // namespace

TEST_F(PhysicsTest, DynamicBodyFallsUnderGravityForOneSecond) {
  GameObject* ball = Ball("ball", {0, 10});
  Seconds(1);
  EXPECT_EQ(Physics2D::stepCount(), 50);  // 60 frames of 1/60 s are 50 steps of 0.02 s
  const Vector2 p = PositionOf(ball);
  EXPECT_NEAR(p.x, 0, 1e-5);
  EXPECT_NEAR(10 - p.y, 0.5f * 9.81f, 0.15f);  // free fall, g t^2 / 2
  // The stepped fall is a little longer than the ideal one: 9.81 * 0.0004 * 50 * 51 / 2 = 5.003
  // against 4.905, which is why the line above allows 0.15.
  EXPECT_NEAR(10 - p.y, FallAfterSteps(9.81f, 0.02f, 50), 1e-3);
  EXPECT_NEAR(BodyOf(ball)->velocity().y, -9.81f, 1e-3);
}

TEST_F(PhysicsTest, GravityTurnedSidewaysPullsSideways) {
  Physics2D::SetGravity({4.9f, 0});
  EXPECT_EQ(Physics2D::gravity(), (Vector2{4.9f, 0}));
  GameObject* ball = Ball("ball", {0, 0});
  Seconds(1);
  const Vector2 p = PositionOf(ball);
  EXPECT_NEAR(p.x, FallAfterSteps(4.9f, 0.02f, 50), 1e-3);
  EXPECT_NEAR(p.y, 0, 1e-5);
}

TEST_F(PhysicsTest, ResetRestoresTheDefaultGravity) {
  Physics2D::SetGravity({1, 2});
  Physics2D::Reset();
  EXPECT_EQ(Physics2D::gravity(), Physics2D::kDefaultGravity);
  EXPECT_EQ(Physics2D::gravity(), (Vector2{0, -9.81f}));
}

TEST_F(PhysicsTest, RestingBodyWakesWhenGravityTurns) {
  StaticBox("floor", {0, -0.5f}, {20, 1});
  GameObject* ball = Ball("ball", {0, 0.6f});
  Seconds(3);
  ASSERT_FALSE(BodyOf(ball)->IsAwake()) << "the ball should have settled and slept";
  const float restX = PositionOf(ball).x;
  // Box2D does not move sleeping bodies, so the change of gravity itself has to wake the ball.
  // With no downward pull left to press it on the floor, it can travel about 1.2 units in the half
  // second.
  Physics2D::SetGravity({-9.81f, 0});
  Seconds(0.5f);
  EXPECT_LT(PositionOf(ball).x, restX - 0.5f);
}

TEST_F(PhysicsTest, TimeScaleZeroFreezesTheWorld) {
  GameObject* ball = Ball("ball", {0, 10});
  Seconds(0.5f);
  const Vector2 before = PositionOf(ball);
  const auto stepsBefore = Physics2D::stepCount();
  Time::timeScale = 0;
  Seconds(1);
  EXPECT_EQ(Physics2D::stepCount(), stepsBefore);
  // Compared exactly, since without a step nothing may move the ball even slightly.
  EXPECT_EQ(PositionOf(ball), before);
  Time::timeScale = 1;
  Seconds(0.5f);
  EXPECT_LT(PositionOf(ball).y, before.y);
}

TEST_F(PhysicsTest, HalfTimeScaleStepsHalfAsOften) {
  Ball("ball", {0, 10});
  Time::timeScale = 0.5f;
  Seconds(1);
  // 60 frames of 1/60 s at half scale make 0.5 s, and 0.5 / 0.02 = 25.
  EXPECT_EQ(Physics2D::stepCount(), 25);
}

TEST_F(PhysicsTest, LongFrameRunsAtMostFiveStepsAndDropsTheBacklog) {
  Ball("ball", {0, 10});
  Engine::Frame(1.0f);  // 50 steps due
  EXPECT_EQ(Physics2D::stepCount(), Physics2D::kMaxStepsPerFrame);
  Engine::Frame(kFrame);
  // A normal frame is shorter than a step, so at most one more can be due; a kept backlog would
  // run another full batch here.
  EXPECT_LE(Physics2D::stepCount(), Physics2D::kMaxStepsPerFrame + 1);  // no catching up afterwards
}

TEST_F(PhysicsTest, StepHookComesBackAfterTheFrameHooksWereCleared) {
  Ball("first", {0, 10});
  Seconds(0.1f);
  ASSERT_GT(Physics2D::stepCount(), 0);
  FrameLoop::ClearHooks();
  GameObject* ball = Ball("second", {5, 10});  // a new body puts the hook back
  const auto steps = Physics2D::stepCount();
  Seconds(1);
  // A second hook would step twice a frame and give about 100 more.
  EXPECT_EQ(Physics2D::stepCount(), steps + 50);  // exactly one hook: not stepping twice
  EXPECT_LT(PositionOf(ball).y, 6);
}

// Box2D's own timing of its steps is left out (it read the clock ten times a step): the
// world's profile stays at zero while bodies fall and collide.
TEST_F(PhysicsTest, StepsAreNotTimedByBox2D) {
  StaticBox("floor", {0, -0.5f}, {20, 1});
  Ball("ball", {0, 2});
  Seconds(1);
  ASSERT_GT(Physics2D::stepCount(), 0);
  const b2Profile& profile = physics2d::detail::World().GetProfile();
  EXPECT_EQ(profile.step, 0.f);
  EXPECT_EQ(profile.collide, 0.f);
  EXPECT_EQ(profile.solve, 0.f);
}
