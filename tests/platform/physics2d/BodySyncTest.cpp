#include "PhysicsFixture.h"

TEST_F(PhysicsTest, TransformMovedByCodeTeleportsTheBody) {
  GameObject* ball = Ball("ball", {0, 10});
  Seconds(0.5f);
  const Vector2 speed = BodyOf(ball)->velocity();
  ball->transform()->SetPosition({5, 20, 0});
  ball->transform()->SetRotation(Quaternion::AngleZ(90));
  EXPECT_NEAR(BodyOf(ball)->position().x, 0, 1e-5);  // the body follows at the next step
  Frames(2);  // the first of these frames is too short for a step
  auto* rb = BodyOf(ball);
  EXPECT_NEAR(rb->position().x, 5, 1e-4);
  EXPECT_NEAR(rb->position().y, 20, 0.2f);  // one step of falling from there
  EXPECT_NEAR(rb->rotation(), 90, 1e-3);
  EXPECT_LT(rb->velocity().y, speed.y);     // still falling, a little faster
  EXPECT_NEAR(PositionOf(ball).x, 5, 1e-4);
}

// The body moves its transform in x and y only: the depth it has, from its parent or set by
// code while it falls (which does not move the body), stays.
TEST_F(PhysicsTest, FallingBodyKeepsTheDepthOfItsTransform) {
  GameObject* layer = GameObject::Create("layer");
  layer->transform()->SetPosition({0, 0, 2});
  GameObject* ball = Ball("ball", {0, 10});
  ball->transform()->SetParent(layer->transform());
  ball->transform()->SetLocalPosition({0, 10, 1});
  Seconds(0.25f);
  EXPECT_LT(PositionOf(ball).y, 9.9f);
  EXPECT_FLOAT_EQ(ball->transform()->position().z, 3);

  const Vector3 now = ball->transform()->position();
  ball->transform()->SetPosition({now.x, now.y, -4});
  const Vector2 before = PositionOf(ball);
  Seconds(0.25f);
  EXPECT_LT(PositionOf(ball).y, before.y - 0.5f) << "still falling";
  EXPECT_FLOAT_EQ(ball->transform()->position().z, -4);
  EXPECT_FLOAT_EQ(ball->transform()->localPosition().z, -6);
}

TEST_F(PhysicsTest, BodyWritesItsRotationBackToTheTransform) {
  GameObject* ball = Ball("ball", {0, 0});
  auto* rb = BodyOf(ball);
  rb->SetGravityScale(0);
  rb->SetAngularDrag(0);
  rb->SetAngularVelocity(90);
  Seconds(1);
  EXPECT_NEAR(ball->transform()->eulerAngles().z, 90, 0.5f);
  EXPECT_NEAR(rb->rotation(), 90, 0.5f);
  rb->SetFreezeRotation(true);
  Seconds(1);
  EXPECT_NEAR(ball->transform()->eulerAngles().z, 90, 0.5f);
}

TEST_F(PhysicsTest, BodyUnderAScaledCanvasMovesInWorldUnits) {
  // A canvas-like parent: 100 local units are one world unit.
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->transform()->SetPosition({3, 0, 0});
  canvas->transform()->SetLocalScale({0.01f, 0.01f, 1});
  GameObject* floor = GameObject::CreateChild("wall", canvas->transform());
  floor->transform()->SetPosition({3, -0.5f, 0});
  floor->AddComponent<BoxCollider2D>()->size = {1000, 100};
  GameObject* piece = GameObject::CreateChild("piece", canvas->transform());
  piece->transform()->SetPosition({3, 2, 0});
  piece->AddComponent<Rigidbody2D>();
  piece->AddComponent<CircleCollider2D>()->radius = 25;  // a quarter of a world unit
  Seconds(2);
  EXPECT_NEAR(piece->transform()->position().y, 0.25f, 0.03f);
  EXPECT_NEAR(piece->transform()->position().x, 3, 1e-3);
  EXPECT_NEAR(piece->transform()->localPosition().y, 25, 3);  // canvas units
}

TEST_F(PhysicsTest, KinematicBodiesDoNotFallButMoveByVelocity) {
  GameObject* paddle = Ball("paddle", {0, 5}, RigidbodyType2D::Kinematic);
  Seconds(1);
  EXPECT_EQ(PositionOf(paddle), (Vector2{0, 5}));
  BodyOf(paddle)->SetVelocity({1, 0});
  Seconds(1);
  EXPECT_NEAR(PositionOf(paddle).x, 1, 1e-3);
  EXPECT_NEAR(PositionOf(paddle).y, 5, 1e-5);
  EXPECT_EQ(BodyOf(paddle)->mass(), 0);
}

TEST_F(PhysicsTest, MovePositionReachesTheTargetInOneStepAndKeepsTheVelocity) {
  GameObject* paddle = Ball("paddle", {0, 0}, RigidbodyType2D::Kinematic);
  auto* rb = BodyOf(paddle);
  rb->MovePosition({0.3f, -0.1f});
  Physics2D::Simulate(0.02f);
  EXPECT_NEAR(rb->position().x, 0.3f, 1e-4);
  EXPECT_NEAR(rb->position().y, -0.1f, 1e-4);
  EXPECT_NEAR(PositionOf(paddle).x, 0.3f, 1e-4);
  EXPECT_EQ(rb->velocity(), (Vector2{0, 0}));
  Physics2D::Simulate(0.02f);
  EXPECT_NEAR(rb->position().x, 0.3f, 1e-4);  // one move, not a lasting push
}

TEST_F(PhysicsTest, StaticBodyTypeStaysPutAndDeactivationTakesTheBodyAway) {
  GameObject* post = Ball("post", {0, 5}, RigidbodyType2D::Static);
  Seconds(0.5f);
  EXPECT_EQ(PositionOf(post), (Vector2{0, 5}));

  GameObject* ball = Ball("ball", {2, 5});
  Seconds(0.5f);
  const Vector2 speed = BodyOf(ball)->velocity();
  const Vector2 where = PositionOf(ball);
  ball->SetActive(false);
  Seconds(0.5f);
  EXPECT_EQ(PositionOf(ball), where);
  EXPECT_EQ(BodyOf(ball)->mass(), 0);  // no body while inactive
  ball->SetActive(true);
  EXPECT_NEAR(BodyOf(ball)->velocity().y, speed.y, 1e-4);  // carries on as it was
  EXPECT_GT(BodyOf(ball)->mass(), 0);
  Seconds(0.1f);
  EXPECT_LT(PositionOf(ball).y, where.y);
}

TEST_F(PhysicsTest, AddForceAndImpulse) {
  struct Case {
    ForceMode2D mode;
    float expectedSpeed;  // after one 0.02 s step, for a push of 10 on a mass of 1 (a 1 x 1 box)
  };
  for (const Case& c : {Case{ForceMode2D::Force, 10 * 0.02f}, Case{ForceMode2D::Impulse, 10.f}}) {
    GameObject* go = GameObject::Create("box");
    auto* rb = go->AddComponent<Rigidbody2D>();
    go->AddComponent<BoxCollider2D>();
    rb->SetGravityScale(0);
    ASSERT_NEAR(rb->mass(), 1, 1e-5);
    rb->AddForce({10, 0}, c.mode);
    Physics2D::Simulate(0.02f);
    EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-4);
    Object::DestroyNow(go);
  }
}
