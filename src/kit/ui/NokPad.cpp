/*
 * Moves a panel between two anchored positions and keeps `isOpen` and `isShow` in step with it.
 * BtnShow and BtnHide play a sound and settle the type, then Show and Hide do the moving. The
 * rectangle is activated only through the binding on `isShow`, so that flag rises before a slide
 * in and falls after a slide out, or the movement would not be seen.
 */
#include "kit/ui/NokPad.h"

#include "kit/services/NokSound.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Reflection.h"
#include "platform/rx/ReactivePropertyField.h"
#include "platform/tween/TransformTweens.h"

GLASSFUL_REGISTER_COMPONENT(NokPad)

void NokPad::Fields(FieldVisitor& v) {
  v("padRect", padRect);
  v("showType", showType);
  v("hideType", hideType);
  v("isShowOnEnable", isShowOnEnable);
  v("timeAnima", timeAnima);
  v("showV3", showV3);
  v("hideV3", hideV3);
  v("isOpen", isOpen);
  v("isShow", isShow);
}

void NokPad::BindActive() {
  // One binding at a time, ended at disable: binding again replaces it, so repeated show
  // clicks pile nothing up.
  bind_.Clear();
  bind_.Add(isShow.Subscribe([this](const bool& on) {
    if (RectTransform* rect = padRect.Get()) rect->gameObject()->SetActive(on);
  }));
}

void NokPad::OnEnableInScene() {
  BindActive();
  if (isShowOnEnable) {
    Show(0);
  } else {
    Hide(0);
  }
}

void NokPad::StopSlides() {
  showTween.Kill();
  hideTween.Kill();
}

void NokPad::Show(std::int32_t type) {
  RectTransform* rect = padRect.Get();
  if (type == 0) {
    // A jump ends any slide, which would otherwise finish later and undo it.
    StopSlides();
    isOpen.SetValue(true);
    isShow.SetValue(true);
    if (rect) rect->anchoredPosition = Vector2{showV3.x, showV3.y};
    return;
  }
  if (type != 1) return;
  // `isOpen` turns true only when a slide in completes, so a second call during that slide does
  // not close the panel but starts the slide to `showV3` again.
  if (isOpen.Value()) {
    Hide(1);
    return;
  }
  isShow.SetValue(true);
  showTween.Kill();
  if (!rect) return;
  showTween = tween::AnchorPos(rect, Vector2{showV3.x, showV3.y}, timeAnima)
                  .OnComplete([self = Ref<NokPad>(this)] {
                    if (self) self->isOpen.SetValue(true);
                  });
}

void NokPad::Hide(std::int32_t type) {
  RectTransform* rect = padRect.Get();
  if (type == 0) {
    StopSlides();
    if (rect) rect->anchoredPosition = Vector2{hideV3.x, hideV3.y};
    isOpen.SetValue(false);
    isShow.SetValue(false);
    return;
  }
  if (type != 1) return;
  hideTween.Kill();
  if (!rect) return;
  hideTween = tween::AnchorPos(rect, Vector2{hideV3.x, hideV3.y}, timeAnima)
                  .OnComplete([self = Ref<NokPad>(this)] {
                    if (!self) return;
                    self->isOpen.SetValue(false);
                    self->isShow.SetValue(false);
                  });
}

void NokPad::BtnShow(std::int32_t type) {
  // Binds here too, so that raising `isShow` activates the rectangle even if OnEnableInScene has
  // not run or a disable has ended the earlier binding.
  BindActive();
  NokSound::Play("popupOpen", false, true, true);
  Show(type == -1 ? showType : type);
}

void NokPad::BtnHide(std::int32_t type) {
  NokSound::Play("popupClose", false, true, true);
  Hide(type == -1 ? hideType : type);
}
