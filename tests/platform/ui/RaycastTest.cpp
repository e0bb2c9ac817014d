// Which graphic the pointer hits: the topmost that takes raycasts, through canvas groups,
// hit filters and masks.
#include <functional>

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Mask.h"

namespace {

// A hit filter that refuses the left half of the screen.
class RightHalfOnly : public Component, public ICanvasRaycastFilter {
  GLASSFUL_COMPONENT(RightHalfOnly)
 public:
  // Counts the calls, so a test can tell that the filter itself was consulted.
  int asked = 0;
  bool IsRaycastLocationValid(Vector2 screenPoint) override {
    ++asked;
    // The point is in window pixels, and 270 is half of the 540-pixel window. At two window pixels
    // to four canvas units, an offset of -200 from the centre arrives as 170 and is refused, while
    // 200 arrives as 370 and passes.
    return screenPoint.x >= 270;
  }
};

class RaycastTest : public UiTest {
 protected:
  // Asks the raycast directly, with no press or release involved. The offset is in canvas units
  // from the centre, and null means that nothing was hit.
  static GameObject* HitAt(Vector2 canvasOffset) {
    Graphic* g = EventSystem::RaycastTop(FromCentre(canvasOffset));
    return g ? g->gameObject() : nullptr;
  }
};

}  // namespace

TEST_F(RaycastTest, TheLastDrawnGraphicUnderThePointWins) {
  // Across the middle line, back covers -200 to 200, front 0 to 200 and child -175 to -125. The
  // point at 150 lies on both back and front, -50 on back alone, and 300 on nothing.
  Image* back = AddImage("back", {400, 400});
  Image* front = AddImage("front", {200, 200}, {100, 0});
  Image* child = AddImage("child", {50, 50}, {-150, 0}, back->transform());  // drawn after back, before front
  EXPECT_EQ(HitAt({150, 0}), front->gameObject());
  EXPECT_EQ(HitAt({-50, 0}), back->gameObject());
  EXPECT_EQ(HitAt({-150, 0}), child->gameObject());
  EXPECT_EQ(HitAt({300, 0}), nullptr);

  std::vector<RaycastResult> all;
  // The list holds every graphic under the point, not just the winner. The child is elsewhere, so
  // two entries are expected, and the greater depth belongs to the one drawn later.
  EventSystem::RaycastAll(FromCentre({150, 0}), all);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].gameObject, front->gameObject());  // topmost first
  EXPECT_EQ(all[1].gameObject, back->gameObject());
  EXPECT_GT(all[0].depth, all[1].depth);
}

