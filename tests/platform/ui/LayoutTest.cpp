// Rectangles laid out inside the canvas, the canvas over the screen and in the world, and the
// aspect-ratio fitter.
#include <cmath>
#include <functional>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/AspectRatioFitter.h"

namespace {

// A rectangle's corners in canvas units (bottom-left origin), via the world.
Rect CanvasRectOf(const RectTransform* rt, const CanvasMapping& m) {
  // Corners 0 and 2 are opposite ones, bottom-left and top-right. Two are enough for an upright
  // rectangle; a turned one would need all four. Going through the world brings the parents' and
  // the canvas's own transforms into the result.
  Vector3 w[4];
  rt->GetWorldCorners(w);
  const Vector2 lo = m.WorldToCanvas(w[0].xy());
  const Vector2 hi = m.WorldToCanvas(w[2].xy());
  return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// The tolerance is in the units of the rectangles passed in, and the label tells which table row
// failed.
void ExpectRectNear(const Rect& got, const Rect& want, const std::string& what, float tolerance = 0.01f) {
  EXPECT_NEAR(got.x, want.x, tolerance) << what;
  EXPECT_NEAR(got.y, want.y, tolerance) << what;
  EXPECT_NEAR(got.width, want.width, tolerance) << what;
  EXPECT_NEAR(got.height, want.height, tolerance) << what;
}

class LayoutTest : public UiTest {};

}  // namespace

TEST_F(LayoutTest, AnchorsPivotAndOffsetsPlaceRectanglesInTheCanvas) {
  struct Case {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // in canvas units, bottom-left origin
  };
  // Size is the anchor span times the parent's size plus sizeDelta. The pivot lands on the point
  // between the anchors plus anchoredPosition, and the corner is pivot × size below and left of
  // it. For the top strip: width 1080 - 80 = 1000, height 80, pivot at (540, 1920 - 50 = 1870), so
  // the corner is (540 - 500, 1870 - 80) = (40, 1790).
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
      {"centred, moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -40}, {200, 100}, {470, 870, 200, 100}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {970, 1850, 100, 50}},
      {"pivot top-left at the centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {200, 100}, {540, 860, 200, 100}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}, {50, 100, 980, 1720}},
      {"stretched, pivot at a corner", {0, 0}, {1, 1}, {0, 0}, {25, 0}, {-100, -200}, {25, 0, 980, 1720}},
      {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, -50}, {-80, 80}, {40, 1790, 1000, 80}},
      {"right half", {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {540, 0, 540, 1920}},
  };
  for (const auto& c : cases) {
    RectTransform* rt = AddRect(c.what, canvas->transform(), c.sizeDelta);
    // The fields are written after the rectangle is made and no layout pass follows, so the
    // corners read below must come from the current values.
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.anchoredPosition;
    ExpectRectNear(CanvasRectOf(rt, canvas->mapping()), c.expected, c.what);
    // rect() is the local size, read without the trip through the world, so an error in the size
    // shows apart from one in the mapping.
    EXPECT_NEAR(rt->rect().width, c.expected.width, 0.01f) << c.what;
  }
}

TEST_F(LayoutTest, NestedRectanglesFollowTheirParentsRectangle) {
  // The parent's centre is at (440, 1010), so its corner is (340, 960). The child spans the middle
  // half: width 0.5 × 200 = 100 from x = 340 + 50 = 390, and height 100 - 20 = 80 from y = 960 +
  // 10 = 970.
  RectTransform* parent = AddRect("parent", canvas->transform(), {200, 100}, {-100, 50});
  RectTransform* child = AddRect("child", parent, {0, -20});
  child->anchorMin = {0.25f, 0};
  child->anchorMax = {0.75f, 1};
  ExpectRectNear(CanvasRectOf(child, canvas->mapping()), {390, 970, 100, 80}, "child");
  // The parent grows around its pivot, so its left edge moves to 240. The child starts a quarter
  // of 400 further in, at 340, and is 200 wide. No layout call is needed in between.
  parent->sizeDelta = {400, 100};  // the child stretches with it
  ExpectRectNear(CanvasRectOf(child, canvas->mapping()), {340, 970, 200, 80}, "child after the parent grew");
}

TEST_F(LayoutTest, TheScalerSizesTheCanvasForTheScreen) {
  struct Case {
    Vector2 screen;
    float match;
    float scale;
    Vector2 canvasSize;
  };
  // Match 1 takes the scale from the height (screen height / 1920) and match 0 from the width
  // (screen width / 1080); the canvas is the screen divided by that scale. For 600 × 960 at match
  // 0 the scale is 0.556 and the canvas 1080 × 1728.
  const Case cases[] = {
      {{540, 960}, 1, 0.5f, {1080, 1920}},
      {{1080, 2340}, 1, 2340.f / 1920, {1080 * 1920.f / 2340, 1920}},
      {{1000, 1000}, 1, 1000.f / 1920, {1920, 1920}},
      {{600, 960}, 0, 600.f / 1080, {1080, 960 * 1080.f / 600}},
      // Halfway in log space: the geometric mean of the two scales.
      {{600, 960}, 0.5f, std::sqrt((600.f / 1080) * 0.5f), {600 / std::sqrt((600.f / 1080) * 0.5f), 960 / std::sqrt((600.f / 1080) * 0.5f)}},
  };
  auto* scaler = canvas->gameObject()->GetComponent<CanvasScaler>();
  for (const auto& c : cases) {
    scaler->matchWidthOrHeight = c.match;
    // The screen size is handed in directly, so this test doesn't depend on the size held by
    // CanvasScreen.
    canvas->ApplyLayout(c.screen);
    const CanvasMapping& m = canvas->mapping();
    const std::string what = std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y);
    EXPECT_NEAR(m.scaleFactor, c.scale, 1e-4f) << what;
    EXPECT_NEAR(canvas->rectTransform()->rect().width, c.canvasSize.x, 0.05f) << what;
    EXPECT_NEAR(canvas->rectTransform()->rect().height, c.canvasSize.y, 0.05f) << what;
    // The camera always shows ten world units of height.
    EXPECT_NEAR(canvas->transform()->lossyScale().y * c.canvasSize.y, kCameraWorldHeight, 1e-3f) << what;
  }
}

TEST_F(LayoutTest, ACanvasWithoutAScalerUsesScreenPixels) {
  // Without the component one canvas unit is one pixel. With it, the same screen would give a
  // factor of 0.5 and a height of 1920.
  Object::DestroyNow(canvas->gameObject()->GetComponent<CanvasScaler>());
  canvas->ApplyLayout({540, 960});
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.f);
  EXPECT_FLOAT_EQ(canvas->rectTransform()->rect().height, 960.f);
}

