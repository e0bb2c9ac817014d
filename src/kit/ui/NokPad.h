#pragma once
// A panel that slides between a shown and a hidden anchored position, or jumps there, and
// keeps its rectangle inactive while it is hidden. Its operations are meant for button
// events wired up with the scene.
//
// States as (isShow, isOpen): hidden (false, false), sliding in (true, false), shown
// (true, true), sliding out (true, true until the slide ends), then hidden again. A
// sliding Show on an open panel slides it out instead, so a second show button click
// closes it. Slides run on game time with the project's default ease.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subscription.h"
#include "platform/tween/TweenHandle.h"

class RectTransform;

class NokPad : public Component {
  GLASSFUL_COMPONENT(NokPad)
 public:
  Ref<RectTransform> padRect;
  std::int32_t showType = 0;  // how BtnShow(-1) shows: 0 at once, 1 sliding
  std::int32_t hideType = 0;  // how BtnHide(-1) hides: 0 at once, 1 sliding
  bool isShowOnEnable = false;
  float timeAnima = 0.3f;
  Vector3 showV3;  // anchored position when shown (x, y)
  Vector3 hideV3;  // anchored position when hidden (x, y)
  rx::ReactiveProperty<bool> isOpen{false};  // fully shown
  rx::ReactiveProperty<bool> isShow{false};  // any part of it on screen

  void Fields(FieldVisitor& v) override;
  void OnDisable() override { bind_.Clear(); }

  // Binds the rectangle's active state to isShow, then shows or hides it at once.
  void OnEnableInScene();
  // type 0: at once; 1: sliding (or, when open, slides it out); anything else: nothing.
  void Show(std::int32_t type);
  // type 0: at once; 1: sliding; anything else: nothing.
  void Hide(std::int32_t type);
  // Binds, plays "popupOpen", then Show; -1 means showType.
  void BtnShow(std::int32_t type);
  // Plays "popupClose", then Hide; -1 means hideType.
  void BtnHide(std::int32_t type);

 private:
  void BindActive();
  void StopSlides();

  tween::TweenHandle showTween;
  tween::TweenHandle hideTween;
  rx::SubscriptionSet bind_;
};
