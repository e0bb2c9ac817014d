/*
 * Picks the wording of simulated advertisements in Russian or English. The language is asked for
 * once, when the set of words is made, and kept as a flag, so phrases built later around a number
 * or a network name match the fixed ones.
 */
#include "platform/ads/AdWords.h"

#include "platform/device/SystemLanguage.h"

namespace adsdk {

AdWords AdWords::ForSystemLanguage() {
  AdWords w;
  w.russian = SystemLanguage::IsRussian();
  if (w.russian) {
    w.heading = "РЕКЛАМА";
    w.picture = "Здесь могла быть\nваша игра!";
    w.rewardEarned = "Награда получена";
    w.canClose = "Рекламу можно закрыть";
    w.close = "Закрыть ✕";
    w.bannerTag = "Реклама";
    w.bannerTagWidth = 250;
  } else {
    w.heading = "ADVERTISEMENT";
    w.picture = "Your game here!\nPlay now";
    w.rewardEarned = "Reward earned";
    w.canClose = "You can close the ad";
    w.close = "Close ✕";
    w.bannerTag = "Ad";
    w.bannerTagWidth = 120;
  }
  return w;
}

// The empty text is reached only by a value outside the enum.
std::string AdWords::Kind(AdKind kind) const {
  switch (kind) {
    case AdKind::Interstitial: return russian ? "межстраничная" : "interstitial";
    case AdKind::Rewarded: return russian ? "видео с наградой" : "rewarded video";
    case AdKind::Banner: return russian ? "баннер" : "banner";
  }
  return "";
}

std::string AdWords::RewardIn(int seconds) const {
  // The parentheses are needed because + binds tighter than ?:. For 5 this gives "Reward in 5 s".
  return (russian ? "Награда через " : "Reward in ") + std::to_string(seconds) + (russian ? " с" : " s");
}

std::string AdWords::CloseIn(int seconds) const {
  return (russian ? "Закрыть через " : "Close in ") + std::to_string(seconds) + (russian ? " с" : " s");
}

std::string AdWords::Banner(const std::string& network) const {
  return russian ? "Баннер " + network : network + " banner";
}

}  // namespace adsdk
