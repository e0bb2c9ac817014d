#pragma once
// The second ad network, as its SDK presents itself: initialisation with a game id,
// placements that report whether they are ready, showing a placement with a result
// callback, and one banner at the bottom centre. Result callbacks run on the network's
// worker thread, never on the main thread.
#include <functional>
#include <string>

namespace adsdk {

enum class SecondShowResult { Failed = 0, Skipped = 1, Finished = 2 };

struct ShowOptions {
  std::function<void(SecondShowResult)> resultCallback;  // may be empty
};

enum class BannerPosition { BottomCenter };

class SecondNetworkSdk {
 public:
  virtual ~SecondNetworkSdk() = default;
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  virtual bool IsInitialized() const = 0;
  virtual bool IsReady(const std::string& placementId) const = 0;
  virtual void Show(const std::string& placementId, const ShowOptions& options = {}) = 0;

  virtual void SetBannerPosition(BannerPosition position) = 0;
  virtual void ShowBanner(const std::string& placementId) = 0;
  virtual bool IsBannerLoaded() const = 0;
  // Hides the banner; with `destroy` false it can be shown again without a new load.
  virtual void HideBanner(bool destroy = false) = 0;
};

}  // namespace adsdk
