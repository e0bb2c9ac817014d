// The game screen's controls: the back button and back key, the fruit pad and its button,
// hiding the interface, and the camera picture behind the glass.
#include "ads/AdmobController.h"
#include "game/GameMode.h"
#include "kit/services/NokSound.h"
#include "kit/ui/NokButton.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/rx/FrameTicks.h"
#include "platform/ui/UiTweens.h"
#include "progress/NokAdsPopup.h"
#include "kit/services/NokPreferences.h"

namespace {

constexpr float kFadeTime = 0.3f;
const Color kPadButtonClosed{0.5f, 0.5f, 0.5f, 0.5f};
const Color kBackLiquidBehindCamera{1, 1, 1, 0.7f};

// `closing` is the state before the toggle: true means the tap is about to close or hide
// something, so it sounds like a step back.
void PlayTap(bool closing) { NokSound::Play(closing ? "back" : "click", false, true, true); }

// Prefers the button's own target graphic and falls back to an Image on the same object; null when
// there is no button or neither is found, so callers must check.
Image* ImageOf(Button* button) {
  if (!button) return nullptr;
  if (auto* image = dynamic_cast<Image*>(button->image())) return image;
  return button->GetComponent<Image>();
}

}  // namespace

void GameMode::RxButtons() {
  // The back button is recognised by its object name alone, so renaming that object in the scene
  // silently disconnects it.
  NokButton::onClick()
      .AsObservable()
      .Where([](NokButton* const& b) { return b && b->nameObject == "back_gamemode"; })
      .Subscribe([this](NokButton* const&) { LeaveGameScreen(); })
      .AddTo(this);
  if (Button* button = fruitBtn.Get()) {
    button->OnClickAsObservable()
        .Subscribe([this] {
          // The sound is chosen before the flip: with the pad open the value is still true here,
          // which gives "back".
          PlayTap(isFruit.Value());
          isFruit.SetValue(!isFruit.Value());
          analytics::LogEvent("click_button", "fruit_pad", 1);
        })
        .AddTo(this);
  }
  if (Image* hide = hideUIBtn.Get()) {
    hide->OnPointerDownAsObservable()
        .Subscribe([this](const PointerEventData&) {
          PlayTap(isHideUI.Value());
          isHideUI.SetValue(!isHideUI.Value());
          analytics::LogEvent("click_button", "hide_ui", 1);
        })
        .AddTo(this);
  }
}

void GameMode::RxControls() {
  NokPreferences::cameraEnabled().Subscribe([this](const bool& on) { OnCamera(on); }).AddTo(this);
  isHideUI.Subscribe([this](const bool& hidden) { OnHideUI(hidden); }).AddTo(this);
  // The back key does what the back button does; the press that closes the offer popup
  // does nothing else.
  ::rx::EveryUpdate().Subscribe([this] { OnBackKey(); }).AddTo(this);
  ::rx::EveryLateUpdate().Subscribe([this] { popupSeenAtFrameEnd_ = NokAdsPopup::isOpen; }).AddTo(this);
}

// The popup may close on this same key press before this runs, leaving `isOpen` already false; the
// flag stored in the previous late update is still true then, so the press is ignored here.
void GameMode::OnBackKey() {
  if (!Input::GetKeyDown(KeyCode::Escape) || NokAdsPopup::isOpen || popupSeenAtFrameEnd_) return;
  LeaveGameScreen();
}

void GameMode::LeaveGameScreen() {
  // One load at a time: a second press while it runs would load the scene twice.
  if (leaving_ && !leaving_->isDone) return;
  leaving_ = SceneManager::LoadSceneAsync(BACK_SCENE);
}

void GameMode::OnPad(bool open) {
  // Ends a running fade first: a closing fade left alive would deactivate a pad reopened 0.1
  // seconds into its 0.3.
  tween::Complete(FADE_PAD);
  if (CanvasGroup* pad = fruitPadCanvasGroup.Get()) {
    if (open) {
      pad->alpha = 0;
      pad->gameObject()->SetActive(true);
      tween::Fade(pad, 1, kFadeTime).SetId(FADE_PAD);
    } else {
      // The callback runs after this call has returned, so it holds a Ref and checks it in case
      // the pad is gone by then.
      Ref<GameObject> padObj(pad->gameObject());
      tween::Fade(pad, 0, kFadeTime).SetId(FADE_PAD).OnComplete([padObj] {
        if (padObj) padObj->SetActive(false);
      });
    }
  }
  Image* look = ImageOf(fruitBtn.Get());
  if (!look) return;
  // Needs both sprites; with fewer, the button is tinted instead, white while open and
  // half-transparent grey while closed.
  if (fruitBtnSprites.size() >= 2) {
    look->sprite = fruitBtnSprites[open ? 0 : 1];
  } else {
    look->color = open ? Color::White() : kPadButtonClosed;
  }
}

void GameMode::OnHideUI(bool hidden) {
  tween::Complete(FADE_UI);
  CanvasGroup* ui = uiCanvasGroup.Get();
  if (!ui) return;
  if (hidden) {
    // Input is cut at once, not when the fade ends, so fading controls can't be pressed. Unlike
    // the pad, the object stays active.
    ui->interactable = false;
    tween::Fade(ui, 0, kFadeTime).SetId(FADE_UI);
  } else {
    ui->alpha = 0;
    ui->interactable = true;
    tween::Fade(ui, 1, kFadeTime).SetId(FADE_UI);
  }
}

void GameMode::OnCamera(bool on) {
  if (cameraObj) cameraObj->SetActive(on);
  // At 0.7 alpha the back texture lets 30% of the camera picture through; without the camera it is
  // opaque again.
  if (backLiquidImage) backLiquidImage->color = on ? kBackLiquidBehindCamera : Color::White();
}
