// Changing between the start scene's screens, and the back key.
#include "ads/AdmobController.h"
#include "app/Main.h"
#include "kit/services/NokSound.h"
#include "kit/services/Rx.h"
#include "kit/ui/NokUIAnimator.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiTweens.h"
#include "progress/NokAdsPopup.h"

namespace {

void SetInteractable(const Ref<CanvasGroup>& group, bool value) {
  if (group) group->interactable = value;
}

void SetShown(const Ref<CanvasGroup>& group, bool shown) {
  if (group) group->gameObject()->SetActive(shown);
}

// The screen's UI animators come in afresh a moment after the screen does.
void ReplayAnimators(const std::string& name) {
  NokUIAnimator::SetDefault(name);
  Rx::Timer(Main::SCREEN_CHANGE_TIME).Subscribe([name] { NokUIAnimator::SetState(name, 1); });
}

}  // namespace

int Main::IndexOf(const CanvasGroup* group) const {
  for (size_t i = 0; i < screenCanvasGroup.size(); ++i) {
    if (screenCanvasGroup[i].Get() == group) return static_cast<int>(i);
  }
  return -1;
}

void Main::changeScreen(CanvasGroup* showGroup, CanvasGroup* hideGroup, int mode) {
  Ads::AdmobController::ShowInterstitial();
  // Handles: the timers below are not tied to this controller and may outlive the screens.
  const Ref<CanvasGroup> show(showGroup);
  const Ref<CanvasGroup> hide(hideGroup);
  SetInteractable(hide, false);
  SetInteractable(show, false);
  if (show) show->alpha = 1;

  const float t = SCREEN_CHANGE_TIME;
  if (mode == 2) {
    if (show) {
      show->alpha = 0;
      SetShown(show, true);
      tween::Fade(show.Get(), 1, t);
    }
    if (hide) tween::Fade(hide.Get(), 0, t);
    Rx::Timer(t).Subscribe([show, hide] {
      SetShown(hide, false);
      SetInteractable(hide, true);
      SetInteractable(show, true);
    });
  } else if (mode == 1) {
    const float s = IndexOf(showGroup) > IndexOf(hideGroup) ? 1.f : -1.f;
    const float w = mainCanvasRect ? mainCanvasRect->size().x : 0.f;
    if (show) {
      show->transform()->SetLocalPosition({s * w, 0, 0});
      SetShown(show, true);
      tween::MoveLocalX(show->transform(), 0, t);
    }
    tween::TweenHandle hideMove;
    if (hide) hideMove = tween::MoveLocalX(hide->transform(), -s * w, t);
    Rx::Timer(t).Subscribe([show, hide, hideMove] {
      SetShown(hide, false);
      // The move may still have its last step to take in this frame: end it before the
      // screen is put back, or it would land off screen again.
      hideMove.Complete();
      if (hide) hide->transform()->SetLocalPosition({0, 0, 0});
      SetInteractable(hide, true);
      SetInteractable(show, true);
    });
  } else if (mode == 0) {
    SetShown(hide, false);
    SetShown(show, true);
    SetInteractable(hide, true);
    SetInteractable(show, true);
  }

  if (show && show.Get() == Screen(0)) {
    if (Ads::AdmobController* ads = Ads::AdmobController::instance.Get()) ads->RequestBanner();
    ReplayAnimators("start");
  } else if (show && show.Get() == Screen(1)) {
    ReplayAnimators("choose");
  }
}

void Main::Update() { OnBackKey(); }

void Main::LateUpdate() { popupSeenAtFrameEnd_ = NokAdsPopup::isOpen; }

void Main::OnBackKey() {
  if (!Input::GetKeyDown(KeyCode::Escape)) return;
  // The press that closes the offer popup is the popup's alone.
  if (NokAdsPopup::isOpen || popupSeenAtFrameEnd_) return;
  CanvasGroup* start = Screen(0);
  CanvasGroup* choice = Screen(1);
  if (start && start->gameObject()->activeSelf()) {
    Application::Quit();
    return;
  }
  if (choice && choice->gameObject()->activeSelf() && choice->interactable) {
    NokSound::Click();
    changeScreen(start, choice, 2);
  }
}
