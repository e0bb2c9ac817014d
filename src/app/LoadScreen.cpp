#include "app/LoadScreen.h"

#include "platform/engine/AppRoutines.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectLookup.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiTweens.h"

GLASSFUL_REGISTER_COMPONENT(LoadScreen)

namespace {

// A load held back at its last step reports this much.
constexpr float kHeldProgress = 0.9f;

Routine PollLoad(std::shared_ptr<const bool> canLoad) {
  co_await WaitNextFrame{};
  std::shared_ptr<SceneLoading> op = LoadScreen::sceneLoader()(LoadScreen::SCENE_NAME);
  if (!op) co_return;
  op->allowSceneActivation = false;
  while (!op->isDone) {
    // Activation follows the bar: the new scene comes in at the later of the two.
    if (op->progress >= kHeldProgress) op->allowSceneActivation = *canLoad;
    co_await WaitNextFrame{};
  }
}

}  // namespace

void LoadScreen::Fields(FieldVisitor& v) {
  v("timeLoading", timeLoading);
  v("loadProgressImage", loadProgressImage);
  v("loadProgressSliderImage", loadProgressSliderImage);
}

LoadScreen::SceneLoader& LoadScreen::sceneLoader() {
  static SceneLoader loader = [](const std::string& name) { return SceneManager::LoadSceneAsync(name); };
  return loader;
}

void LoadScreen::Load() {
  if (LoadScreen* screen = FindFirstInLoadedScene<LoadScreen>()) screen->gameObject()->SetActive(true);
}

void LoadScreen::OnEnable() {
  if (Image* marker = loadProgressSliderImage.Get()) {
    Transform* t = marker->transform();
    t->SetLocalRotation(Quaternion::Identity());
    t->SetLocalPosition(MARKER_START);
    tween::MoveLocalX(t, MARKER_END_X, timeLoading).SetEase(tween::Ease::Linear);
    tween::RotateLocal(t, {0, 0, MARKER_TURN_DEGREES}, timeLoading, tween::RotateMode::FastBeyond360)
        .SetRelative(true)
        .SetEase(tween::Ease::Linear);
  }
  // A fresh flag for this showing: a background load of an earlier showing keeps its own.
  canLoad_ = std::make_shared<bool>(false);
  if (Image* bar = loadProgressImage.Get()) {
    bar->fillAmount = 0;
    tween::FillAmount(bar, 1, timeLoading)
        .SetEase(tween::Ease::Linear)
        .OnComplete([flag = canLoad_] { *flag = true; });
  } else {
    *canLoad_ = true;  // nothing to wait for
  }
  AppRoutines::Start(AsyncLoadScene(), "AsyncLoadScene");
}

Routine LoadScreen::AsyncLoadScene() { return PollLoad(canLoad_); }
