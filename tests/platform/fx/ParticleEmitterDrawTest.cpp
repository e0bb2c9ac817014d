// The emitter draws on the canvas like an image: each particle a square of its colour where
// its position says, cut by masks, and facing the screen when it is a billboard.
#include "../ui/UiFixture.h"
#include "platform/fx/ParticleEmitter.h"
#include "platform/ui/Mask.h"

namespace {

class ParticleDrawTest : public UiDrawTest {
 protected:
  // One still red particle of 40 canvas units, 100 units right of the emitter's origin.
  ParticleEmitter* AddEmitter(Transform* parent) {
    RectTransform* rt = AddRect("fx", parent, {0, 0});
    rt->gameObject()->SetActive(false);
    auto* fx = rt->gameObject()->AddComponent<ParticleEmitter>();
    fx->burstCount = 1;
    fx->rate = 0;
    fx->speedMin = fx->speedMax = 0;
    fx->gravity = {0, 0};
    fx->lifetimeMin = fx->lifetimeMax = 10;
    fx->startSizeMin = fx->startSizeMax = 40;
    fx->endSizeFactor = 1;
    fx->startColor = fx->endColor = {1, 0, 0, 1};
    fx->spawnCenter = {100, 0};
    fx->randomRotation = false;
    rt->gameObject()->SetActive(true);
    return fx;
  }
  bool RedAt(Vector2 screen) const { return Near(At(screen), {255, 0, 0}, 8); }
};

TEST_F(ParticleDrawTest, ParticlesAreSquaresOfTheirColourAtTheirPlace) {
  ParticleEmitter* fx = AddEmitter(canvas->transform());
  ASSERT_EQ(fx->particles().size(), 1u);
  EXPECT_FALSE(fx->raycastTarget) << "effects never take the pointer";
  Draw();
  // At half scale: the centre 50 pixels right of the screen's centre, 20 pixels wide.
  EXPECT_TRUE(RedAt(FromCentre({100, 0})));
  EXPECT_TRUE(RedAt(FromCentre({100 - 16, 16})));
  EXPECT_FALSE(RedAt(FromCentre({100 - 26, 0})));
  EXPECT_FALSE(RedAt(FromCentre({0, 0})));
}

TEST_F(ParticleDrawTest, ABillboardIgnoresItsTurnButAPlainEmitterTurnsWithIt) {
  ParticleEmitter* fx = AddEmitter(canvas->transform());
  fx->transform()->SetLocalRotation(Quaternion::Euler({90, 0, 0}));  // seen edge-on
  Draw();
  EXPECT_FALSE(RedAt(FromCentre({100, 0}))) << "a plane seen edge-on shows nothing";
  fx->billboard = true;
  Draw();
  EXPECT_TRUE(RedAt(FromCentre({100, 0})));
  EXPECT_TRUE(RedAt(FromCentre({100 + 16, -16}))) << "the whole square, not a sliver";

  fx->billboard = false;
  fx->transform()->SetLocalRotation(Quaternion::AngleZ(90));
  Draw();
  EXPECT_TRUE(RedAt(FromCentre({0, 100}))) << "turned a quarter, the particle is above";
  EXPECT_FALSE(RedAt(FromCentre({100, 0})));
}

TEST_F(ParticleDrawTest, MasksAndGraphicColourApply) {
  RectTransform* window = AddRect("window", canvas->transform(), {100, 100});
  window->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
  ParticleEmitter* fx = AddEmitter(window);
  Draw();
  EXPECT_FALSE(RedAt(FromCentre({100, 0}))) << "outside the mask";
  fx->spawnCenter = {20, 0};
  fx->Play();
  fx->color = {1, 1, 1, 0};
  Draw();
  EXPECT_FALSE(RedAt(FromCentre({20, 0}))) << "the graphic's colour multiplies: transparent";
  fx->color = Color::White();
  Draw();
  EXPECT_TRUE(RedAt(FromCentre({20, 0})));
}

}  // namespace
