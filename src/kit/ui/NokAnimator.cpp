/*
 * Runs the frames as a chain of one-shot timers: PlayAnima shows the frame at `currentFrame` and
 * arms a timer, whose signal makes NextFrame step the index and call PlayAnima again. The pending
 * timer sits in `dis`, so clearing that set breaks the chain. When the last loop is over, FadeOut
 * takes over with a tween and a timer of its own.
 */
#include "kit/ui/NokAnimator.h"

#include <string>

#include "kit/services/Rx.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Reflection.h"

GLASSFUL_REGISTER_COMPONENT(NokAnimator)

void NokAnimator::Fields(FieldVisitor& v) {
  v("isBadCutSize", isBadCutSize);
  v("loopCount", loopCount);
  v("image", image);
  v("frameList", frameList);
  v("currentFrame", currentFrame);
  v("currentLoopCount", currentLoopCount);
}

void NokAnimator::OnEnable() {
  // A timer left from an earlier run would step the same index beside the new one.
  dis.Clear();
  if (!image) image = GetComponent<Image>();
  currentFrame = 0;
  currentLoopCount = 0;
  // A fade-out still running from an earlier end must not dim the new run.
  fadeTween.Kill();
  if (image) image->color = Color::White();
  PlayAnima();
}

void NokAnimator::PlayAnima() {
  if (!image || currentFrame < 0 || currentFrame >= static_cast<int>(frameList.size())) {
    Log::Warning("NokAnimator <b>" + name() + "</b>: нет кадра или картинки");
    return;
  }
  const Frame& frame = frameList[static_cast<size_t>(currentFrame)];
  image->sprite = frame.sprite;
  if (isBadCutSize) image->SetNativeSize();
  const float shownFor = Random::Range(frame.timeMin, frame.timeMax);
  dis.Add(Rx::Timer(shownFor).Subscribe([this](rx::Unit) { NextFrame(); }));
}

void NokAnimator::NextFrame() {
  ++currentFrame;
  if (currentFrame >= static_cast<int>(frameList.size())) {
    currentFrame = 0;
    ++currentLoopCount;
    // With three frames and a `loopCount` of 2, the sixth step brings the count to 2 and ends the
    // run. PlayAnima is not called then, so the last frame's sprite stays up during the fade.
    if (loopCount != 0 && currentLoopCount >= loopCount) {
      FadeOut();
      return;
    }
  }
  PlayAnima();
}

void NokAnimator::FadeOut() {
  Image* img = image.Get();
  if (img) {
    fadeTween = tween::To([img] { return img->color.a; }, [img](float a) { img->color.a = a; }, 0.f, FADE_TIME, img);
  }
  // Not held in `dis`: neither a disable nor StopAnima cancels the end of the animation.
  Rx::Timer(FADE_TIME).Subscribe([obj = Ref<GameObject>(gameObject())](rx::Unit) {
    if (obj) obj->SetActive(false);
  });
}