TEST_F(LayoutTest, TheLayoutPassFollowsTheScreenSize) {
  CanvasScreen::SetSize({1080, 1920});
  UiFrameHooks::RunLayout();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.f);
  // Setting the size doesn't lay anything out by itself; the new factor is expected only once the
  // frame has run.
  CanvasScreen::SetSize({540, 960});
  Frame();  // the Input phase lays out again
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
}

TEST_F(LayoutTest, ASettledCanvasIsLaidOutAgainAfterAnyChange) {
  // The canvas sits under a holder, so that changes above it count too.
  GameObject* holder = GameObject::Create("holder");
  canvas->transform()->SetParent(holder->transform());
  auto* scaler = canvas->gameObject()->GetComponent<CanvasScaler>();
  struct Case {
    const char* name;
    std::function<void()> change;
    float scaleFactor;  // after the layout pass
  };
  // Each row makes one change to a canvas at rest and gives the factor expected after one pass.
  // With the reference at 540 × 960 it is 960 / 960 = 1. The rows that edit the canvas or its
  // holder keep 0.5, and for them the checks on transform and size further down carry the test.
  const std::vector<Case> cases = {
      {"nothing", [] {}, 0.5f},
      {"its size written by hand", [this] { canvas->rectTransform()->sizeDelta = {10, 10}; }, 0.5f},
      {"its anchor written by hand", [this] { canvas->rectTransform()->anchorMax = {1, 1}; }, 0.5f},
      {"its scale set", [this] { canvas->transform()->SetLocalScale({3, 3, 3}); }, 0.5f},
      {"turned", [this] { canvas->transform()->SetLocalEulerAngles({0, 0, 30}); }, 0.5f},
      {"the holder moved and scaled", [holder] {
         holder->transform()->SetLocalPosition({5, 6, 7});
         // The scale is uneven on purpose: the canvas has to cancel 2 in x and 4 in y separately
         // to keep the same world scale on both axes.
         holder->transform()->SetLocalScale({2, 4, 1});
       }, 0.5f},
      {"the reference resolution", [scaler] { scaler->referenceResolution = {540, 960}; }, 1.f},
      {"the match", [scaler] {
         // The reference is square so that the match shows in the result: by width the factor is
         // 540 / 1080 = 0.5, while by height it would be 960 / 1080 = 0.89.
         scaler->referenceResolution = {1080, 1080};
         scaler->matchWidthOrHeight = 0;
       }, 0.5f},
      {"the scaler switched off", [scaler] { scaler->SetEnabled(false); }, 1.f},
      {"the screen", [] { CanvasScreen::SetSize({1080, 1920}); }, 1.f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // This pass takes in the values restored at the end of the previous case. The second then
    // finds nothing new, so the change below meets a canvas that has already come to rest.
    UiFrameHooks::RunLayout();
    UiFrameHooks::RunLayout();  // settled: nothing left to change
    c.change();
    // A single pass has to notice the change and put everything right.
    UiFrameHooks::RunLayout();
    const CanvasMapping& m = canvas->mapping();
    EXPECT_FLOAT_EQ(m.scaleFactor, c.scaleFactor);
    const Transform* t = canvas->transform();
    // The canvas belongs at the world origin, upright, with a world scale equal to the mapping's.
    // These are world values, so they hold only if the holder's own offset and scale were
    // cancelled.
    EXPECT_NEAR(t->position().x, 0, 1e-5f);
    EXPECT_NEAR(t->position().y, 0, 1e-5f);
    EXPECT_NEAR(t->rotation().EulerAngles().z, 0, 1e-4f);
    EXPECT_NEAR(t->lossyScale().x, m.worldPerCanvasUnit, 1e-7f);
    EXPECT_NEAR(t->lossyScale().y, m.worldPerCanvasUnit, 1e-7f);
    EXPECT_EQ(canvas->rectTransform()->rect().width, m.canvasSize.x);
    EXPECT_EQ(canvas->rectTransform()->rect().height, m.canvasSize.y);
    // Back to the start for the next case.
    holder->transform()->SetLocalPosition({0, 0, 0});
    // The holder, the scaler and the screen size are inputs to the layout and must be put back by
    // hand. Edits to the canvas's own rectangle and transform need no undoing, as the pass
    // overwrites them.
    holder->transform()->SetLocalScale({1, 1, 1});
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 1;
    scaler->SetEnabled(true);
    CanvasScreen::SetSize({540, 960});
  }
}

TEST_F(LayoutTest, AspectRatioFitterModes) {
  using Mode = AspectRatioFitter::AspectMode;
  struct Case {
    Mode mode;
    float ratio;
    Vector2 size;  // expected, inside a 400 × 200 parent, starting at 100 × 80
  };
  // The ratio is width over height. Inside the 2:1 parent, ratio 1 is limited by the height when
  // fitting (200 × 200) and by the width when enveloping (400 × 400). Ratio 4 turns that round:
  // 400 × 100 fits, and 800 × 200 is needed to cover the parent.
  const Case cases[] = {
      {Mode::None, 2, {100, 80}},
      {Mode::WidthControlsHeight, 2, {100, 50}},
      {Mode::HeightControlsWidth, 2, {160, 80}},
      {Mode::FitInParent, 1, {200, 200}},
      {Mode::FitInParent, 4, {400, 100}},
      {Mode::EnvelopeParent, 1, {400, 400}},
      {Mode::EnvelopeParent, 4, {800, 200}},
  };
  // The parent is off the canvas centre, so a child centred on the canvas instead of on its parent
  // would fail the position checks.
  RectTransform* parent = AddRect("parent", canvas->transform(), {400, 200}, {100, 100});
  for (const auto& c : cases) {
    RectTransform* rt = AddRect("fitted", parent, {100, 80});
    auto* fitter = rt->gameObject()->AddComponent<AspectRatioFitter>();
    fitter->aspectMode = c.mode;
    fitter->aspectRatio = c.ratio;
    // Applied by hand, so this test covers the sizing rules without the order in which the layout
    // pass visits fitters.
    fitter->Apply();
    const std::string what = std::to_string(static_cast<int>(c.mode)) + " @" + std::to_string(c.ratio);
    EXPECT_NEAR(rt->rect().width, c.size.x, 1e-3f) << what;
    EXPECT_NEAR(rt->rect().height, c.size.y, 1e-3f) << what;
    // Position is checked for the two modes that take their size from the parent. The other three
    // work from the rectangle's own width and height.
    if (c.mode == Mode::FitInParent || c.mode == Mode::EnvelopeParent) {
      EXPECT_NEAR(rt->position().x, parent->position().x, 1e-5f) << what << ": centred";
      EXPECT_NEAR(rt->position().y, parent->position().y, 1e-5f) << what << ": centred";
    }
    Object::DestroyNow(rt->gameObject());
  }
}

TEST_F(LayoutTest, FittersApplyParentsFirstInTheLayoutPass) {
  RectTransform* outer = AddRect("outer", canvas->transform(), {100, 100});
  RectTransform* inner = AddRect("inner", outer, {10, 10});
  // The inner fitter is enabled first, so it comes first in the list of fitters.
  auto* innerFit = inner->gameObject()->AddComponent<AspectRatioFitter>();
  innerFit->aspectMode = AspectRatioFitter::AspectMode::EnvelopeParent;
  innerFit->aspectRatio = 2;
  auto* outerFit = outer->gameObject()->AddComponent<AspectRatioFitter>();
  outerFit->aspectMode = AspectRatioFitter::AspectMode::FitInParent;
  outerFit->aspectRatio = 1;
  // The outer square fits the 1080 × 1920 canvas at 1080 × 1080, and a 2:1 rectangle covering that
  // is 2160 × 1080. Taken in list order, the inner one would have measured the old 100 × 100
  // parent and come out at 200 × 100.
  UiFrameHooks::RunLayout();
  EXPECT_NEAR(outer->rect().width, 1080, 1e-3f);
  EXPECT_NEAR(inner->rect().width, 2160, 1e-3f);  // enveloping the outer's new 1080 × 1080
  EXPECT_NEAR(inner->rect().height, 1080, 1e-3f);
}

TEST_F(LayoutTest, SetNativeSizeAndPreserveAspect) {
  Image* image = AddImage("img", {300, 300});
  image->sprite = Sprite::Load("button");  // 256 × 96
  // Stops the test here if the sprite didn't load, since the sizes below all depend on it.
  ASSERT_TRUE(image->sprite);
  // Pulls the anchors apart so that the parent's size counts towards the rectangle's.
  // SetNativeSize has to bring them together again, or the width would be 256 plus the anchored
  // share of the canvas.
  image->rectTransform()->anchorMax = {1, 1};
  image->SetNativeSize();
  EXPECT_EQ(image->rectTransform()->anchorMax, image->rectTransform()->anchorMin);
  EXPECT_FLOAT_EQ(image->rectTransform()->rect().width, 256);
  EXPECT_FLOAT_EQ(image->rectTransform()->rect().height, 96);

  image->rectTransform()->sizeDelta = {512, 512};
  // The pivot is at the bottom centre, so in local units the rectangle runs from -256 to 256
  // across and from 0 to 512 up. The picture is 512 × 96 / 256 = 192 high, and the spare 320 units
  // all go above it, which keeps y at 0.
  image->rectTransform()->pivot = {0.5f, 0};
  image->preserveAspect = true;
  const Rect drawn = image->DrawnRect();  // the sprite's 8:3 inside 512 × 512, placed by the pivot
  EXPECT_FLOAT_EQ(drawn.width, 512);
  EXPECT_FLOAT_EQ(drawn.height, 192);
  EXPECT_FLOAT_EQ(drawn.x, -256);
  EXPECT_FLOAT_EQ(drawn.y, 0);
  image->type = Image::Type::Sliced;  // sliced pictures always fill their rectangle
  // preserveAspect is still on here, so the full height shows that the sliced type overrides it.
  EXPECT_FLOAT_EQ(image->DrawnRect().height, 512);
}
