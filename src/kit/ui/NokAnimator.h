#pragma once
// A sprite animation on an interface image: frames shown in order, each for a random time
// within its own bounds, looped `loopCount` times (0: forever). After the last loop the
// image fades out over 0.2 s and the object deactivates itself. Every enable starts again
// from the first frame at full opacity.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"
#include "platform/rx/Subscription.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

class NokAnimator : public Component {
  GLASSFUL_COMPONENT(NokAnimator)
 public:
  class Frame {
   public:
    SpriteRef sprite;
    float timeMin = 0.1f;  // seconds; the frame is shown for a time drawn from timeMin..timeMax
    float timeMax = 0.1f;

    Frame() = default;
    Frame(SpriteRef sprite_, float timeMin_, float timeMax_)
        : sprite(std::move(sprite_)), timeMin(timeMin_), timeMax(timeMax_) {}

    void Fields(FieldVisitor& v) {
      v("sprite", sprite);
      v("timeMin", timeMin);
      v("timeMax", timeMax);
    }
  };

  // How long the image fades after the last loop, and when the object then deactivates.
  static constexpr float FADE_TIME = 0.2f;

  bool isBadCutSize = false;
  int loopCount = 0;
  Ref<Image> image;
  std::vector<Frame> frameList;
  int currentFrame = 0;
  int currentLoopCount = 0;

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override { dis.Clear(); }

  // Shows the current frame and schedules the next.
  void PlayAnima();
  // Cancels the pending frame: the animation halts on the frame shown.
  void StopAnima() { dis.Clear(); }

 private:
  void NextFrame();
  void FadeOut();

  rx::SubscriptionSet dis;
  tween::TweenHandle fadeTween;
};
