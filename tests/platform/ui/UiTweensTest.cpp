// Fades, colours and fills of interface components.
#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"

namespace {

// Runs tweens on a CanvasGroup and an Image by stepping engine frames, checking values halfway and
// at the end, then checks when a tween's handle stops being active. Tweens are global state, so
// they are killed before each test and again before the base fixture tears the engine down.
class UiTweensTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    tween::KillAll();
  }
  void TearDown() override {
    tween::KillAll();
    UiTest::TearDown();
  }
  // Half a second of 1/60 s frames.
  static void HalfSecond() {
    for (int i = 0; i < 30; ++i) Frame();
  }
};

}  // namespace

TEST_F(UiTweensTest, FadesColoursAndFillsReachTheirEndsThroughTheMiddle) {
  Image* image = AddImage("img", {100, 100}, {}, nullptr, {1, 0.5f, 0, 1});
  auto* group = image->gameObject()->AddComponent<CanvasGroup>();
  image->type = Image::Type::Filled;
  image->fillAmount = 0;
  tween::Fade(group, 0, 1).SetEase(tween::Ease::Linear);
  tween::FillAmount(image, 1, 1).SetEase(tween::Ease::Linear);
  // Alpha goes from 1 to 0.5, so the linear midpoint is 0.75.
  tween::Fade(image, 0.5f, 1).SetEase(tween::Ease::Linear);
  HalfSecond();
  EXPECT_NEAR(group->alpha, 0.5f, 1e-3f);
  EXPECT_NEAR(image->fillAmount, 0.5f, 1e-3f);
  EXPECT_NEAR(image->color.a, 0.75f, 1e-3f);
  EXPECT_FLOAT_EQ(image->color.g, 0.5f);  // a fade leaves the colour itself alone
  HalfSecond();
  EXPECT_FLOAT_EQ(group->alpha, 0);
  EXPECT_FLOAT_EQ(image->fillAmount, 1);
  EXPECT_FLOAT_EQ(image->color.a, 0.5f);

  // Starts from where the fade ended, {1, 0.5, 0, 0.5}; halfway to {0, 0, 1, 1} red and blue are
  // 0.5 and alpha is 0.75.
  tween::Recolor(image, {0, 0, 1, 1}, 1).SetEase(tween::Ease::Linear);
  HalfSecond();
  EXPECT_NEAR(image->color.r, 0.5f, 1e-3f);
  EXPECT_NEAR(image->color.b, 0.5f, 1e-3f);
  EXPECT_NEAR(image->color.a, 0.75f, 1e-3f);
  HalfSecond();
  EXPECT_EQ(image->color, (Color{0, 0, 1, 1}));
}

TEST_F(UiTweensTest, TheComponentOwnsItsTween) {
  Image* image = AddImage("img", {100, 100});
  auto handle = tween::Fade(image, 0, 1);
  EXPECT_TRUE(handle.IsActive());
  tween::Kill(image->gameObject());
  EXPECT_FALSE(handle.IsActive());

  handle = tween::Fade(image, 0, 1);
  Object::DestroyNow(image->gameObject());
  // The handle is checked only after a frame has run with the target gone.
  Frame();
  EXPECT_FALSE(handle.IsActive());

  // The cast picks the CanvasGroup overload, since a bare nullptr would also match the Image one.
  EXPECT_FALSE(tween::Fade(static_cast<CanvasGroup*>(nullptr), 0, 1).IsActive());
  EXPECT_FALSE(tween::FillAmount(nullptr, 0, 1).IsActive());
}
