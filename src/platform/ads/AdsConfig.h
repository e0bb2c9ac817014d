#pragma once
// How the simulated ad networks behave in this run: the ad unit ids and the second network's
// game id (which the ad controller falls back to when its scene leaves them empty), and per
// network and kind of advertisement how often a load finds an ad, how long it takes, how
// often it fails and how long the advertisement's countdown runs. Read from
// assets/data/ads.json at the start of a run and shaped by the --ads profile.
#include <filesystem>
#include <string>
#include <vector>

namespace adsdk {

enum class AdKind { Interstitial, Rewarded, Banner };
const char* KindName(AdKind kind);  // "interstitial", "rewarded", "banner"

struct AdKindSettings {
  float fill = 0;               // chance (0 to 1) that a load finds an advertisement
  float loadSeconds = 2;        // how long a load takes, success or not
  float failureChance = 0;      // chance (0 to 1) that a load that found one fails all the same
  float countdownSeconds = 5;   // interstitial: until its close button; rewarded: until the reward
};

struct AdMobSettings {
  std::string bannerId;
  std::string interId;
  std::string rewardId;
  AdKindSettings banner;
  AdKindSettings interstitial;
  AdKindSettings rewarded;
};

struct PlacementSettings {
  std::string name;  // "Android_Interstitial", "Banner_Android", "rewardedVideo"
  AdKind kind = AdKind::Interstitial;
  AdKindSettings ad;
};

struct SecondNetworkSettings {
  std::string gameId;
  float retrySeconds = 30;  // a placement that did not load tries again after this long
  std::vector<PlacementSettings> placements;
  const PlacementSettings* Find(const std::string& name) const;
};

struct AdsConfig {
  std::string profile = "normal";
  bool testMode = false;  // rewarded offers are granted without an advertisement
  AdMobSettings admob;
  SecondNetworkSettings second;
};

// The settings of this run (networks that never fill until a run loads its own).
const AdsConfig& Config();
void SetConfig(AdsConfig config);
// True when the run plays in test mode (--ads test-mode).
inline bool IsTestMode() { return Config().testMode; }

// A run's --ads flag: the profile the simulated networks play.
struct RunOptions {
  std::string profile = "normal";
};

// The profiles --ads accepts, the default first.
const std::vector<std::string>& ProfileNames();
bool IsProfile(const std::string& name);
std::string ProfileList();  // "normal, none, ..."

// Reads the settings file. On a missing or bad file returns false with `error` naming the
// file, the place in it and what was expected; `out` then holds networks that never fill.
bool LoadConfigFile(const std::filesystem::path& file, AdsConfig& out, std::string& error);
bool ParseConfig(const std::string& text, AdsConfig& out, std::string& error);
// Shapes the settings by a profile: none, first-only, second-only, slow-banner, test-mode.
void ApplyProfile(const std::string& profile, AdsConfig& config);

}  // namespace adsdk
