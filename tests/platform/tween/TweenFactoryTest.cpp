// What each kind of tween drives, and how rotations find their way.
#include <functional>
#include <vector>

#include "TweenFixture.h"

using tween::Ease;
using tween::RotateMode;

namespace {

// Compares each axis on its own with an absolute tolerance, so a failure names the axis and the
// other two are still checked.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// One row of the table: `make` starts a tween on the mover it is given, and `read` picks the space
// in which `expected` is stated, world or local, which differ here because the parent is offset.
struct FactoryCase {
  const char* name;
  std::function<tween::TweenHandle(Transform*)> make;
  std::function<Vector3(Transform*)> read;
  Vector3 expected;
};

Vector3 World(Transform* t) { return t->position(); }
Vector3 Local(Transform* t) { return t->localPosition(); }
Vector3 LocalScale(Transform* t) { return t->localScale(); }
Vector3 LocalEuler(Transform* t) { return t->localEulerAngles(); }

// Single-axis rows expect the other two components at their starting values, so they also catch a
// tween that writes the whole vector: MoveX to 7 must give (7, 2, 3), and ScaleX to 1.1 must give
// (1.1, 1, 1).
TEST_F(TweenTest, EachTransformTweenReachesItsEndAndLeavesTheRest) {
  // The mover sits at local (1, 2, 3) under a parent at (5, 0, 0): world (6, 2, 3).
  const std::vector<FactoryCase> cases = {
      {"Move", [](Transform* t) { return tween::Move(t, {10, 1, 0}, 1); }, World, {10, 1, 0}},
      {"MoveX", [](Transform* t) { return tween::MoveX(t, 7, 1); }, World, {7, 2, 3}},
      {"MoveY", [](Transform* t) { return tween::MoveY(t, 7, 1); }, World, {6, 7, 3}},
      {"MoveZ", [](Transform* t) { return tween::MoveZ(t, 7, 1); }, World, {6, 2, 7}},
      {"MoveLocal", [](Transform* t) { return tween::MoveLocal(t, {-1, 1, 0}, 1); }, Local, {-1, 1, 0}},
      {"MoveLocalX", [](Transform* t) { return tween::MoveLocalX(t, 9, 1); }, Local, {9, 2, 3}},
      {"MoveLocalY", [](Transform* t) { return tween::MoveLocalY(t, 9, 1); }, Local, {1, 9, 3}},
      {"MoveLocalZ", [](Transform* t) { return tween::MoveLocalZ(t, 9, 1); }, Local, {1, 2, 9}},
      {"Scale", [](Transform* t) { return tween::Scale(t, Vector3{2, 3, 4}, 1); }, LocalScale, {2, 3, 4}},
      {"Scale uniform", [](Transform* t) { return tween::Scale(t, 0.5f, 1); }, LocalScale, {0.5f, 0.5f, 0.5f}},
      {"ScaleX", [](Transform* t) { return tween::ScaleX(t, 1.1f, 1); }, LocalScale, {1.1f, 1, 1}},
      {"ScaleY", [](Transform* t) { return tween::ScaleY(t, 1.1f, 1); }, LocalScale, {1, 1.1f, 1}},
      {"ScaleZ", [](Transform* t) { return tween::ScaleZ(t, 1.1f, 1); }, LocalScale, {1, 1, 1.1f}},
      {"RotateLocal", [](Transform* t) { return tween::RotateLocal(t, {0, 0, 90}, 1); }, LocalEuler, {0, 0, 90}},
  };
  for (const FactoryCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new parent and mover for each row, so that no row starts from the pose the previous one
    // ended in.
    Transform* parent = MakeTransform("parent", {5, 0, 0});
    Transform* mover = GameObject::CreateChild("mover", parent)->transform();
    mover->SetLocalPosition({1, 2, 3});
    auto h = c.make(mover);
    EXPECT_TRUE(h.IsActive());
    // Sixty steps of 1/60 s make up the one-second duration, so the handle must have gone inactive
    // by the last of them.
    Frames(60);
    EXPECT_FALSE(h.IsActive());
    ExpectNear(c.read(mover), c.expected);
    Object::DestroyNow(parent->gameObject());
  }
}

TEST_F(TweenTest, AnchorPosMovesTheAnchoredPosition) {
  RectTransform* r = MakeRect("panel");
  r->anchoredPosition = {100, 0};
  tween::AnchorPos(r, {0, -40}, 0.3f).SetEase(Ease::Linear);
  // Nine frames are half of 0.3 s, so the linear tween is midway from (100, 0) to (0, -40), at
  // (50, -20).
  Frames(9);
  EXPECT_NEAR(r->anchoredPosition.x, 50, 1e-3);
  EXPECT_NEAR(r->anchoredPosition.y, -20, 1e-3);
  Frames(9);
  // Compared without tolerance: the last tick must land on the target itself.
  EXPECT_EQ(r->anchoredPosition, (Vector2{0, -40}));
}

TEST_F(TweenTest, FreeTweensDriveFloatsVectorsAndColours) {
  TweenValues* v = MakeValues("values");
  v->point = {1, 1, 1};
  tween::To([v] { return v->alpha; }, [v](float a) { v->alpha = a; }, 1, 0.5f, v).SetEase(Ease::Linear);
  // The tweens without a linear ease are checked only at their end, where the default curve no
  // longer matters.
  tween::To([v] { return v->offset; }, [v](Vector2 o) { v->offset = o; }, Vector2{4, -2}, 0.5f, v);
  // Relative, so the vector is an offset from the value at the start: (1, 1, 1) + (1, 2, 3) = (2,
  // 3, 4).
  tween::To([v] { return v->point; }, [v](Vector3 p) { v->point = p; }, Vector3{1, 2, 3}, 0.5f, v).SetRelative(true);
  tween::To([v] { return v->tint; }, [v](Color c) { v->tint = c; }, Color{1, 0, 0, 0}, 0.5f, v);
  Frames(15);
  EXPECT_NEAR(v->alpha, 0.5f, 1e-4);
  Frames(15);
  EXPECT_EQ(v->alpha, 1);
  EXPECT_EQ(v->offset, (Vector2{4, -2}));
  EXPECT_EQ(v->point, (Vector3{2, 3, 4}));
  EXPECT_EQ(v->tint, (Color{1, 0, 0, 0}));

  // Without both callables there is nothing to drive.
  EXPECT_FALSE(tween::To(std::function<float()>{}, [](float) {}, 1, 1).IsActive());
}

// Frame-by-frame z angles of a rotation over one second, as the transform reports them.
std::vector<float> SampleZ(Transform* t, int frames) {
  std::vector<float> z;
  for (int i = 0; i < frames; ++i) {
    // The reading follows the step, so z[i] is the angle after i + 1 frames: z[29] is the pose at
    // half a second.
    Engine::Frame(1.f / 60.f);
    z.push_back(t->localEulerAngles().z);
  }
  return z;
}

// Adds up the signed shortest steps between readings, so a wrap from 359 to 1 counts as +2 and the
// sign tells the direction. This holds only while a frame turns less than 180 degrees; the fastest
// spin here, 720 degrees in 60 frames, makes 12.
float TotalTurn(float startZ, const std::vector<float>& z) {
  float total = 0, previous = startZ;
  for (float a : z) {
    total += Math::DeltaAngle(previous, a);
    previous = a;
  }
  return total;
}

TEST_F(TweenTest, FastBeyond360CountsWholeTurns) {
  Transform* t = MakeTransform("spinner");
  // As an orientation 720 degrees equals no turn at all, so the end pose alone could not show
  // whether the spinner moved; the samples and the summed turn do.
  tween::RotateLocal(t, {0, 0, 720}, 1, RotateMode::FastBeyond360).SetRelative(true).SetEase(Ease::Linear);
  const std::vector<float> z = SampleZ(t, 60);
  EXPECT_NEAR(z[14], 180, 0.01);  // a quarter of the time: half of the first turn
  // Measured as a difference because the reading may fall just below 360 as well as just above 0.
  EXPECT_NEAR(Math::DeltaAngle(z[29], 0), 0, 0.01);  // halfway: one full turn
  // After 45 frames the turn is 540 degrees, which reads as 180.
  EXPECT_NEAR(z[44], 180, 0.01);  // half of the second turn
  EXPECT_NEAR(TotalTurn(0, z), 720, 0.05);
}

TEST_F(TweenTest, FastRotationTakesTheShortestWay) {
  Transform* t = MakeTransform("dial");
  t->SetLocalEulerAngles({0, 0, 350});
  // From 350 to 10 is 20 degrees forward through 0, or 340 backward through 180.
  tween::RotateLocal(t, {0, 0, 10}, 1, RotateMode::Fast).SetEase(Ease::Linear);
  const std::vector<float> z = SampleZ(t, 60);
  EXPECT_NEAR(Math::DeltaAngle(z[29], 0), 0, 0.01);  // halfway it passes 0, not 180
  // Each sample must stay within 10 degrees of 0, which the long way round would break.
  for (float a : z) EXPECT_LE(std::abs(Math::DeltaAngle(a, 0)), 10.01f);
  EXPECT_NEAR(TotalTurn(350, z), 20, 0.01);
  EXPECT_NEAR(z.back(), 10, 0.01);

  // A relative three-quarter turn is the same orientation as a quarter turn back.
  Transform* u = MakeTransform("dial2");
  // The signed total of -90 proves the direction: a turn of +270 would end in the same pose.
  tween::RotateLocal(u, {0, 0, 270}, 1, RotateMode::Fast).SetRelative(true).SetEase(Ease::Linear);
  EXPECT_NEAR(TotalTurn(0, SampleZ(u, 60)), -90, 0.01);
}

TEST_F(TweenTest, WorldRotationAccountsForTheParent) {
  Transform* parent = MakeTransform("parent");
  parent->SetLocalEulerAngles({0, 0, 90});
  Transform* child = GameObject::CreateChild("child", parent)->transform();
  // The target is a world angle, so under a parent turned by 90 the child's own angle must end at
  // 180 - 90 = 90.
  tween::Rotate(child, {0, 0, 180}, 0.5f);
  Frames(30);
  EXPECT_NEAR(child->eulerAngles().z, 180, 0.01);
  EXPECT_NEAR(child->localEulerAngles().z, 90, 0.01);
}

}  // namespace
