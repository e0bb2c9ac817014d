// World values read inside a CachedWorldValues scope, and the stamps that tell whether a
// transform's world values can have changed. Both must give exactly what a fresh reading
// gives: the physics sync compares poses bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <ostream>

#include "EngineFixture.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/TransformStamp.h"

namespace {

// A rectangle chain root > middle > leaf with turns, scales and stretched anchors, so every
// level's rectangle, place and turn feeds the leaf's world values.
class TransformCacheTest : public EngineTest {
 protected:
  // The base set-up runs first, and the objects are made from the top down because each child
  // needs its parent's transform to hang from.
  void SetUp() override {
    EngineTest::SetUp();
    root = GameObject::Create("root", nullptr, true)->transform();
    middle = GameObject::CreateChild("middle", root)->transform();
    leaf = GameObject::CreateChild("leaf", middle)->transform();
    auto* r = static_cast<RectTransform*>(root);
    r->sizeDelta = {540, 960};
    // A canvas-like scale: 540 local units across become 5.4 world units, so a lost root scale
    // would throw the leaf's values far off.
    r->SetLocalScale({0.01f, 0.01f, 1});
    auto* m = static_cast<RectTransform*>(middle);
    // These anchors span 0.8 of the parent's width and 0.5 of its height, so a new root size also
    // changes this rectangle and, through it, the leaf.
    m->anchorMin = {0.1f, 0.2f};
    m->anchorMax = {0.9f, 0.7f};
    m->sizeDelta = {-12, 30};
    m->SetLocalEulerAngles({0, 0, 17});
    auto* l = static_cast<RectTransform*>(leaf);
    l->anchorMin = {0, 0};
    l->anchorMax = {1, 0};
    l->pivot = {0.3f, 0.8f};
    l->anchoredPosition = {33, -7};
    l->SetLocalEulerAngles({0, 0, -41});
    l->SetLocalScale({1.5f, 0.75f, 1});
  }

  // One full set of world readings, held by value so that it can be compared after the transforms
  // have changed or a scope has ended.
  struct World {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    Matrix4x4 matrix, inverse;
    Rect rect;
  };
  // The cast to RectTransform is unchecked, so t must be one. Braces evaluate from left to right,
  // so inside a scope the later readings come after the earlier ones may have filled the cache.
  static World Read(const Transform* t) {
    return {t->position(), t->rotation(), t->lossyScale(), t->localToWorldMatrix(), t->worldToLocalMatrix(),
            static_cast<const RectTransform*>(t)->rect()};
  }
  // Compares bytes, not values: == would call 0 and -0 equal and a NaN different from itself.
  // Going member by member lets a failure name the value that differs.
  static void ExpectSameBits(const World& a, const World& b) {
    EXPECT_EQ(0, std::memcmp(&a.position, &b.position, sizeof a.position));
    EXPECT_EQ(0, std::memcmp(&a.rotation, &b.rotation, sizeof a.rotation));
    EXPECT_EQ(0, std::memcmp(&a.scale, &b.scale, sizeof a.scale));
    EXPECT_EQ(0, std::memcmp(a.matrix.m, b.matrix.m, sizeof a.matrix.m));
    EXPECT_EQ(0, std::memcmp(a.inverse.m, b.inverse.m, sizeof a.inverse.m));
    EXPECT_EQ(0, std::memcmp(&a.rect, &b.rect, sizeof a.rect));
  }

