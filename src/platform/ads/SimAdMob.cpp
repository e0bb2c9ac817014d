/*
 * Carries out ad loads, shows and banner strips for the simulated AdMob network. A load is planned
 * on the main thread and finished by a task on the worker, and the two sides meet in the ad's
 * atomic StateCell. Full-screen ads go to AdOverlay, whose callbacks are sent back through the
 * worker as events. Banners have no such step: SimAdMob::Frame compares each view's state with its
 * strip and creates, shows or hides it on the main thread. Tasks and callbacks hold a shared
 * pointer to their ad, so it outlives the work under way.
 */
#include "platform/ads/SimAdMob.h"

#include <atomic>
#include <cstdio>

#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdViews.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace adsdk {

namespace {

// Showing an ad uses it up: it is Idle again while on screen, so the next one may load
// meanwhile, as the game asks for when the reward comes before the close.
enum class AdState { Idle, Loading, Loaded, Destroyed };

// The state of one ad object: set on the main thread (load, show, destroy) and on the worker
// (a load's outcome).
class StateCell {
 public:
  AdState Get() const { return value_.load(); }
  // Overwrites whatever state is there, which lets Destroy win at any moment. No Move starts from
  // Destroyed, so that state is final.
  void Set(AdState s) { value_.store(s); }
  // Changes the state only if it is still `from`, in one atomic step. A false result tells the
  // caller that the other thread got there first or that the step does not apply.
  bool Move(AdState from, AdState to) { return value_.compare_exchange_strong(from, to); }

 private:
  std::atomic<AdState> value_{AdState::Idle};
};

std::string Seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", s);
  return text;
}

// Starts a load of `ad` (main thread). When it is due the worker records the outcome and
// raises `loaded` or `failed` on its own thread.
template <class Ad>
void BeginLoad(const std::shared_ptr<Ad>& ad, const AdKindSettings& settings, AdEvent<>& loaded, AdEvent<>& failed) {
  if (!ad->state.Move(AdState::Idle, AdState::Loading)) {
    Log::Debug(ad->label + ": a load was asked for while one is loading or loaded; nothing new starts");
    return;
  }
  SimCore& core = *ad->core;
  // Drawn now and not in the task, because mainRandom belongs to the main thread. The draws
  // therefore follow the order of the LoadAd calls.
  const LoadPlan plan = SimCore::Plan(settings, core.mainRandom);
  Log::Debug(ad->label + ": loading");
  // `loaded` and `failed` are members of the ad and are captured by reference; the captured `ad`
  // keeps them alive until the task has gone.
  core.worker.Post(plan.seconds, [ad, plan, &loaded, &failed] {
    // A good plan moves Loading to Loaded and a bad one moves it back to Idle, so it can be tried
    // again. If Destroy came first, both moves fail and the task ends without a note or an event.
    // The state changes before the event is raised, so a handler that asks IsLoaded sees the
    // outcome.
    const bool ok = plan.ok() && ad->state.Move(AdState::Loading, AdState::Loaded);
    if (!ok && !ad->state.Move(AdState::Loading, AdState::Idle)) return;  // destroyed meanwhile
    ad->core->worker.Note(ad->label + ": " + plan.Outcome() + " after " + Seconds(plan.seconds));
    (ok ? loaded : failed).Raise();
  });
}

// Raises `event` on the worker unless the ad has been destroyed by then.
template <class Ad>
void RaiseLater(const std::shared_ptr<Ad>& ad, AdEvent<>& event) {
  // Even with no delay the event goes through the worker, so handlers run there and not inside the
  // caller. The state is tested when the task runs, which also catches a Destroy made after
  // posting.
  ad->core->worker.Post(0, [ad, &event] {
    if (ad->state.Get() != AdState::Destroyed) event.Raise();
  });
}

// Has to be owned by a shared_ptr, as CreateInterstitial arranges, because LoadAd and Show call
// shared_from_this.
class SimInterstitial final : public InterstitialAd, public std::enable_shared_from_this<SimInterstitial> {
 public:
  SimInterstitial(std::shared_ptr<SimCore> c, const AdKindSettings& s, const std::string& unitId)
      : core(std::move(c)), settings(s), label("AdMob interstitial " + unitId) {}

  void LoadAd(const AdRequest&) override { BeginLoad(shared_from_this(), settings, OnAdLoaded, OnAdFailedToLoad); }
  bool IsLoaded() const override { return state.Get() == AdState::Loaded; }
  void Show() override {
    if (state.Get() != AdState::Loaded) {
      Log::Warning(label + ": shown before it loaded; nothing is shown");
      return;
    }
    auto self = shared_from_this();
    // The close callback owns the ad, so the game may drop its pointer while the ad is on screen
    // and OnAdClosed is still raised.
    AdOverlay::Request request{SimAdMob::kNetworkName, AdKind::Interstitial, settings.countdownSeconds, nullptr,
                               [self](bool) { RaiseLater(self, self->OnAdClosed); }};
    // Tested before the state changes: a refused ad stays Loaded and can be shown later without a
    // new load.
    if (AdOverlay::Current()) {
      Log::Warning(label + ": another advertisement is on screen; nothing is shown");
      return;
    }
    state.Move(AdState::Loaded, AdState::Idle);
    AdOverlay::Open(std::move(request));
  }
  void Destroy() override { state.Set(AdState::Destroyed); }

  std::shared_ptr<SimCore> core;
  const AdKindSettings settings;
  const std::string label;
  StateCell state;
};

