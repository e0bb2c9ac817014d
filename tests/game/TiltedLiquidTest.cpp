// The game screen as its scene file builds it, tilted: wherever the glass shows liquid, the
// drink's near layer lies over its far one, so a tilted drink never shows a patch of the far
// layer alone (a darker wedge with a hard edge).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/GameMode.h"
#include "kit/ui/ShippedScenesFixture.h"
#include "platform/engine/Assets.h"
#include "platform/engine/ObjectLookup.h"
#include "platform/engine/RectTransform.h"
#include "platform/input/Accelerometer.h"
#include "progress/Setting.h"

namespace {

using kit_test::ShippedScenesTest;
using Polygon = std::vector<Vector2>;

constexpr const char* kGlassMasks[] = {"glassInterior", "glassInteriorLeft", "glassInteriorRight", "liquidMask"};

Polygon WorldQuad(const RectTransform& rect) {
  Vector3 corners[4];
  rect.GetWorldCorners(corners);
  return {{corners[0].x, corners[0].y}, {corners[1].x, corners[1].y}, {corners[2].x, corners[2].y},
          {corners[3].x, corners[3].y}};
}

float Cross(Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Orients a convex polygon counter-clockwise, so "inside" is left of every edge.
Polygon CounterClockwise(Polygon p) {
  float area = 0;
  for (size_t i = 0; i < p.size(); ++i) area += Cross({0, 0}, p[i], p[(i + 1) % p.size()]);
  if (area < 0) std::reverse(p.begin(), p.end());
  return p;
}

// The part of `subject` inside the convex `clip` (Sutherland–Hodgman).
Polygon Intersect(const Polygon& subject, const Polygon& clipAnyWinding) {
  const Polygon clip = CounterClockwise(clipAnyWinding);
  Polygon out = subject;
  for (size_t e = 0; e < clip.size() && !out.empty(); ++e) {
    const Vector2 a = clip[e], b = clip[(e + 1) % clip.size()];
    const Polygon in = out;
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
      const Vector2 p = in[i], q = in[(i + 1) % in.size()];
      const float dp = Cross(a, b, p), dq = Cross(a, b, q);
      if (dp >= 0) out.push_back(p);
      if ((dp >= 0) != (dq >= 0)) out.push_back(p + (q - p) * (dp / (dp - dq)));
    }
  }
  return out;
}

// How far `p` lies outside the convex polygon (0 inside).
float DistanceOutside(const Polygon& polygon, Vector2 p) {
  const Polygon c = CounterClockwise(polygon);
  float worst = 0;
  for (size_t e = 0; e < c.size(); ++e) {
    const Vector2 a = c[e], b = c[(e + 1) % c.size()];
    const float length = (b - a).Length();
    worst = std::max(worst, -Cross(a, b, p) / length);
  }
  return worst;
}

class TiltedLiquidTest : public ShippedScenesTest {
 protected:
  void TearDown() override {
    Accelerometer::Reset();
    ShippedScenesTest::TearDown();
  }
  // The liquid the glass shows: the screen cut by each mask the liquid lies in.
  static Polygon ShownLiquid() {
    Polygon shown = WorldQuad(*RectNamed("Canvas"));
    for (const char* mask : kGlassMasks) shown = Intersect(shown, WorldQuad(*RectNamed(mask)));
    return shown;
  }
  // How far the shown liquid reaches beyond the near layer, in canvas units.
  static float UncoveredReach() {
    const Polygon nearLayer = WorldQuad(*RectNamed("forwardLiquid"));
    float worst = 0;
    for (const Vector2 p : ShownLiquid()) worst = std::max(worst, DistanceOutside(nearLayer, p));
    RectTransform* canvas = RectNamed("Canvas");
    const Polygon screen = WorldQuad(*canvas);
    return worst * canvas->rect().width / (screen[3] - screen[0]).Length();
  }
  // A full glass of the drink tipped by that many degrees (the sign says which way): the most
  // the shown liquid reaches beyond the near layer while the surface turns and it pours out.
  static float WorstUncoveredReach(int drink, float degrees) {
    EXPECT_TRUE(SceneManager::LoadScene("Main"));
    Setting::Inst()->choose = drink;
    Accelerometer::ScriptTilt({0, -1});
    Run(2.5);  // the glass fills
    EXPECT_FALSE(GameMode::Inst()->isEmpty.Value());
    const float a = degrees * static_cast<float>(M_PI) / 180.f;
    Accelerometer::ScriptTilt({std::sin(a), -std::cos(a)});
    float worst = 0;
    for (int step = 0; step < 20 && !GameMode::Inst()->isEmpty.Value(); ++step) {
      Frames(5);
      worst = std::max(worst, UncoveredReach());
    }
    return worst;
  }
};

TEST_F(TiltedLiquidTest, TheNearLayerCoversAllTheShownLiquidAtEveryTiltBothWaysForEveryDrink) {
  // The phone's window, and full screens whose wider canvas moves the liquid further sideways.
  constexpr Vector2 kScreens[] = {{540, 960}, {1920, 1080}, {1024, 768}};
  constexpr float kDegrees[] = {-90, -60, -45, -30, -15, 15, 30, 45, 60, 90};
  for (const Vector2 screen : kScreens) {
    CanvasScreen::SetSize(screen);
    for (int drink = 0; drink < 9; ++drink) {
      for (const float degrees : kDegrees) {
        SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y)) +
                     ", drink " + std::to_string(drink) + ", " + std::to_string(static_cast<int>(degrees)) + " degrees");
        EXPECT_LE(WorstUncoveredReach(drink, degrees), 0.5f);
      }
    }
  }
}

}  // namespace