TEST_F(RaycastTest, GraphicsThatDoNotTakeThePointerAreSeenThrough) {
  struct Case {
    const char* what;
    std::function<void(Image&)> change;
    bool frontHit;
  };
  // Being invisible or not interactable doesn't let the pointer through: a transparent colour, a
  // group alpha of 0 and a non-interactable group all still give a hit. A group lets it through by
  // blocksRaycasts, and only while the group is enabled.
  const Case cases[] = {
      {"plain", [](Image&) {}, true},
      {"raycastTarget off", [](Image& i) { i.raycastTarget = false; }, false},
      {"disabled", [](Image& i) { i.SetEnabled(false); }, false},
      {"object inactive", [](Image& i) { i.gameObject()->SetActive(false); }, false},
      {"fully transparent", [](Image& i) { i.color.a = 0; }, true},
      {"group alpha 0", [](Image& i) { i.gameObject()->AddComponent<CanvasGroup>()->alpha = 0; }, true},
      {"group not interactable", [](Image& i) { i.gameObject()->AddComponent<CanvasGroup>()->interactable = false; }, true},
      {"group not blocking", [](Image& i) { i.gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, false},
      {"disabled non-blocking group", [](Image& i) {
         auto* g = i.gameObject()->AddComponent<CanvasGroup>();
         g->blocksRaycasts = false;
         g->SetEnabled(false);
       }, true},
  };
  Image* back = AddImage("back", {400, 400});
  for (const auto& c : cases) {
    // Added after back, so it is drawn on top and gets the first chance at the point.
    Image* front = AddImage(c.what, {200, 200});
    c.change(*front);
    EXPECT_EQ(HitAt({0, 0}), c.frontHit ? front->gameObject() : back->gameObject()) << c.what;
    // A front left over from one case would sit over back and take the hit in a later case that
    // expects back.
    Object::DestroyNow(front->gameObject());
  }
}

TEST_F(RaycastTest, NonBlockingGroupsActOnTheirWholeSubtreeUnlessAChildIgnoresThem) {
  RectTransform* group = AddRect("group", canvas->transform(), {400, 400});
  group->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  Image* back = AddImage("back", {1000, 1000});
  // Back was added after the group and would cover it. Moved to the front of the sibling list it
  // is drawn first, so a hit on it means that inner let the pointer through.
  back->transform()->SetAsFirstSibling();
  Image* inner = AddImage("inner", {100, 100}, {}, group);
  EXPECT_EQ(HitAt({0, 0}), back->gameObject());

  auto* own = inner->gameObject()->AddComponent<CanvasGroup>();
  // Cuts inner off from the settings of the groups above it, so the outer blocksRaycasts = false
  // no longer reaches it.
  own->ignoreParentGroups = true;
  EXPECT_EQ(HitAt({0, 0}), inner->gameObject());
  own->blocksRaycasts = false;  // its own setting still counts
  EXPECT_EQ(HitAt({0, 0}), back->gameObject());
}

TEST_F(RaycastTest, AHitFilterOnTheObjectOrAParentDecides) {
  Image* back = AddImage("back", {800, 400});
  Image* front = AddImage("front", {800, 400});
  auto* filter = front->gameObject()->AddComponent<RightHalfOnly>();
  EXPECT_EQ(HitAt({-200, 0}), back->gameObject());
  EXPECT_EQ(HitAt({200, 0}), front->gameObject());
  EXPECT_GT(filter->asked, 0);

  // On a parent it filters the children too.
  Object::DestroyNow(filter);
  RectTransform* holder = AddRect("holder", canvas->transform(), {10, 10});
  holder->gameObject()->AddComponent<RightHalfOnly>();
  // Passing true keeps the world placement, so front still covers both test points. The holder is
  // just 10 units wide, yet its filter decides for points far outside it.
  front->transform()->SetParent(holder, true);
  EXPECT_EQ(HitAt({-200, 0}), back->gameObject());
  EXPECT_EQ(HitAt({200, 0}), front->gameObject());
  holder->gameObject()->GetComponent<RightHalfOnly>()->SetEnabled(false);  // a disabled filter is not asked
  EXPECT_EQ(HitAt({-200, 0}), front->gameObject());
}

TEST_F(RaycastTest, MasksHideTheirChildrenFromThePointerOutsideTheirRectangle) {
  Image* back = AddImage("back", {1000, 1000});
  Image* window = AddImage("window", {200, 200});
  // The window itself takes no hits, so each result below is either the picture let through by the
  // mask or back behind it.
  window->raycastTarget = false;
  window->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
  Image* picture = AddImage("picture", {800, 800}, {}, window->transform());
  EXPECT_EQ(HitAt({0, 0}), picture->gameObject());
  EXPECT_EQ(HitAt({150, 0}), back->gameObject());  // over the picture, outside the mask

  // Turned 45 degrees: the corners of the old square are now outside.
  window->transform()->SetLocalEulerAngles({0, 0, 45});
  // Measured along the turned square's own axes, (90, 90) is 127 units from the centre, past its
  // half side of 100. The picture turns too, but at 800 units it still covers both points.
  EXPECT_EQ(HitAt({90, 90}), back->gameObject());
  EXPECT_EQ(HitAt({130, 0}), picture->gameObject());  // inside the diamond (half-diagonal 141)

  // Nested masks intersect.
  window->transform()->SetLocalEulerAngles({0, 0, 0});
  // The window covers -100 to 100 and this mask 0 to 200, so only 0 to 100 is inside both.
  Image* inner = AddImage("inner", {200, 200}, {100, 0}, window->transform());
  inner->raycastTarget = false;
  inner->gameObject()->AddComponent<Mask>();
  // Passing false keeps the local values, so the picture moves along with its new parent. The
  // offset of -100 then cancels inner's 100 and centres it again. It covers -400 to 400, so the
  // masks alone decide the three hits below.
  picture->transform()->SetParent(inner->transform(), false);
  picture->rectTransform()->anchoredPosition = {-100, 0};
  EXPECT_EQ(HitAt({50, 0}), picture->gameObject());   // in both
  EXPECT_EQ(HitAt({-50, 0}), back->gameObject());     // outer only
  EXPECT_EQ(HitAt({150, 0}), back->gameObject());     // inner only
}

TEST_F(RaycastTest, RotatedAndScaledGraphicsAreHitWhereTheyAreDrawn) {
  Image* bar = AddImage("bar", {400, 40});
  // Turned a quarter, the bar is 40 wide and 400 high, so a point 150 up is on it and one 150 to
  // the side is not.
  bar->transform()->SetLocalEulerAngles({0, 0, 90});
  EXPECT_EQ(HitAt({0, 150}), bar->gameObject());
  EXPECT_EQ(HitAt({150, 0}), nullptr);
  bar->transform()->SetLocalEulerAngles({0, 0, 0});
  // Halving x brings the half width from 200 to 100, which puts 90 inside and 110 outside.
  bar->transform()->SetLocalScale({0.5f, 1, 1});
  EXPECT_EQ(HitAt({90, 0}), bar->gameObject());
  EXPECT_EQ(HitAt({110, 0}), nullptr);
}

TEST_F(RaycastTest, CanvasesAreTriedInSortingOrder) {
  Image* low = AddImage("low", {200, 200});
  auto* topCanvas = GameObject::Create("Overlay", nullptr, true)->AddComponent<Canvas>();
  topCanvas->gameObject()->AddComponent<CanvasScaler>();
  topCanvas->transform()->SetAsFirstSibling();  // first in the hierarchy...
  topCanvas->sortingOrder = 5;                  // ...but sorted above
  // Same size and same centre as low, so the canvases' order alone decides which one is hit.
  Image* high = AddImage("high", {200, 200}, {}, topCanvas->transform());
  EXPECT_EQ(HitAt({0, 0}), high->gameObject());
  // No layout pass or frame follows, so the raycast must use the sorting order as it stands at the
  // call.
  topCanvas->sortingOrder = -1;
  EXPECT_EQ(HitAt({0, 0}), low->gameObject());
  // Graphics outside any canvas are never hit.
  GameObject* loose = GameObject::Create("loose", nullptr, true);
  loose->AddComponent<Image>();
  // With both canvas graphics switched off, the loose image is the only one left that could be
  // hit.
  topCanvas->gameObject()->SetActive(false);
  low->gameObject()->SetActive(false);
  EXPECT_EQ(HitAt({0, 0}), nullptr);
}

