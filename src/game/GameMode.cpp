// The game screen's component: its fields, its singleton accessor, the start sequence and the
// subscriptions it opens, and what it does when disabled.
#include "game/GameMode.h"

#include "ads/AdmobController.h"
#include "kit/services/NokLab.h"
#include "kit/services/NokSound.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectLookup.h"
#include "platform/engine/Reflection.h"
#include "platform/rx/FrameTicks.h"
#include "platform/tween/Tween.h"
#include "progress/Setting.h"
#include "progress/Stats.h"

GLASSFUL_REGISTER_COMPONENT(GameMode)

void GameMode::Fields(FieldVisitor& v) {
  v("canvasRect", canvasRect);
  v("backLiquidImage", backLiquidImage);
  v("forwardLiquidImage", forwardLiquidImage);
  v("liquidRect", liquidRect);
  v("liquidUpImageList", liquidUpImageList);
  v("splashWaterParticlePrefab", splashWaterParticlePrefab);
  v("bubbleWaterParticlePrefab", bubbleWaterParticlePrefab);
  v("anyParticleFxPath", anyParticleFxPath);
  v("bubbleObj", bubbleObj);
  v("fruitsPath", fruitsPath);
  // The key repeats the member's spelling, as the others do; changing it changes the name that
  // every field visitor sees.
  v("fruitUIPtrefab", fruitUIPtrefab);
  v("fruitsUIPath", fruitsUIPath);
  v("textShakeObj", textShakeObj);
  v("cameraObj", cameraObj);
  v("fruitPadCanvasGroup", fruitPadCanvasGroup);
  v("uiCanvasGroup", uiCanvasGroup);
  v("fruitBtn", fruitBtn);
  v("hideUIBtn", hideUIBtn);
  v("fruitBtnSprites", fruitBtnSprites);
  v("deltaChangeAccel", deltaChangeAccel);
  v("timeTakeValueAccel", timeTakeValueAccel);
  v("maxLevelLiquid", maxLevelLiquid);
  v("timePour", timePour);
  v("speedPour", speedPour);
  v("isCanPour", isCanPour);
  v("maxFruitCount", maxFruitCount);
  v("fruitCount", fruitCount);
  v("isFruit", isFruit);
  v("isHideUI", isHideUI);
  v("accelV2", accelV2);
  v("full", full);
  v("isFull", isFull);
  v("isEmpty", isEmpty);
}

GameMode* GameMode::Inst() {
  // The found screen is kept for later calls. While there is none, each call searches again, so a
  // screen that appears later is still picked up.
  if (inst) return inst.Get();
  const std::vector<GameMode*> all = FindAllComponents<GameMode>();
  inst = all.empty() ? nullptr : all.front();
  return inst.Get();
}

// Null when the settings or the catalogue are absent or the stored choice is out of range: with 5
// drinks, only 0 to 4 give an entry. Callers must test the result.
const StatsBase::LiquidSet* GameMode::CurrentDrink() const {
  const Setting* setting = Setting::Inst();
  const Stats* stats = Stats::Inst();
  if (!setting || !stats || !stats->stats) return nullptr;
  const auto& drinks = stats->stats->drinks;
  if (setting->choose < 0 || static_cast<size_t>(setting->choose) >= drinks.size()) return nullptr;
  return &drinks[static_cast<size_t>(setting->choose)];
}

// ---- Start --------------------------------------------------------------------------------

void GameMode::OnEnable() {
  // Once every update of the first frame has run, the layout and the other screens are ready.
  ::rx::EveryLateUpdate()
      .First()
      .Subscribe([this] {
        // The reset comes first, so this start's subscriptions open on a glass that is already
        // empty and a fruit count of 0.
        SetStart();
        rx();
      })
      .AddTo(this);
}

void GameMode::SetStart() {
  // Must come before the pour: PourLiquid runs its first step inside StartRoutine, and a reset
  // after that would overwrite what the step had done to the level and its flags.
  SetStartGlass();
  isHideUI.SetValue(false);  // the interface is shown again at each start
  StartRoutine(PourLiquid());  // its first step runs now
  StartSurfacePulse();
  GenFruitsContent();
  // Pieces left from an earlier start go without a message: the count starts afresh.
  if (fruitsPath) NokLab::destroyAllChild(fruitsPath.Get());
  fruitCount.SetValue(0);
  // The start scene asks for a banner when its first screen comes up; the game screen takes it
  // down here.
  if (Ads::AdmobController* ads = Ads::AdmobController::instance.Get()) ads->RemoveBanner();
}

