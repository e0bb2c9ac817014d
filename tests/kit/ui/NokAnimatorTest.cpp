// Sprite frame animation: frame order and times, loops, the fade-out and self-deactivation
// at the end, restarting on enable, stopping, and the relay of animation events.
#include <memory>

#include "NokAnimatorFixture.h"
#include "kit/ui/NokAnimator.h"
#include "kit/ui/NokAnimatorEvent.h"
#include "platform/engine/Random.h"
#include "platform/ui/Image.h"

namespace {

using Frame = NokAnimator::Frame;

// Steps of 1/64 s are exact in binary, so frame times add up without rounding.
constexpr float kStep = 1.f / 64.f;

SpriteRef MakeSprite(const std::string& name, Vector2 size = {10, 10}) {
  return std::make_shared<Sprite>(name, "", size, Vector4{});
}

class NokAnimatorTest : public KitAnimTest {
 protected:
  void SetUp() override {
    KitAnimTest::SetUp();
    for (int i = 0; i < 3; ++i) sprites.push_back(MakeSprite("f" + std::to_string(i), {10.f + i, 20.f + i}));
  }
  // An animator of the three sprites, each shown `frameTime` seconds; enabled at once.
  NokAnimator* Make(int loopCount, float frameTime) {
    RectTransform* rt = InactiveRect("anim");
    rt->gameObject()->AddComponent<Image>();
    auto* anim = rt->gameObject()->AddComponent<NokAnimator>();
    anim->loopCount = loopCount;
    for (const SpriteRef& s : sprites) anim->frameList.emplace_back(s, frameTime, frameTime);
    rt->gameObject()->SetActive(true);
    return anim;
  }
  // Runs `frames` frames and writes down the index of every sprite the image showed, once per
  // change (the sprite shown at the start included).
  std::vector<int> Watch(NokAnimator* anim, int frames) {
    std::vector<int> shown;
    Image* image = anim->GetComponent<Image>();
    auto note = [&] {
      for (size_t i = 0; i < sprites.size(); ++i) {
        if (image->sprite == sprites[i] && (shown.empty() || shown.back() != static_cast<int>(i))) {
          shown.push_back(static_cast<int>(i));
        }
      }
    };
    note();
    for (int f = 0; f < frames && anim->gameObject()->activeSelf(); ++f) {
      Frames(1, kStep);
      note();
    }
    return shown;
  }
  std::vector<SpriteRef> sprites;
};

}  // namespace

TEST_F(NokAnimatorTest, TwoLoopsThenTheLastFrameFadesAndTheObjectDeactivates) {
  NokAnimator* anim = Make(2, 0.125f);  // 8 steps a frame
  Image* image = anim->GetComponent<Image>();
  EXPECT_EQ(Watch(anim, 6 * 8), (std::vector<int>{0, 1, 2, 0, 1, 2}));
  EXPECT_EQ(anim->currentLoopCount, 2);
  EXPECT_TRUE(anim->gameObject()->activeSelf());

  Frames(6, kStep);  // 0.09 s into the 0.2 s fade
  EXPECT_EQ(image->sprite, sprites[2]) << "the last frame stays while it fades";
  EXPECT_GT(image->color.a, 0.f);
  EXPECT_LT(image->color.a, 1.f);
  Frames(7, kStep);  // 0.2 s
  EXPECT_FALSE(anim->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(image->color.a, 0.f);

  anim->gameObject()->SetActive(true);
  EXPECT_EQ(image->sprite, sprites[0]);
  EXPECT_EQ(image->color, Color::White());
  EXPECT_EQ(anim->currentFrame, 0);
  EXPECT_EQ(anim->currentLoopCount, 0);
  EXPECT_EQ(Watch(anim, 6 * 8), (std::vector<int>{0, 1, 2, 0, 1, 2})) << "a full run again";
}

TEST_F(NokAnimatorTest, LoopCountZeroLoopsUntilStopped) {
  NokAnimator* anim = Make(0, 0.125f);
  const std::vector<int> shown = Watch(anim, 10 * 3 * 8);
  ASSERT_EQ(shown.size(), 31u);  // ten passes, and the first frame of the eleventh
  for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], static_cast<int>(i % 3)) << i;
  EXPECT_TRUE(anim->gameObject()->activeSelf());
  EXPECT_EQ(anim->currentLoopCount, 10);

  Frames(8, kStep);  // on frame 1 now
  anim->StopAnima();
  EXPECT_EQ(Watch(anim, 64), (std::vector<int>{1})) << "halts on the frame shown";
  EXPECT_EQ(anim->GetComponent<Image>()->color, Color::White());
}

