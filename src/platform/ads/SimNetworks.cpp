#include "platform/ads/SimNetworks.h"

#include <memory>

#include "platform/ads/AdNetworks.h"
#include "platform/ads/SimAdMob.h"
#include "platform/ads/SimSecondNetwork.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Time.h"

namespace adsdk::sim {
namespace {

// Before the script's input (order -100), so what the workers raised by this frame's time is
// there for every component's update.
constexpr int kFrameHookOrder = -200;

struct State {
  std::shared_ptr<SimAdMob> admob;
  std::shared_ptr<SimSecondNetwork> second;
  FrameLoop::HookId hook = 0;
};
State& S() {
  static State s;
  return s;
}

}  // namespace

void Install(const AdsConfig& config, std::uint32_t seed, AdWorker::Clock clock) {
  Uninstall();
  State& s = S();
  s.admob = std::make_shared<SimAdMob>(config.admob, seed * 2654435761u + 1u, clock);
  s.second = std::make_shared<SimSecondNetwork>(config.second, seed * 2654435761u + 2u, clock);
  InstallAdMob(s.admob);
  InstallSecondNetwork(s.second);
  s.hook = FrameLoop::AddHook(FramePhase::Input, [] { Frame(Time::unscaledTime); }, kFrameHookOrder);
}

void Uninstall() {
  State& s = S();
  if (s.hook) FrameLoop::RemoveHook(s.hook);
  s.hook = 0;
  // Only our own: a test may have put its own networks in meanwhile.
  if (s.admob && &AdMob() == s.admob.get()) InstallAdMob(nullptr);
  if (s.second && &adsdk::SecondNetwork() == s.second.get()) InstallSecondNetwork(nullptr);
  s.admob.reset();
  s.second.reset();
}

bool Installed() { return S().admob != nullptr; }

void UseRealClock() {
  if (S().admob) S().admob->worker().UseRealClock();
  if (S().second) S().second->worker().UseRealClock();
}

void Frame(double now) {
  if (S().admob) S().admob->Frame(now);
  if (S().second) S().second->Frame(now);
}

SimAdMob* FirstNetwork() { return S().admob.get(); }
SimSecondNetwork* SecondNetwork() { return S().second.get(); }

}  // namespace adsdk::sim
