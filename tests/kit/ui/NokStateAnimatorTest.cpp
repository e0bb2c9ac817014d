// Posing a transform from a number along a list of poses, animating that number, and the
// static operations that reach animators by name.
#include "NokAnimatorFixture.h"
#include "kit/ui/NokStateAnimator.h"
#include "platform/engine/Transform.h"

namespace {

using Pose = NokStateAnimator::State;

// Three poses whose parts differ, so each blend shows in position, angle and scale.
std::vector<Pose> ThreePoses() {
  // Each pose is given as position, angles and scale. The last pose has a different scale on every
  // axis, so a mixed-up axis shows.
  return {Pose({0, 0, 0}, {0, 0, 0}, {1, 1, 1}),
          Pose({100, 0, 0}, {0, 0, 90}, {2, 2, 2}),
          Pose({100, 200, 0}, {0, 0, 300}, {4, 2, 1})};
}

// Every animator here gets the same three poses at indexes 0 to 2. The whole part of a value picks
// a pose and its successor, and the fraction says how far to blend between them.
class NokStateAnimatorTest : public KitAnimTest {
 protected:
  // The object is switched off before the component is added, so the name and poses are in place
  // by the first enable, which poses the transform at once. With `active` false the animator is
  // never enabled.
  NokStateAnimator* Make(const std::string& name, bool active = true) {
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    auto* anim = go->AddComponent<NokStateAnimator>();
    anim->nameObj = name;
    anim->stateList = ThreePoses();
    go->SetActive(active);
    return anim;
  }
  // Angles are compared by their shortest difference, so 247.5 and -112.5 count as equal. The z
  // position is not compared.
  static void ExpectPose(const Transform* t, Vector3 pos, float angleZ, Vector3 scale, const std::string& what) {
    const Vector3 p = t->localPosition();
    EXPECT_NEAR(p.x, pos.x, 1e-3f) << what;
    EXPECT_NEAR(p.y, pos.y, 1e-3f) << what;
    EXPECT_NEAR(Math::DeltaAngle(t->localEulerAngles().z, angleZ), 0.f, 1e-2f) << what;
    const Vector3 s = t->localScale();
    EXPECT_NEAR(s.x, scale.x, 1e-4f) << what;
    EXPECT_NEAR(s.y, scale.y, 1e-4f) << what;
    EXPECT_NEAR(s.z, scale.z, 1e-4f) << what;
  }
};

}  // namespace

TEST_F(NokStateAnimatorTest, ValuesBlendNeighbouringPosesAndOthersLeaveThePose) {
  struct Case {
    float value;
    bool poses;
    Vector3 pos;
    float angleZ;
    Vector3 scale;
  };
  // For 1.75 the blend runs from pose 1 to pose 2 at 0.75: y is 0.75 * 200 = 150, and the x scale
  // is 2 + 0.75 * 2 = 3.5. The value 2 names the last pose, which has no successor to blend with,
  // so it leaves the transform alone.
  const Case cases[] = {
      {0.f, true, {0, 0, 0}, 0, {1, 1, 1}},
      {0.5f, true, {50, 0, 0}, 45, {1.5f, 1.5f, 1.5f}},
      // Angles are blended as numbers: 90 -> 300 passes 247.5, not the short way through 0.
      {1.75f, true, {100, 150, 0}, 247.5f, {3.5f, 2, 1.25f}},
      {2.f, false, {}, 0, {}},
      {-0.1f, false, {}, 0, {}},
      {7.f, false, {}, 0, {}},
  };
  NokStateAnimator* anim = Make("door");
  Transform* t = anim->transform();
  for (const Case& c : cases) {
    const std::string what = "value " + std::to_string(c.value);
    // No pose or blend gives -7, so a result left over from the previous case cannot pass for a
    // new one.
    const Vector3 marker{-7, -7, -7};
    t->SetLocalPosition(marker);
    t->SetLocalScale(marker);
    // Forcing the notification makes the first case count, since the animator already holds 0.
    anim->stateValue.SetValueAndForceNotify(c.value);
    if (c.poses) {
      ExpectPose(t, c.pos, c.angleZ, c.scale, what);
    } else {
      EXPECT_EQ(t->localPosition(), marker) << what;
      EXPECT_EQ(t->localScale(), marker) << what;
    }
  }
}

TEST_F(NokStateAnimatorTest, ASinglePoseNeverPoses) {
  NokStateAnimator* anim = Make("single");
  // With one pose even the value 0 has no neighbour, so the position set below must survive the
  // notification.
  anim->stateList = {Pose({5, 5, 0}, {}, {1, 1, 1})};
  anim->transform()->SetLocalPosition({1, 2, 3});
  anim->stateValue.SetValueAndForceNotify(0.f);
  EXPECT_EQ(anim->transform()->localPosition(), Vector3(1, 2, 3));
}

