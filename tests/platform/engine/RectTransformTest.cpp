// Setting one axis of a rectangle's local position lands on exactly the values that reading the
// local position and writing it back with that axis changed gives: the other axes keep their
// bits even where the anchor point and the offset do not add up exactly.
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/RectTransform.h"

namespace {

// One layout of a child rectangle in its parent, with the axis to set and its new value. The axis
// is a pointer to a Vector3 member, so the same loop body serves x, y and z.
struct AxisCase {
  const char* name;
  Vector2 parentSize;
  Vector2 anchorMin, anchorMax, pivot;
  Vector2 anchoredPosition;
  float Vector3::*axis;
  float value;
};

// The parent needs its size before this call, since the position read back below depends on it.
// Each case calls this twice with the same input, so both children start with the same bits and a
// later difference can only come from how the axis was set. The unchecked cast requires the new
// child's transform to be a RectTransform.
RectTransform* MakeChild(const AxisCase& c, Transform* parent) {
  auto* rt = static_cast<RectTransform*>(GameObject::CreateChild("child", parent)->transform());
  rt->anchorMin = c.anchorMin;
  rt->anchorMax = c.anchorMax;
  rt->pivot = c.pivot;
  rt->anchoredPosition = c.anchoredPosition;
  // Puts a nonzero depth in place, so the x and y cases would notice if setting their axis cleared
  // z.
  rt->SetLocalPosition({rt->localPosition().x, rt->localPosition().y, 0.3f});
  return rt;
}

}  // namespace

TEST_F(EngineTest, OneAxisOfARectanglesPositionKeepsTheOthersToTheBit) {
  const std::vector<AxisCase> cases = {
      {"x, centred", {1080, 1920}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.1f, 0.7f}, &Vector3::x, 12.34f},
      {"y, centred", {1080, 1920}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.1f, 0.7f}, &Vector3::y, -3.21f},
      {"x, stretched, pivot off centre", {399.7f, 1234.5f}, {0.13f, 0.2f}, {0.91f, 0.77f}, {0.3f, 0.9f},
       {-0.37f, 1e-3f}, &Vector3::x, 7.77f},
      {"y, stretched, pivot off centre", {399.7f, 1234.5f}, {0.13f, 0.2f}, {0.91f, 0.77f}, {0.3f, 0.9f},
       {-0.37f, 1e-3f}, &Vector3::y, -0.001f},
      {"z", {333.3f, 777.7f}, {0.1f, 0.1f}, {0.1f, 0.1f}, {0, 1}, {0.2f, 0.3f}, &Vector3::z, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* parentObject = GameObject::Create("parent", nullptr, true);
    auto* parent = static_cast<RectTransform*>(parentObject->transform());
    parent->sizeDelta = c.parentSize;
    RectTransform* oneAxis = MakeChild(c, parent);
    RectTransform* readAndWrite = MakeChild(c, parent);

    oneAxis->SetLocalPositionAxis(c.axis, c.value);
    Vector3 p = readAndWrite->localPosition();
    // Member access binds tighter than the pointer-to-member operator, so this reads as
    // p.*(c.axis).
    p.*c.axis = c.value;
    readAndWrite->SetLocalPosition(p);

    // Compared without a tolerance, because a rounding difference is exactly what the test looks
    // for.
    EXPECT_EQ(oneAxis->anchoredPosition.x, readAndWrite->anchoredPosition.x);
    EXPECT_EQ(oneAxis->anchoredPosition.y, readAndWrite->anchoredPosition.y);
    EXPECT_EQ(oneAxis->localPosition().z, readAndWrite->localPosition().z);
    EXPECT_EQ(oneAxis->localPosition().*c.axis, readAndWrite->localPosition().*c.axis);
    Object::DestroyNow(parentObject);
  }
}

TEST_F(EngineTest, OneAxisOfAPlainTransformsPosition) {
  GameObject* go = GameObject::Create("plain");
  go->transform()->SetLocalPosition({1, 2, 3});
  go->transform()->SetLocalPositionAxis(&Vector3::y, 9);
  EXPECT_EQ(go->transform()->localPosition(), (Vector3{1, 9, 3}));
}