void GameMode::SetStartGlass() {
  // A missing drink is only logged, with -1 standing for no Setting at all. The glass is still
  // sized and emptied below.
  if (!CurrentDrink()) {
    const Setting* setting = Setting::Inst();
    Log::Warning("Напиток не найден <b>" + std::to_string(setting ? setting->choose : -1) + "</b>");
  }
  DressGlass();
  // The level and its two flags are set together so that they agree: level 0 is empty and not
  // full.
  full.SetValue(0);
  isEmpty.SetValue(true);
  isFull.SetValue(false);
}

void GameMode::DressGlass() {
  // Without a drink the images keep the sprites they had; the resizing below does not depend on
  // it.
  if (const StatsBase::LiquidSet* drink = CurrentDrink()) {
    if (backLiquidImage) backLiquidImage->sprite = drink->backLiquidTextureSprite;
    if (forwardLiquidImage) forwardLiquidImage->sprite = drink->forwardLiquidTextureSprite;
    for (const Ref<Image>& line : liquidUpImageList) {
      if (line) line->sprite = drink->upLineSprite;
    }
  }
  if (backLiquidImage && canvasRect) {
    RectTransform* back = backLiquidImage->rectTransform();
    const Vector2 size = canvasRect->size();
    // True sets the width and false the height, both taken from the canvas as it is now, so each
    // call fits the back image to the current screen size.
    back->SetSizeWithCurrentAnchors(true, size.x);
    back->SetSizeWithCurrentAnchors(false, size.y);
  }
}

void GameMode::StartSurfacePulse() {
  // A restart replaces the pulse of the earlier start instead of stacking a second one.
  for (const tween::TweenHandle& pulse : pulses_) pulse.Kill();
  // The killed handles are dropped so that the list holds only the pulses started below.
  pulses_.clear();
  for (const Ref<Image>& line : liquidUpImageList) {
    if (!line) continue;
    Transform* t = line->transform();
    Vector3 scale = t->localScale();
    // A killed pulse can leave the line part way. Starting from, say, 1.06 would make it swing
    // between 1.06 and 1.1 instead of 1 and 1.1.
    scale.y = 1;
    t->SetLocalScale(scale);
    // Goes up to 1.1 in 2.5 seconds and back in another 2.5, without end, so it stops only when
    // its handle is killed.
    pulses_.push_back(tween::ScaleY(t, 1.1f, 2.5f).SetEase(tween::Ease::InOutSine).SetLoops(-1, tween::LoopType::Yoyo));
  }
}

// ---- Subscriptions ------------------------------------------------------------------------

void GameMode::rx() {
  RxButtons();
  RxGlassFrames();
  RxFruitMessages();
  isFruit.Subscribe([this](const bool& open) { OnPad(open); }).AddTo(this);
  RxEmpty();
  RxControls();
}

// Two rates are at work: the late step runs every frame, while the tilt step runs at most once per
// timeTakeValueAccel. The tilt and the level are then handled through their own properties,
// whichever code sets them.
void GameMode::RxGlassFrames() {
  ::rx::EveryLateUpdate().Subscribe([this] { LateFrameStep(); }).AddTo(this);
  ::rx::EveryUpdate().Sample(timeTakeValueAccel).Subscribe([this] { TiltStep(); }).AddTo(this);
  accelV2.Subscribe([this](const Vector2& v) { OnTilt(v); }).AddTo(this);
  full.Subscribe([this](const float& v) { OnLevel(v); }).AddTo(this);
}

void GameMode::RxEmpty() {
  isEmpty.Subscribe([this](const bool& empty) { OnEmpty(empty); }).AddTo(this);
}

// ---- Disable ------------------------------------------------------------------------------

void GameMode::OnDisable() {
  // The sounds are played by name through NokSound and not by this object, so disabling it would
  // not silence them. The pour sound's name depends on the drink, so it is looked up from the
  // current choice; the others are fixed.
  if (const StatsBase::LiquidSet* drink = CurrentDrink()) NokSound::Stop(drink->pourSoundName, true);
  NokSound::Stop("swallow", true);
  NokSound::Stop("fizz", true);
  NokSound::Stop("pour_out", true);
  if (bubbleObj) bubbleObj->SetActive(false);
}