class SimRewarded final : public RewardedAd, public std::enable_shared_from_this<SimRewarded> {
 public:
  SimRewarded(std::shared_ptr<SimCore> c, const AdKindSettings& s, const std::string& unitId)
      : core(std::move(c)), settings(s), label("AdMob rewarded ad " + unitId) {}

  void LoadAd(const AdRequest&) override { BeginLoad(shared_from_this(), settings, OnAdLoaded, OnAdFailedToLoad); }
  bool IsLoaded() const override { return state.Get() == AdState::Loaded; }
  // Unlike the interstitial, a refusal is also reported, through OnAdFailedToShow. The reward and
  // the close are separate events, each posted when the overlay calls back.
  void Show() override {
    auto self = shared_from_this();
    if (state.Get() != AdState::Loaded) {
      Log::Warning(label + ": shown before it loaded; it reports that it cannot be shown");
      RaiseLater(self, OnAdFailedToShow);
      return;
    }
    AdOverlay::Request request{SimAdMob::kNetworkName, AdKind::Rewarded, settings.countdownSeconds,
                               [self] { RaiseLater(self, self->OnUserEarnedReward); },
                               [self](bool) { RaiseLater(self, self->OnAdClosed); }};
    if (AdOverlay::Current()) {
      Log::Warning(label + ": another advertisement is on screen; it reports that it cannot be shown");
      RaiseLater(self, OnAdFailedToShow);
      return;
    }
    // Set to Idle before the overlay opens, so a LoadAd made while the ad is on screen is
    // accepted.
    state.Move(AdState::Loaded, AdState::Idle);
    AdOverlay::Open(std::move(request));
  }

  std::shared_ptr<SimCore> core;
  const AdKindSettings settings;
  const std::string label;
  StateCell state;
};

}  // namespace

// Stands outside the unnamed namespace because SimAdMob.h declares it and SimAdMob holds a list of
// these views.
class SimBannerView final : public BannerView, public std::enable_shared_from_this<SimBannerView> {
 public:
  SimBannerView(std::shared_ptr<SimCore> c, const AdKindSettings& s, const std::string& unitId)
      : core(std::move(c)), settings(s), label("AdMob banner " + unitId) {}
  ~SimBannerView() override { RemoveStrip(); }

  void LoadAd(const AdRequest&) override { BeginLoad(shared_from_this(), settings, OnAdLoaded, OnAdFailedToLoad); }
  // Only records the wish if no strip exists yet, so a view hidden while loading does not appear
  // when the load ends.
  void Hide() override {
    hidden_ = true;
    Sync();
  }
  void Show() override {
    hidden_ = false;
    Sync();
  }
  // Takes the strip down itself, since Frame drops destroyed views before it syncs the others.
  void Destroy() override {
    state.Set(AdState::Destroyed);
    RemoveStrip();
  }
  bool destroyed() const { return state.Get() == AdState::Destroyed; }

  // Main thread: the strip is up exactly while the view has loaded and is not hidden.
  void Sync() {
    const bool visible = state.Get() == AdState::Loaded && !hidden_;
    // The strip is made the first time it is needed and afterwards only switched on and off, so
    // Hide followed by Show reuses it.
    if (visible && !strip_) {
      strip_ = views::MakeBannerStrip("ads_banner_admob", SimAdMob::kNetworkName, Color(0.1f, 0.25f, 0.58f),
                                      Color::White());
    }
    if (strip_) strip_->SetActive(visible);
  }

  std::shared_ptr<SimCore> core;
  const AdKindSettings settings;
  const std::string label;
  StateCell state;
  bool droppedNoted = false;

 private:
  void RemoveStrip() {
    if (strip_) Object::Destroy(strip_.Get());
    strip_.Reset();
  }
  bool hidden_ = false;
  Ref<GameObject> strip_;
};

SimAdMob::SimAdMob(AdMobSettings settings, std::uint32_t seed, AdWorker::Clock clock)
    : core_(std::make_shared<SimCore>(kNetworkName, seed, clock)), settings_(std::move(settings)) {}

// Ads the game still holds share core_, so the worker could outlive the network; stopping it here
// ends the thread and drops pending tasks, which themselves hold ads and through them the core.
SimAdMob::~SimAdMob() { core_->worker.Stop(); }

std::shared_ptr<InterstitialAd> SimAdMob::CreateInterstitial(const std::string& adUnitId) {
  return std::make_shared<SimInterstitial>(core_, settings_.interstitial, adUnitId);
}

std::shared_ptr<RewardedAd> SimAdMob::CreateRewardedAd(const std::string& adUnitId) {
  return std::make_shared<SimRewarded>(core_, settings_.rewarded, adUnitId);
}

// Size and position are not used. The list's own pointer is what keeps a view alive after the game
// lets go of it.
std::shared_ptr<BannerView> SimAdMob::CreateBannerView(const std::string& adUnitId, AdSize, AdPosition) {
  auto view = std::make_shared<SimBannerView>(core_, settings_.banner, adUnitId);
  banners_.push_back(view);
  return view;
}

// The worker goes first, so on the stepped clock a banner whose load is due by `now` gets its
// strip in this same frame.
void SimAdMob::Frame(double now) {
  core_->worker.Advance(now);
  std::erase_if(banners_, [](const auto& b) { return b->destroyed(); });
  for (auto& banner : banners_) {
    banner->Sync();
    // A count of 1 means only the list still holds the view. A load under way holds it too, so the
    // warning waits for that to end, and the flag limits it to one per view.
    if (banner.use_count() == 1 && !banner->droppedNoted) {
      banner->droppedNoted = true;
      Log::Warning(banner->label + ": the game let go of this banner view without destroying it; it stays on screen");
    }
  }
}

}  // namespace adsdk
