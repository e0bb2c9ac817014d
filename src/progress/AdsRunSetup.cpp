// The game's side of a run's ad settings: with --ads test-mode the catalogue's `isTestMode`
// is on, so the offer popup grants its reward without an advertisement when none can be
// shown. Every Stats reads the one shared catalogue, so marking it reaches the Stats of
// every scene; a scene whose Stats carries a catalogue of its own gets a marked copy.
#include "progress/AdsRunSetup.h"

#include <memory>

#include "ads/AdmobController.h"
#include "platform/ads/AdsConfig.h"
#include "platform/run/RunHooks.h"
#include "progress/DataAsset.h"
#include "progress/Stats.h"
#include "progress/StatsBase.h"

namespace AdsRunSetup {

void ApplyTestMode() {
  if (!adsdk::IsTestMode()) return;
  if (auto shared = DataAssets<StatsBase>::Load(StatsBase::ASSET_NAME)) {
    // The cached catalogue was made as a plain StatsBase; only its sharing makes it const.
    const_cast<StatsBase&>(*shared).isTestMode = true;
  }
  Stats* stats = Stats::Inst();
  if (stats && stats->stats && !stats->stats->isTestMode) {
    auto marked = std::make_shared<StatsBase>(*stats->stats);
    marked->isTestMode = true;
    stats->stats = std::move(marked);
  }
}

}  // namespace AdsRunSetup

namespace {
[[maybe_unused]] const bool kRegistered =
    RunHooks::Add({.sceneReady = [](const Options&) { AdsRunSetup::ApplyTestMode(); },
                   .reset = [] { Ads::AdmobController::instance = nullptr; }});

}  // namespace
