// The glass's timed routines (refill and the pouring sounds' pause) and what it makes in the
// scene: splash effects and pieces of fruit.
#include <cmath>

#include "game/Fruit.h"
#include "game/GameMode.h"
#include "game/GlassMath.h"
#include "kit/services/NokSound.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectCopy.h"
#include "platform/engine/Time.h"
#include "progress/Stats.h"

namespace {

constexpr double kRefillStepWait = 0.01;
constexpr double kPourSoundsPause = 0.2;
constexpr float kEffectLifetime = 1.f;
const Vector3 kFruitDropPosition{0, 800, 0};

}  // namespace

Routine GameMode::PourLiquid() {
  float t = 0;
  if (const StatsBase::LiquidSet* drink = CurrentDrink()) {
    NokSound::Play(drink->pourSoundName, true, true, true);
    if (drink->isFizz) NokSound::Play("fizz", true, true, true);
  }
  while (t < timePour && !isFull.Value()) {
    if (std::fabs(GlassMath::TiltAngle(accelV2.Value())) <= 90.f) full.SetValue(full.Value() + speedPour);
    co_await WaitGameTime{kRefillStepWait};
    t += Time::deltaTime;  // the frame's length, not the wait's
  }
  if (const StatsBase::LiquidSet* drink = CurrentDrink()) NokSound::Stop(drink->pourSoundName, true);
  // A refill that poured nothing (the phone was upside down) leaves the glass empty: the fizz it
  // started must not go on over an empty glass, as nothing else would stop it.
  if (isEmpty.Value()) NokSound::Stop("fizz", true);
}

Routine GameMode::SoundPourOutOffTimer() {
  co_await WaitGameTime{kPourSoundsPause};
  NokSound::Pause("pour_out", true);
  NokSound::Pause("swallow", true);
}

void GameMode::SpawnSplashAndBubble(Vector3 pos, Vector3 viewPos) {
  for (const Ref<GameObject>* prefab : {&splashWaterParticlePrefab, &bubbleWaterParticlePrefab}) {
    if (!*prefab) continue;
    GameObject* copy = MakeCopy(prefab->Get(), anyParticleFxPath.Get());
    if (!copy) continue;
    Transform* t = copy->transform();
    t->SetLocalScale({1, 1, 1});
    t->SetLocalRotation(Quaternion::Identity());
    t->SetPosition(pos);
    t->SetRotation(GlassMath::FacingRotation(-viewPos - pos));
    copy->SetActive(true);
    Object::Destroy(copy, kEffectLifetime);
  }
}

void GameMode::SpawnFruit(int n) {
  const Stats* stats = Stats::Inst();
  const auto* fruits = stats && stats->stats ? &stats->stats->fruits : nullptr;
  if (!fruits || n < 0 || static_cast<size_t>(n) >= fruits->size() || !(*fruits)[static_cast<size_t>(n)].prefab) {
    Log::Warning("Фрукт не найден <b>" + std::to_string(n) + "</b>");
    return;
  }
  GameObject* copy = MakeCopy((*fruits)[static_cast<size_t>(n)].prefab.Get(), fruitsPath.Get());
  if (!copy) return;
  copy->transform()->SetLocalRotation(Quaternion::Identity());
  copy->transform()->SetLocalPosition(kFruitDropPosition);
  copy->SetActive(true);
  if (Fruit* fruit = copy->GetComponent<Fruit>()) fruit->num = n;
}
