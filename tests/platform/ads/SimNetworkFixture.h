#pragma once
// A clean engine with a screen, the simulated networks installed on the stepped clock and
// frames of 1/60 s; helpers to tap the overlay's close button the way a script does and to
// record on which thread and in which frame the networks' events arrive.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/AdNetworks.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdWorker.h"
#include "platform/ads/AdsConfig.h"
#include "platform/ads/SimNetworks.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/Pointer.h"
#include "platform/run/RunHooks.h"
#include "platform/ui/CanvasMapping.h"
#include "platform/ui/UiRunHooks.h"

// Events as they arrive: their name, the frame and whether they came on the main thread, outside
// the networks' own work (which runs on their worker thread, or inline without threads).
class EventLog {
 public:
  void Add(const std::string& name) {
    std::lock_guard lock(mutex_);
    entries_.push_back(
        {name, Time::frameCount, std::this_thread::get_id() == mainThread_ && !adsdk::AdWorker::InWorkerTask()});
  }
  struct Entry {
    std::string name;
    std::int64_t frame;
    bool onMainThread;
    bool operator==(const Entry&) const = default;
  };
  std::vector<Entry> entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : entries()) out.push_back(e.name);
    return out;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
  std::thread::id mainThread_ = std::this_thread::get_id();
};

class SimNetworkTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 1.f / 60.f;

  // Everything fills, nothing fails; loads of 1 s, countdowns of 2 s.
  static adsdk::AdsConfig AlwaysFills() {
    adsdk::AdKindSettings ad{1, 1, 0, 2};
    adsdk::AdsConfig c;
    c.admob = {"banner-unit", "inter-unit", "reward-unit", ad, ad, ad};
    c.second.gameId = "game-1";
    c.second.retrySeconds = 5;
    c.second.placements = {{"Android_Interstitial", adsdk::AdKind::Interstitial, ad},
                           {"Banner_Android", adsdk::AdKind::Banner, ad},
                           {"rewardedVideo", adsdk::AdKind::Rewarded, ad}};
    return c;
  }

  void SetUp() override {
    RunHooks::StartOver();
    CanvasScreen::SetSize({540, 960});
    SceneManager::CreateScene("AdsTest");
    Install(AlwaysFills());
  }
  void TearDown() override {
    adsdk::sim::Uninstall();
    RunHooks::StartOver();
    Device::SendFocus(true);
  }

  void Install(const adsdk::AdsConfig& config, std::uint32_t seed = 7) {
    adsdk::SetConfig(config);
    adsdk::sim::Install(config, seed);
  }

  static void Frame() { Engine::Frame(kStep); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Runs frames until `done` holds (at most `limit`); the number of frames it took.
  template <class Done>
  static int FramesUntil(Done done, int limit = 2000) {
    int n = 0;
    while (!done() && n < limit) {
      Frame();
      ++n;
    }
    return n;
  }
  static int Seconds(float s) { return static_cast<int>(s * 60 + 0.5f); }

  // A tap on the overlay's close button, as the script command "tap ad_close" does it.
  static bool TapClose() {
    GameObject* close = UiRunHooks::FindTapTarget(adsdk::AdOverlay::kCloseButtonName);
    if (!close || !close->activeInHierarchy()) return false;
    const Vector2 at = UiRunHooks::TapPoint(*close);
    Pointer::Push({PointerEvent::Kind::Down, at});
    Pointer::Push({PointerEvent::Kind::Up, at});
    Frame();
    return true;
  }

  EventLog log;
};
