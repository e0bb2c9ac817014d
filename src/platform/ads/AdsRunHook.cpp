// Every run (window or headless) plays against the simulated networks: set up from
// assets/data/ads.json and the --ads profile before the first scene loads, on the engine's
// stepped clock headless and on the real clock in a window, and shut down when the run ends.
#include "platform/ads/AdNetworks.h"
#include "platform/ads/AdsConfig.h"
#include "platform/ads/SimNetworks.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"
#include "platform/run/ActiveWindow.h"
#include "platform/run/PageBridge.h"  // the browser build's only
#include "platform/run/RunFlags.h"
#include "platform/run/RunHooks.h"

namespace {

// The engine's own generator starts from this seed when --seed is not given.
constexpr std::uint32_t kDefaultSeed = 12345u;

void SetUp(const Options& options) {
  const std::string& profile = options.Part<adsdk::RunOptions>().profile;
  adsdk::AdsConfig config;
  std::string error;
  if (!adsdk::LoadConfigFile(Assets::Path("data/ads.json"), config, error)) {
    Log::Error("Ad networks: " + error + "; no advertisement will load in this run");
  }
  adsdk::ApplyProfile(profile, config);
  adsdk::SetConfig(config);
  adsdk::sim::Install(config, options.seed.value_or(kDefaultSeed));
  Log::Info("Ad networks: simulated, profile " + profile);
}

void ChooseClock(const Options&) {
#ifdef __EMSCRIPTEN__
  // A page that steps its frames as a headless run does keeps the networks on the same clock,
  // so a scripted run in the browser sees each ad event in the frame a headless run does.
  if (glassful_page_fixed_step()) return;
#endif
  if (ActiveWindow()) adsdk::sim::UseRealClock();
}

void ShutDown(const Options&) {
  adsdk::sim::Uninstall();
  adsdk::SetConfig({});
}

[[maybe_unused]] const bool kRegistered = RunHooks::Add(
    {.setup = SetUp, .sceneReady = ChooseClock, .finish = ShutDown, .reset = adsdk::ResetNetworks});

bool Profile(Options& o, const std::string& v, const std::string&, std::string& e) {
  if (adsdk::IsProfile(v)) {
    o.Part<adsdk::RunOptions>().profile = v;
    return true;
  }
  e = "--ads: expected one of " + adsdk::ProfileList() + ", got \"" + v + "\"";
  return false;
}

[[maybe_unused]] const bool kFlags = RunFlags::Add(
    {"--ads", "PROFILE",
     "the simulated ad networks: normal (default), none, first-only, second-only, slow-banner or test-mode", 1600,
     Profile});

}  // namespace
