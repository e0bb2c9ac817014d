// Screen pixels, canvas units and world units.
#include "UiFixture.h"

namespace {

// The what text names the failing row, as the tests call this in loops.
void ExpectNear(Vector2 got, Vector2 want, const std::string& what, float tolerance = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, tolerance) << what;
  EXPECT_NEAR(got.y, want.y, tolerance) << what;
}

class CanvasMappingTest : public UiTest {};

}  // namespace

TEST_F(CanvasMappingTest, KnownPointsOnThePortraitScreen) {
  // Here width and height give the same scale, 540 / 1080 = 960 / 1920 = 0.5. The 1920 canvas
  // units of height span 10 world units, which makes 960 / 10 = 96 pixels per world unit.
  const CanvasMapping m = CanvasMapping::ForScaler({540, 960}, {1080, 1920}, 1);
  EXPECT_FLOAT_EQ(m.scaleFactor, 0.5f);
  EXPECT_FLOAT_EQ(m.worldPerCanvasUnit, 10.f / 1920);
  EXPECT_FLOAT_EQ(m.pixelsPerWorldUnit(), 96.f);
  struct Case {
    Vector2 screen, canvas, world;
  };
  // Screen y grows downwards, canvas and world y upwards. The last row is 96 pixels right of the
  // centre, which is 192 canvas units or one world unit.
  const Case cases[] = {
      {{0, 960}, {0, 0}, {-2.8125f, -5}},     // bottom-left corner
      {{0, 0}, {0, 1920}, {-2.8125f, 5}},     // top-left
      {{540, 0}, {1080, 1920}, {2.8125f, 5}}, // top-right
      {{270, 480}, {540, 960}, {0, 0}},       // centre: the world origin
      {{366, 480}, {732, 960}, {1, 0}},       // one world unit right of it
  };
  for (const auto& c : cases) {
    const std::string what = std::to_string(c.screen.x) + "," + std::to_string(c.screen.y);
    ExpectNear(m.ScreenToCanvas(c.screen), c.canvas, what);
    ExpectNear(m.CanvasToScreen(c.canvas), c.screen, what);
    ExpectNear(m.CanvasToWorld(c.canvas), c.world, what);
    ExpectNear(m.WorldToCanvas(c.world), c.canvas, what);
    ExpectNear(m.WorldToScreen(c.world), c.screen, what);
    ExpectNear(m.ScreenToWorld(c.screen), c.world, what);
  }
}

TEST_F(CanvasMappingTest, RoundTripsOnOtherScreens) {
  const Vector2 screens[] = {{1080, 2340}, {720, 1280}, {1000, 1000}, {1920, 1080}};
  // The last point lies outside the canvas, so the conversions must not clamp.
  const Vector2 points[] = {{0, 0}, {13.5f, 977.25f}, {1080, 1920}, {-40, 2500}};
  for (Vector2 screen : screens) {
    const CanvasMapping m = CanvasMapping::ForScaler(screen, {1080, 1920}, 1);
    // The canvas height stays 1920 whatever the screen's shape, and only the width follows: a 1000
    // x 1000 screen gets a canvas 1920 wide.
    EXPECT_NEAR(m.canvasSize.y, 1920, 1e-3f);
    EXPECT_NEAR(m.canvasSize.y * m.worldPerCanvasUnit, kCameraWorldHeight, 1e-4f);
    for (Vector2 p : points) {
      const std::string what = std::to_string(screen.x) + "x" + std::to_string(screen.y);
      // Twice the default tolerance, since floats near 2500 are about 0.00024 apart and each trip
      // rounds several times.
      ExpectNear(m.ScreenToCanvas(m.CanvasToScreen(p)), p, what, 2e-3f);
      ExpectNear(m.WorldToCanvas(m.CanvasToWorld(p)), p, what, 2e-3f);
      ExpectNear(m.WorldToScreen(m.CanvasToWorld(p)), m.CanvasToScreen(p), what, 2e-3f);
    }
  }
}

// Objects under the canvas have world positions in world units: the canvas's own scale and
// place do the conversion.
TEST_F(CanvasMappingTest, CanvasObjectsLiveInWorldUnits) {
  RectTransform* corner = AddRect("corner", canvas->transform(), {10, 10});
  // With anchors and pivot all at {1, 1}, the rectangle's top-right corner falls on the canvas's
  // own, whatever its size.
  corner->anchorMin = corner->anchorMax = {1, 1};
  corner->pivot = {1, 1};
  RectTransform* offCentre = AddRect("offCentre", canvas->transform(), {10, 10}, {192, -384});
  const CanvasMapping& m = canvas->mapping();
  Vector3 w[4];
  corner->GetWorldCorners(w);
  ExpectNear(w[2].xy(), {2.8125f, 5}, "top-right corner of the canvas");
  ExpectNear(offCentre->position().xy(), {1, -2}, "192, -384 canvas units from the centre");
  // Two world units below the centre are 2 * 96 = 192 pixels, added because screen y points down.
  ExpectNear(m.WorldToScreen(offCentre->position().xy()), {270 + 96, 480 + 192}, "on the screen");
  // A world-space move of one unit is 192 canvas units.
  offCentre->SetPosition({2, -2, 0});
  EXPECT_NEAR(offCentre->anchoredPosition.x, 384, 1e-3f);
}

TEST_F(CanvasMappingTest, TheCanvasStaysInPlaceUnderAMovedParent) {
  GameObject* holder = GameObject::Create("holder");
  holder->transform()->SetLocalPosition({3, 4, 0});
  holder->transform()->SetLocalScale({2, 2, 1});
  canvas->transform()->SetParent(holder->transform());
  // The layout runs after the reparenting and has to cancel the holder's offset and scale.
  // Otherwise the canvas would end up away from the origin or at twice its world scale.
  canvas->ApplyLayout({540, 960});
  EXPECT_NEAR(canvas->transform()->position().x, 0, 1e-5f);
  EXPECT_NEAR(canvas->transform()->position().y, 0, 1e-5f);
  // The expected scale is only about 0.0052, so the tolerance is far tighter than for the
  // positions.
  EXPECT_NEAR(canvas->transform()->lossyScale().x, 10.f / 1920, 1e-7f);
}