TEST_F(NokStateAnimatorTest, FollowsItsValueOnlyWhileEnabledAndPosesOnceMoreWhenDisabled) {
  NokStateAnimator* anim = Make("lid", false);
  // Set while the animator is still inactive, so only the enable can bring this value to the
  // transform.
  anim->stateValue.SetValue(1.f);
  anim->gameObject()->SetActive(true);  // the current value at once
  ExpectPose(anim->transform(), {100, 0, 0}, 90, {2, 2, 2}, "enabled");
  EXPECT_TRUE(anim->isScene);

  anim->transform()->SetLocalPosition({9, 9, 0});
  anim->gameObject()->SetActive(false);
  ExpectPose(anim->transform(), {100, 0, 0}, 90, {2, 2, 2}, "disable poses once more");

  // The value moves to 0 but the transform keeps pose 1 until the next enable reads it.
  anim->stateValue.SetValue(0.f);
  EXPECT_EQ(anim->transform()->localPosition(), Vector3(100, 0, 0)) << "not followed while disabled";
  anim->gameObject()->SetActive(true);
  ExpectPose(anim->transform(), {0, 0, 0}, 0, {1, 1, 1}, "enabled again");
}

TEST_F(NokStateAnimatorTest, TweenAnimatorRunsTheValueAndANewOneReplacesIt) {
  NokStateAnimator* anim = Make("arm");
  // The arguments are duration, start, end and ease. The last flag, when true, ignores the given
  // start and runs from the current value.
  anim->TweenAnimator(1.f, 0.f, 2.f, tween::Ease::Linear, false);
  Seconds(0.25f);
  EXPECT_NEAR(anim->stateValue.Value(), 0.5f, 1e-3f);
  ExpectPose(anim->transform(), {50, 0, 0}, 45, {1.5f, 1.5f, 1.5f}, "a quarter of the way");

  // From where it stands, down to 0 in 0.5 s; the first run must not go on writing.
  anim->TweenAnimator(0.5f, 2.f, 0.f, tween::Ease::Linear, true);
  // Half of the way from 0.5 to 0 is 0.25; a run from the given start of 2 would stand at 1.
  Seconds(0.25f);
  EXPECT_NEAR(anim->stateValue.Value(), 0.25f, 1e-3f);
  // Long enough for the first run to have reached 2 if it were still writing.
  Seconds(1.f);
  EXPECT_FLOAT_EQ(anim->stateValue.Value(), 0.f);

  // From the given start: the value jumps there at the first step.
  anim->TweenAnimator(0.5f, 1.f, 2.f, tween::Ease::Linear, false);
  Frames(1);
  // One frame of 1/60 s is 1/30 of the 0.5 s run, over a distance of 1.
  EXPECT_NEAR(anim->stateValue.Value(), 1.f + 1.f / 30.f, 1e-3f);
}

TEST_F(NokStateAnimatorTest, StaticOperationsReachOnlyActiveAnimatorsButFindSeesAll) {
  NokStateAnimator* active = Make("wheel");
  // Shares its name with the active one, so only its inactive state can keep the calls below from
  // reaching it.
  NokStateAnimator* sleeping = Make("wheel", false);
  NokStateAnimator* other = Make("other");

  NokStateAnimator::SetStateValue("wheel", 1.5f);
  EXPECT_FLOAT_EQ(active->stateValue.Value(), 1.5f);
  EXPECT_FLOAT_EQ(sleeping->stateValue.Value(), 0.f);
  EXPECT_FLOAT_EQ(other->stateValue.Value(), 0.f);

  // The active animator stands at 1.5, so ending at 1 shows that the run took place.
  NokStateAnimator::PlayAnima("wheel", 0.5f, 0.f, 1.f, tween::Ease::Linear, false);
  Seconds(1.f);
  EXPECT_FLOAT_EQ(active->stateValue.Value(), 1.f);
  EXPECT_FLOAT_EQ(sleeping->stateValue.Value(), 0.f) << "an inactive animator is not played";

  // With the active namesake gone, only the inactive animator can answer to the name.
  Object::DestroyNow(active->gameObject());
  EXPECT_EQ(NokStateAnimator::FindAnimator("wheel"), sleeping);
  EXPECT_EQ(NokStateAnimator::FindAnimator("other"), other);
  EXPECT_EQ(NokStateAnimator::FindAnimator("nobody"), nullptr);
}
