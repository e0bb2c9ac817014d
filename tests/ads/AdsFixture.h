#pragma once
// A clean engine with an in-memory preference store, English as the system language and the
// fake networks installed; helpers to make a controller and to step game and real time.
#include <gtest/gtest.h>

#include <memory>

#include "FakeNetworks.h"
#include "ads/AdmobController.h"
#include "platform/ads/AdNetworks.h"
#include "platform/device/Device.h"
#include "platform/device/SystemLanguage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/prefs/Prefs.h"
#include "platform/run/RunHooks.h"
#include "platform/rx/TimeScheduler.h"
#include "platform/tween/Tween.h"

namespace ads_test {

class AdsTest : public ::testing::Test {
 protected:
  void SetUp() override { Clean(); }
  void TearDown() override {
    Clean();
    RunHooks::StartOver();
    SystemLanguage::Override("");
  }

  // A controller on a root object of the game scene, its fields set before it wakes (as a
  // scene file sets them). Ids are the unit names the fakes record.
  Ads::AdmobController* MakeController(bool laterRun = false) {
    if (laterRun) Prefs::SetInt(Ads::AdmobController::FIRST_LAUNCH_KEY, 1);
    auto c = std::make_unique<Ads::AdmobController>();
    c->bannerId = "banner-unit";
    c->interId = "inter-unit";
    c->rewardId = "reward-unit";
    c->secondAdsId = "second-game";
    return static_cast<Ads::AdmobController*>(GameObject::Create("AdmobController")->AddComponent(std::move(c)));
  }

  static void Frame() { Engine::Frame(kFrame); }
  // Frames until `seconds` of real time have passed (game time follows the time scale).
  static void RunFor(double seconds) {
    const double until = Time::unscaledTime + seconds - 1e-6;
    while (Time::unscaledTime < until) Frame();
  }

  static constexpr float kFrame = 1.f / 60.f;
  std::shared_ptr<FakeAdMob> admob = std::make_shared<FakeAdMob>();
  std::shared_ptr<FakeSecondNetwork> second = std::make_shared<FakeSecondNetwork>();

 private:
  void Clean() {
    RunHooks::StartOver();
    Prefs::OpenInMemory();
    Prefs::DeleteAll();
    SystemLanguage::Override("en");
    Ads::AdmobController::timeScaleSave = 1;
    if (!Device::HasFocus()) Device::SendFocus(true);
    adsdk::InstallAdMob(admob);
    adsdk::InstallSecondNetwork(second);
    SceneManager::CreateScene("Main");
  }
};

}  // namespace ads_test