TEST_F(NokAnimatorTest, AFrameWithEqualBoundsShowsForExactlyThatTime) {
  NokAnimator* anim = Make(0, 0.25f);  // 16 steps
  Image* image = anim->GetComponent<Image>();
  Frames(15, kStep);
  EXPECT_EQ(image->sprite, sprites[0]);
  Frames(1, kStep);
  EXPECT_EQ(image->sprite, sprites[1]);
}

TEST_F(NokAnimatorTest, FrameTimesAreDrawnWithinTheirBounds) {
  Random::InitState(7);
  NokAnimator* anim = Make(0, 0.f);
  anim->frameList.assign(2, Frame(sprites[0], 0.25f, 0.5f));
  anim->frameList[1].sprite = sprites[1];
  anim->gameObject()->SetActive(false);
  anim->gameObject()->SetActive(true);
  // Every stay lasts 16..32 steps (one more when a drawn time falls between two steps).
  int run = 0;
  Image* image = anim->GetComponent<Image>();
  SpriteRef last = image->sprite;
  int changes = 0;
  for (int f = 0; f < 64 * 20; ++f) {
    Frames(1, kStep);
    ++run;
    if (image->sprite != last) {
      EXPECT_GE(run, 16);
      EXPECT_LE(run, 33);
      run = 0;
      last = image->sprite;
      ++changes;
    }
  }
  EXPECT_GE(changes, 39);  // 20 s of stays no longer than 0.5 s
}

TEST_F(NokAnimatorTest, DisablingStopsTheFramesButNotTheFinalDeactivation) {
  NokAnimator* anim = Make(1, 0.125f);
  Frames(4, kStep);
  anim->gameObject()->SetActive(false);
  Frames(64, kStep);
  EXPECT_EQ(anim->currentFrame, 0) << "no frame timer while disabled";

  anim->gameObject()->SetActive(true);
  Frames(3 * 8, kStep);  // the one loop ends: fade and deactivation are under way
  anim->gameObject()->SetActive(false);
  anim->gameObject()->SetActive(true);  // starts over, opaque...
  EXPECT_EQ(anim->GetComponent<Image>()->color, Color::White());
  Frames(4, kStep);
  EXPECT_EQ(anim->GetComponent<Image>()->color, Color::White()) << "the old fade is over";
  Frames(10, kStep);
  EXPECT_FALSE(anim->gameObject()->activeSelf()) << "...but the pending deactivation still comes";
}

TEST_F(NokAnimatorTest, BadCutSizeGivesTheImageEachSpritesOwnSize) {
  NokAnimator* anim = Make(0, 0.125f);
  auto* rt = dynamic_cast<RectTransform*>(anim->transform());
  EXPECT_EQ(rt->sizeDelta, Vector2(200, 100)) << "off: the rectangle keeps its size";
  anim->isBadCutSize = true;
  anim->gameObject()->SetActive(false);
  anim->gameObject()->SetActive(true);
  EXPECT_EQ(rt->sizeDelta, Vector2(10, 20));
  Frames(8, kStep);
  EXPECT_EQ(rt->sizeDelta, Vector2(11, 21));
}

TEST_F(NokAnimatorTest, AnAnimatorWithoutFramesDoesNothing) {
  RectTransform* rt = InactiveRect("empty");
  Image* image = rt->gameObject()->AddComponent<Image>();
  rt->gameObject()->AddComponent<NokAnimator>();
  rt->gameObject()->SetActive(true);
  Frames(60, kStep);
  EXPECT_EQ(image->sprite, nullptr);
  EXPECT_TRUE(rt->gameObject()->activeSelf());
}

TEST_F(NokAnimatorTest, AnimationEventsReachTheSharedStream) {
  auto* relay = GameObject::Create("clip")->AddComponent<NokAnimatorEvent>();
  std::vector<std::string> heard;
  auto sub = NokAnimatorEvent::eventAnima().Subscribe([&](const std::string& e) { heard.push_back(e); });
  relay->SendEvent("splash");
  Object::DestroyNow(relay->gameObject());
  // The stream outlives every relay.
  GameObject::Create("clip2")->AddComponent<NokAnimatorEvent>()->SendEvent("done");
  sub.Dispose();
  EXPECT_EQ(heard, (std::vector<std::string>{"splash", "done"}));
  EXPECT_EQ(&NokAnimatorEvent::eventAnima(), &NokAnimatorEvent::eventAnima());
}
