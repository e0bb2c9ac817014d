#pragma once
// What the simulated advertisements say, in the system's language like the rest of the game:
// Russian on a Russian system, English otherwise. Chosen when an overlay or a banner is made.
#include <string>

#include "platform/ads/AdsConfig.h"

namespace adsdk {

struct AdWords {
  std::string heading;       // above the card: this is an advertisement
  std::string picture;       // the made-up advertisement itself
  std::string rewardEarned;
  std::string canClose;      // an interstitial whose countdown ran out
  std::string close;         // the close button
  std::string bannerTag;     // the small tag at a banner's left end
  float bannerTagWidth = 0;  // canvas units the tag needs for its word

  std::string Kind(AdKind kind) const;
  std::string RewardIn(int seconds) const;
  std::string CloseIn(int seconds) const;
  std::string Banner(const std::string& network) const;

  static AdWords ForSystemLanguage();
  bool russian = false;
};

}  // namespace adsdk