  Transform* root = nullptr;
  Transform* middle = nullptr;
  Transform* leaf = nullptr;
};

// The reference is read before the scope object exists, so it cannot come from the cache under
// test.
TEST_F(TransformCacheTest, ValuesInsideAScopeAreThoseOutside) {
  const World outside = Read(leaf);
  const Transform::CachedWorldValues cached;
  ExpectSameBits(outside, Read(leaf));
  ExpectSameBits(outside, Read(leaf));  // the second reading comes from the cache
}

// One setter call, the level it is made on, and the name shown in the test's name.
struct SetterCase {
  const char* name;
  int level;  // 0 root, 1 middle, 2 leaf
  std::function<void(Transform&)> change;
};
// GoogleTest finds this by argument lookup, so it must stay in the namespace of SetterCase.
// Failures then show the case's name instead of raw bytes.
void PrintTo(const SetterCase& c, std::ostream* os) { *os << c.name; }

class TransformCacheSetterTest : public TransformCacheTest, public ::testing::WithParamInterface<SetterCase> {};

// A change through a setter inside the scope shows at once on the changed transform and on
// everything below it, exactly as a fresh reading after the scope.
TEST_P(TransformCacheSetterTest, ChangeThroughASetterShowsBelowIt) {
  Transform* levels[] = {root, middle, leaf};
  Transform* changed = levels[GetParam().level];
  // Declared outside the block so that they outlive the scope and can be held against fresh
  // readings.
  World inside, middleInside;
  {
    const Transform::CachedWorldValues cached;
    // Both transforms are read before the change to fill the cache. Without that, a setter that
    // failed to drop old values would go unnoticed.
    const World before = Read(leaf);
    Read(middle);
    GetParam().change(*changed);
    inside = Read(leaf);
    middleInside = Read(middle);
    // Guards the case itself: if the change left the leaf as it was, stale values would pass the
    // comparisons below.
    EXPECT_NE(0, std::memcmp(&before, &inside, sizeof before)) << "the change does not reach the leaf";
  }
  ExpectSameBits(Read(leaf), inside);
  ExpectSameBits(Read(middle), middleInside);
}

// The cases cover each level, local and world setters, size and parent. The last lambda turns
// names into test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Setters, TransformCacheSetterTest,
    ::testing::Values(SetterCase{"RootScale", 0, [](Transform& t) { t.SetLocalScale({0.02f, 0.01f, 1}); }},
                      SetterCase{"RootPosition", 0, [](Transform& t) { t.SetLocalPosition({5, 6, 0}); }},
                      SetterCase{"MiddleRotation", 1, [](Transform& t) { t.SetLocalEulerAngles({0, 0, 80}); }},
                      SetterCase{"MiddleWorldRotation", 1, [](Transform& t) { t.SetRotation(Quaternion::AngleZ(3)); }},
                      SetterCase{"MiddleSize",
                                 1,
                                 [](Transform& t) { static_cast<RectTransform&>(t).SetSizeWithCurrentAnchors(true, 700); }},
                      SetterCase{"LeafWorldPosition", 2, [](Transform& t) { t.SetPosition({1, 2, 0}); }},
                      SetterCase{"LeafRotation", 2, [](Transform& t) { t.SetLocalRotation(Quaternion::AngleZ(9)); }},
                      SetterCase{"LeafReparented", 2, [](Transform& t) { t.SetParent(t.parent()->parent(), false); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Checks that cached values end with their scope and are not picked up by the next one.
TEST_F(TransformCacheTest, AnEarlierScopeLeavesNothingBehind) {
  { const Transform::CachedWorldValues cached; Read(leaf); }
  // Writing the field calls no setter that could drop cached values. If the first scope's values
  // survived, the last reading would still show the old middle size.
  static_cast<RectTransform*>(middle)->sizeDelta = {100, 100};  // a field, outside any scope
  const World fresh = Read(leaf);
  const Transform::CachedWorldValues cached;
  ExpectSameBits(fresh, Read(leaf));
}

// ---- Stamps -----------------------------------------------------------------------------

struct StampCase {
  const char* name;
  // Takes the whole chain, so that a case can change something above, at or beside the stamped
  // leaf.
  std::function<void(Transform& root, Transform& middle, Transform& leaf)> change;
  // What Matches must answer after the change.
  bool stillMatches;
};
void PrintTo(const StampCase& c, std::ostream* os) { *os << c.name; }

class TransformStampTest : public TransformCacheTest, public ::testing::WithParamInterface<StampCase> {};

// Takes a stamp of the leaf, applies one change and asks whether the stamp still holds.
TEST_P(TransformStampTest, MatchesOnlyWhileNothingAboveOrAtTheTransformChanged) {
  TransformStamp stamp;
  EXPECT_FALSE(stamp.Matches(*leaf));  // nothing taken yet
  stamp.Take(*leaf);
  // Must hold before the change; otherwise a stamp that matches nothing would pass the cases that
  // expect false.
  ASSERT_TRUE(stamp.Matches(*leaf));
  GetParam().change(*root, *middle, *leaf);
  EXPECT_EQ(GetParam().stillMatches, stamp.Matches(*leaf));
}

// Gives the cases direct access to fields such as sizeDelta, whose writes pass through no setter,
// so the stamp has to notice the new values by itself.
RectTransform& AsRect(Transform& t) { return static_cast<RectTransform&>(t); }

INSTANTIATE_TEST_SUITE_P(
    Changes, TransformStampTest,
    ::testing::Values(
        StampCase{"Nothing", [](Transform&, Transform&, Transform&) {}, true},
        StampCase{"SameValuesWrittenAgain", [](Transform&, Transform& m, Transform& l) {
                    // Writing equal values back must not spoil the stamp: what counts is the
                    // value, not the act of writing.
                    AsRect(m).sizeDelta = AsRect(m).sizeDelta;
                    l.SetLocalRotation(l.localRotation());
                  }, true},
        StampCase{"ASibling", [](Transform& r, Transform&, Transform&) {
                    // The sibling hangs under root but is not on the path from the leaf up, so it
                    // cannot affect the leaf.
                    GameObject::CreateChild("sibling", &r)->transform()->SetLocalScale({3, 3, 3});
                  }, true},
        StampCase{"RootSizeField", [](Transform& r, Transform&, Transform&) { AsRect(r).sizeDelta.x += 1; }, false},
        StampCase{"RootScale", [](Transform& r, Transform&, Transform&) { r.SetLocalScale({1, 1, 1}); }, false},
        StampCase{"MiddleAnchorField", [](Transform&, Transform& m, Transform&) { AsRect(m).anchorMax.y = 0.8f; }, false},
        StampCase{"MiddlePivotField", [](Transform&, Transform& m, Transform&) { AsRect(m).pivot.x = 0; }, false},
        StampCase{"MiddleDepth", [](Transform&, Transform& m, Transform&) { m.SetLocalPosition({0, 0, 4}); }, false},
        StampCase{"LeafAnchoredField", [](Transform&, Transform&, Transform& l) { AsRect(l).anchoredPosition.y = 1; }, false},
        StampCase{"LeafAnchorMinField", [](Transform&, Transform&, Transform& l) { AsRect(l).anchorMin.x = 0.5f; }, false},
        StampCase{"LeafRotation", [](Transform&, Transform&, Transform& l) { l.SetLocalEulerAngles({0, 0, 1}); }, false},
        StampCase{"NegativeZeroTurn", [](Transform&, Transform&, Transform& l) {
                    Quaternion q = l.localRotation();
                    // 0 and -0 compare equal but differ in their sign bit. Since poses must agree
                    // bit for bit, the stamp has to treat this as a change.
                    q.x = q.x == 0 ? -0.f : q.x;
                    l.SetLocalRotation(q);
                  }, false},
        StampCase{"LeafMovedUp", [](Transform& r, Transform&, Transform& l) { l.SetParent(&r, false); }, false},
        StampCase{"ChainGrewAbove", [](Transform& r, Transform&, Transform&) {
                    // The leaf's chain grows from three transforms to four while the three stamped
                    // ones keep their own local values.
                    Transform* top = GameObject::Create("top", nullptr, true)->transform();
                    r.SetParent(top, false);
                  }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// NaN is unequal to itself, so a stamp comparing floats with == would fail here although nothing
// changed.
TEST_F(TransformCacheTest, AStampOfUnchangedNaNValuesMatches) {
  static_cast<RectTransform*>(middle)->sizeDelta.x = std::numeric_limits<float>::quiet_NaN();
  TransformStamp stamp;
  stamp.Take(*leaf);
  EXPECT_TRUE(stamp.Matches(*leaf));
}

TEST_F(TransformCacheTest, AChainDeeperThanAStampHoldsNeverMatches) {
  Transform* t = leaf;
  // Twelve more below the leaf make a chain of fifteen. A stamp that cannot hold it whole must
  // refuse, since matching on a part could miss a change in the rest.
  for (int i = 0; i < 12; ++i) t = GameObject::CreateChild("deeper", t)->transform();
  TransformStamp stamp;
  stamp.Take(*t);
  EXPECT_FALSE(stamp.Matches(*t));
}

// Nothing changes between Take and Matches, so only Clear can account for the refusal.
TEST_F(TransformCacheTest, AClearedStampDoesNotMatch) {
  TransformStamp stamp;
  stamp.Take(*leaf);
  stamp.Clear();
  EXPECT_FALSE(stamp.Matches(*leaf));
}

}  // namespace
