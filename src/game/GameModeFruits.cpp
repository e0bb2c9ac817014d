// The pieces of the game screen: the fruit pad's buttons, adding a piece within the limit and
// counting the pieces that leave, the shake hint while the glass is empty, and the little
// reward for emptying the cola with exactly the ice, the lemon and the orange in it.
#include <algorithm>

#include "ads/AdmobController.h"
#include "game/Fruit.h"
#include "game/FruitBtn.h"
#include "game/GameMode.h"
#include "kit/services/MsgBase.h"
#include "kit/services/NokLab.h"
#include "kit/services/NokSound.h"
#include "kit/services/Rx.h"
#include "kit/ui/NokToast.h"
#include "localization/LanguageController.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectLookup.h"
#include "progress/Setting.h"
#include "progress/Stats.h"

namespace {

constexpr double kShakeHintPeriod = 1;
constexpr double kNiceDelay = 0.3;
constexpr int kNicePieces = 3;
constexpr int kNiceDrink = 1;

size_t FruitKinds() {
  const Stats* stats = Stats::Inst();
  return stats && stats->stats ? stats->stats->fruits.size() : 0;
}

}  // namespace

void GameMode::GenFruitsContent() {
  Transform* pad = fruitsUIPath.Get();
  if (!pad) return;
  const size_t kinds = FruitKinds();
  // A restart keeps the buttons of the earlier start.
  if (static_cast<size_t>(pad->childCount()) >= kinds) return;
  NokLab::destroyAllChild(pad);
  if (!fruitUIPtrefab) return;
  for (size_t i = 0; i < kinds; ++i) {
    GameObject* copy = NokLab::spawnObj(fruitUIPtrefab.Get(), pad, {0, 0, 0}, {1, 1, 1}, true);
    if (!copy) continue;
    copy->name = "fruit_" + std::to_string(i);  // the name scripts tap
    copy->SetActive(true);
    if (FruitBtn* button = copy->GetComponent<FruitBtn>()) button->num.SetValue(static_cast<int>(i));
  }
}

void GameMode::RxFruitMessages() {
  MessageBus::Receive(NokShareData::MSG_ADD_FRUIT)
      .Subscribe([this](const MsgPtr& m) { AddFruit(m->dataInt(-1)); })
      .AddTo(this);
  MessageBus::Receive(NokShareData::MSG_DEL_FRUIT).Subscribe([this](const MsgPtr&) { RemoveFruit(); }).AddTo(this);
}

void GameMode::AddFruit(int n) {
  if (fruitCount.Value() >= maxFruitCount) {
    NokToast::Show(LanguageController::GetString("full_fruit"));
    return;
  }
  fruitCount.SetValue(fruitCount.Value() + 1);
  SpawnFruit(n);
  Ads::AdmobController::ShowInterstitial();
}

void GameMode::RemoveFruit() { fruitCount.SetValue(std::clamp(fruitCount.Value() - 1, 0, std::max(0, maxFruitCount))); }

void GameMode::StartShakeHint() {
  // One hint timer at a time: each emptying starts it afresh.
  shakeHint_.Dispose();
  shakeHint_ = Rx::Interval(kShakeHintPeriod).Subscribe([this] {
    if (isEmpty.Value() && textShakeObj) textShakeObj->SetActive(true);
  });
  shakeHint_.AddTo(this);
  Rx::Timer(kNiceDelay, this).Subscribe([this] { NiceTest(); });
}

void GameMode::NiceTest() {
  const Setting* setting = Setting::Inst();
  if (fruitCount.Value() != kNicePieces || !setting || setting->choose != kNiceDrink || !isEmpty.Value()) return;
  if (!HasPiecesZeroOneTwo()) return;
  NokSound::Play("nice", false, true, true);
  analytics::LogEvent("pashack", "nice", 1);
}

bool GameMode::HasPiecesZeroOneTwo() const {
  bool seen[kNicePieces] = {false, false, false};
  for (const Fruit* fruit : FindAllComponents<Fruit>()) {
    if (!fruit->gameObject()->activeInHierarchy() || !ObjectLookup::BelongsToLoadedScene(fruit->gameObject())) continue;
    if (fruit->num >= 0 && fruit->num < kNicePieces) seen[fruit->num] = true;
  }
  return seen[0] && seen[1] && seen[2];
}
