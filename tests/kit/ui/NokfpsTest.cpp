// The frame-rate text: empty until the first quarter second, then the rate of the frames.
#include "NokAnimatorFixture.h"
#include "kit/ui/Nokfps.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"

namespace {

class NokfpsTest : public KitAnimTest {
 protected:
  Nokfps* Make() {
    RectTransform* rt = InactiveRect("fps");
    text = rt->gameObject()->AddComponent<Text>();
    text->text = "FPS";
    auto* fps = rt->gameObject()->AddComponent<Nokfps>();
    rt->gameObject()->SetActive(true);
    return fps;
  }
  Text* text = nullptr;
};

}  // namespace

TEST_F(NokfpsTest, EmptyUntilTheFirstQuarterSecondThenTheRate) {
  Make();
  Frames(1);
  EXPECT_EQ(text->text, "") << "a rate of 0 shows as nothing";
  Frames(13);
  EXPECT_EQ(text->text, "");
  Frames(2);  // 16 frames: past 0.25 s
  EXPECT_EQ(text->text, "60");
}

TEST_F(NokfpsTest, ASteadyRateReadsTheSameInEveryWindow) {
  struct Case {
    float step;
    const char* shown;
  };
  const Case cases[] = {{1.f / 60, "60"}, {1.f / 30, "30"}, {1.f / 144, "144"}, {0.3f, "3"}, {1.f / 59.6f, "60"}};
  for (const Case& c : cases) {
    Nokfps* fps = Make();
    // Many windows, so an error that builds up from window to window would show.
    for (int i = 0; i < 40; ++i) {
      Seconds(0.25f, c.step);
      if (i > 0) {
        EXPECT_EQ(text->text, c.shown) << c.step << " window " << i;
      }
    }
    Object::DestroyNow(fps->gameObject());
  }
}

TEST_F(NokfpsTest, CountsGameTimeAndStartsOverWhenEnabled) {
  Nokfps* fps = Make();
  Seconds(1.f);
  EXPECT_EQ(text->text, "60");
  Time::timeScale = 0.5f;  // each frame now lasts 1/120 s of game time
  Seconds(1.f);
  EXPECT_EQ(text->text, "120");
  Time::timeScale = 1;
  fps->gameObject()->SetActive(false);
  fps->gameObject()->SetActive(true);
  Frames(1);
  EXPECT_EQ(text->text, "");
}
