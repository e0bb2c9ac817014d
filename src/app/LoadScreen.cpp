#include "app/LoadScreen.h"

#include "platform/engine/AppRoutines.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectLookup.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/Transform.h"
#include "game/GameMode.h"
#include "platform/ui/PictureWarmUp.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiTweens.h"

GLASSFUL_REGISTER_COMPONENT(LoadScreen)

namespace {

// A load held back at its last step reports this much.
constexpr float kHeldProgress = 0.9f;

// The game screen's pictures, noted from a private copy of its scene dressed as its start
// will dress it, so the bar's frames get them ready one by one at the size the screen will
// draw them. The copy never goes live and is gone when this returns.
void PlanGameScreenPictures() {
  SceneFile::LoadResult copy = SceneFile::LoadFile(SceneManager::ScenePath(LoadScreen::SCENE_NAME).string());
  if (!copy.ok()) return;  // the real load says what is wrong
  PictureWarmUp::Forget();
  for (const auto& root : copy.roots) {
    PictureWarmUp::LayOut(*root);
    if (GameMode* mode = root->GetComponentInChildren<GameMode>(true)) {
      mode->DressGlass();
      PictureWarmUp::LayOut(*root);  // what is fitted to the glass follows its new size
    }
    PictureWarmUp::Plan(*root);
  }
}

Routine PollLoad(std::shared_ptr<const bool> canLoad) {
  co_await WaitNextFrame{};
  std::shared_ptr<SceneLoading> op = LoadScreen::sceneLoader()(LoadScreen::SCENE_NAME);
  if (!op) co_return;
  op->allowSceneActivation = false;
  bool planned = false;
  while (!op->isDone) {
    if (op->progress >= kHeldProgress && !planned) {
      PlanGameScreenPictures();
      planned = true;
    }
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
