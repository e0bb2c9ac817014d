/*
 * Moves each placement from Idle through Loading to Ready, and an overlay ad on to Showing and
 * back to Loading. StartLoad posts to the worker, where LoadOnWorker draws the outcome and posts a
 * delayed task that sets Ready or posts a retry; the main thread reads the result through the
 * atomic state. Show hands a Ready placement to the overlay, whose closing starts the next load
 * and sends the result through Finish. A banner has no Showing state: SyncBanner compares the wish
 * with the load state when the wish changes and in Frame.
 */
#include "platform/ads/SimSecondNetwork.h"

#include <cstdio>

#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdViews.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace adsdk {

SimSecondNetwork::SimSecondNetwork(SecondNetworkSettings settings, std::uint32_t seed, AdWorker::Clock clock)
    : core_(std::make_shared<SimCore>(kNetworkName, seed, clock)), settings_(std::move(settings)) {
  // Each placement gets its own heap object: it holds an atomic, which cannot be moved, and worker
  // tasks keep references to it that must stay valid.
  for (const auto& p : settings_.placements) {
    auto placement = std::make_unique<Placement>();
    placement->settings = p;
    placements_.push_back(std::move(placement));
  }
}

SimSecondNetwork::~SimSecondNetwork() {
  // The worker's tasks point at the placements: it stops before they go.
  core_->worker.Stop();
  if (bannerStrip_) Object::Destroy(bannerStrip_.Get());
}

SimSecondNetwork::Placement* SimSecondNetwork::Find(const std::string& name) const {
  for (const auto& p : placements_) {
    if (p->settings.name == name) return p.get();
  }
  return nullptr;
}

// A name given to ShowBanner wins even when it is unknown, which gives null; before that, the
// first banner in the settings counts.
SimSecondNetwork::Placement* SimSecondNetwork::BannerPlacement() const {
  if (!bannerPlacement_.empty()) return Find(bannerPlacement_);
  for (const auto& p : placements_) {
    if (p->settings.kind == AdKind::Banner) return p.get();
  }
  return nullptr;
}

void SimSecondNetwork::Initialize(const std::string& gameId, bool testMode) {
  if (initialized_) return;
  initialized_ = true;
  Log::Info(std::string(kNetworkName) + ": initialised with game id \"" + gameId + "\"" +
            (testMode ? " in test mode" : ""));
  for (auto& p : placements_) StartLoad(*p);
}

void SimSecondNetwork::StartLoad(Placement& p) {
  // Set before the task is posted, so IsReady turns false at once and not when the worker gets to
  // it.
  p.state = State::Loading;
  core_->worker.Post(0, [this, &p] { LoadOnWorker(p); });
}

// Draws the load's outcome on the worker, so that the retries of failed loads, which start
// there, draw from the same generator in the same order every run.
void SimSecondNetwork::LoadOnWorker(Placement& p) {
  const LoadPlan plan = SimCore::Plan(p.settings.ad, core_->workerRandom);
  const bool retry = p.settings.ad.fill > 0;
  // The outcome is already drawn, but the state changes only after plan.seconds. With a fill of 0
  // a load that is not ok posts no retry, and the placement stays Loading.
  core_->worker.Post(plan.seconds, [this, &p, plan, retry] {
    char line[160];
    std::snprintf(line, sizeof line, "%s placement \"%s\": %s after %.1f s", kNetworkName, p.settings.name.c_str(),
                  plan.Outcome().c_str(), plan.seconds);
    core_->worker.Note(line);
    if (plan.ok()) {
      p.state = State::Ready;
    } else if (retry) {
      core_->worker.Post(settings_.retrySeconds, [this, &p] { LoadOnWorker(p); });
    }
  });
}

bool SimSecondNetwork::IsReady(const std::string& placementId) const {
  const Placement* p = Find(placementId);
  return initialized_ && p && p->state == State::Ready;
}

void SimSecondNetwork::Finish(const ShowOptions& options, SecondShowResult result) {
  // The task holds its own copy of the callback, since the options may be gone when the worker
  // runs it.
  auto callback = options.resultCallback;
  if (!callback) return;
  core_->worker.Post(0, [callback, result] { callback(result); });
}

void SimSecondNetwork::Show(const std::string& placementId, const ShowOptions& options) {
  Placement* p = Find(placementId);
  const bool showable = p && p->settings.kind != AdKind::Banner;
  if (!IsReady(placementId) || !showable) {
    Log::Warning(std::string(kNetworkName) + ": placement \"" + placementId + "\" is not ready to show");
    Finish(options, SecondShowResult::Failed);
    return;
  }
  const AdKind kind = p->settings.kind;
  std::weak_ptr<SimCore> alive = core_;  // the overlay may outlast the network
  AdOverlay::Request request{kNetworkName, kind, p->settings.ad.countdownSeconds, nullptr,
                             [this, p, options, kind, alive](bool rewarded) {
                               // Checked before anything else, because this and p are dangling
                               // once the network is gone.
                               if (alive.expired()) return;
                               // An interstitial can only be closed once it has run its course.
                               const bool watched = kind != AdKind::Rewarded || rewarded;
                               // Loading starts before the result is posted, so the placement has
                               // left Showing by then. A rewarded ad closed with rewarded false
                               // reports Skipped; an interstitial reports Finished either way.
                               StartLoad(*p);
                               Finish(options, watched ? SecondShowResult::Finished : SecondShowResult::Skipped);
                             }};
  // Leaving Ready before the overlay opens makes a second Show of this placement fail. If the
  // overlay refuses, the state goes back to Ready and the loaded ad is kept.
  p->state = State::Showing;
  if (!AdOverlay::Open(std::move(request))) {
    p->state = State::Ready;
    Log::Warning(std::string(kNetworkName) + ": another advertisement is on screen");
    Finish(options, SecondShowResult::Failed);
  }
}

void SimSecondNetwork::ShowBanner(const std::string& placementId) {
  if (!Find(placementId)) Log::Warning(std::string(kNetworkName) + ": no banner placement \"" + placementId + "\"");
  bannerPlacement_ = placementId;
  bannerWanted_ = true;
  SyncBanner();
}

bool SimSecondNetwork::IsBannerLoaded() const {
  const Placement* p = BannerPlacement();
  return initialized_ && p && p->state == State::Ready;
}

void SimSecondNetwork::HideBanner(bool destroy) {
  bannerWanted_ = false;
  SyncBanner();
  // Only a Ready banner is loaded again; one still Loading already has its task, and a second
  // would run beside it.
  if (Placement* p = BannerPlacement(); destroy && p && p->state == State::Ready) StartLoad(*p);
}

bool SimSecondNetwork::BannerOnScreen() const { return bannerStrip_ && bannerStrip_->activeSelf(); }

void SimSecondNetwork::SyncBanner() {
  const bool visible = bannerWanted_ && IsBannerLoaded();
  // The strip is made the first time it has to be visible; after that it is only switched on and
  // off.
  if (visible && !bannerStrip_) {
    bannerStrip_ = views::MakeBannerStrip("ads_banner_second", kNetworkName, Color(0.07f, 0.07f, 0.08f),
                                          Color(0.45f, 0.95f, 0.6f));
  }
  if (bannerStrip_) bannerStrip_->SetActive(visible);
}

void SimSecondNetwork::Frame(double now) {
  // Time goes first, so a banner load that completes during Advance is seen by SyncBanner in the
  // same frame.
  core_->worker.Advance(now);
  SyncBanner();
}

}  // namespace adsdk
