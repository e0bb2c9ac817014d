/*
 * Turns JSON text into the settings of the simulated networks and holds the set in use for the
 * run. Parsing walks down the document with a path that grows at each level, and the first bad
 * value throws with that path, which ParseConfig turns into an error text. A profile is then laid
 * over the parsed settings by overwriting chances and times. Loading comes first, then
 * ApplyProfile, then SetConfig, since parsing resets the profile and test mode to their defaults.
 */
#include "platform/ads/AdsConfig.h"

#include <nlohmann/json.hpp>
#include <cstdio>
#include <stdexcept>

#include "platform/engine/Assets.h"

namespace adsdk {
namespace {

using nlohmann::json;

// A bad value: where it is and what should have been there.
struct BadValue : std::runtime_error {
  BadValue(const std::string& path, const std::string& expected) : std::runtime_error(path + ": expected " + expected) {}
};

// Built on first use with the struct defaults, whose fill of 0 means no load finds an
// advertisement.
AdsConfig& Current() {
  static AdsConfig config;
  return config;
}

// %g drops trailing zeros, so a limit of 1 reads "1" and not "1.000000" in an error.
std::string Format(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
  return text;
}

// The result refers into the parsed document, so it must not outlive it.
const json& Member(const json& object, const std::string& key, const std::string& path) {
  if (!object.is_object()) throw BadValue(path.empty() ? "/" : path, "an object");  // "" is the top level
  auto it = object.find(key);
  if (it == object.end()) throw BadValue(path + "/" + key, "a value (it is missing)");
  return *it;
}

std::string ReadString(const json& object, const std::string& key, const std::string& path) {
  const json& v = Member(object, key, path);
  if (!v.is_string()) throw BadValue(path + "/" + key, "a text");
  return v.get<std::string>();
}

// An optional number (the default stays when it is absent) within [min, max].
void ReadNumber(const json& object, const std::string& key, const std::string& path, float min, float max,
                float& out) {
  // An absent key keeps the default, but a key set to null is found, is not a number and is
  // refused.
  auto it = object.find(key);
  if (it == object.end()) return;
  if (!it->is_number() || it->get<double>() < min || it->get<double>() > max) {
    // The upper limit also picks the wording: 1 means a chance, anything larger a time. A fill of
    // 1.5 for the AdMob banner ends as "/admob/banner/fill: expected a chance from 0 to 1".
    throw BadValue(path + "/" + key, max > 1 ? "a number of seconds of at least " + Format(min)
                                             : "a chance from " + Format(min) + " to " + Format(max));
  }
  out = it->get<float>();
}

AdKindSettings ReadKind(const json& object, const std::string& path) {
  // Without this check a text or a number here would pass as an object with nothing set, because
  // find on a non-object returns end().
  if (!object.is_object()) throw BadValue(path, "an object with fill, loadSeconds, failureChance, countdownSeconds");
  constexpr float kAny = 1e9f;
  AdKindSettings s;
  ReadNumber(object, "fill", path, 0, 1, s.fill);
  ReadNumber(object, "loadSeconds", path, 0, kAny, s.loadSeconds);
  ReadNumber(object, "failureChance", path, 0, 1, s.failureChance);
  ReadNumber(object, "countdownSeconds", path, 0, kAny, s.countdownSeconds);
  return s;
}

AdKind ReadKindName(const json& object, const std::string& path) {
  const std::string name = ReadString(object, "kind", path);
  // Compares with KindName, so the file's spelling is the one used there, case included.
  for (AdKind k : {AdKind::Interstitial, AdKind::Rewarded, AdKind::Banner}) {
    if (name == KindName(k)) return k;
  }
  throw BadValue(path + "/kind", "interstitial, rewarded or banner");
}

// The three ids and the three kind objects must be present, though an id may be an empty text and
// a kind object may be {} and take the defaults.
AdMobSettings ReadAdMob(const json& object, const std::string& path) {
  AdMobSettings s;
  s.bannerId = ReadString(object, "bannerId", path);
  s.interId = ReadString(object, "interId", path);
  s.rewardId = ReadString(object, "rewardId", path);
  s.banner = ReadKind(Member(object, "banner", path), path + "/banner");
  s.interstitial = ReadKind(Member(object, "interstitial", path), path + "/interstitial");
  s.rewarded = ReadKind(Member(object, "rewarded", path), path + "/rewarded");
  return s;
}

SecondNetworkSettings ReadSecond(const json& object, const std::string& path) {
  SecondNetworkSettings s;
  s.gameId = ReadString(object, "gameId", path);
  ReadNumber(object, "retrySeconds", path, 0.1f, 1e9f, s.retrySeconds);
  const json& placements = Member(object, "placements", path);
  if (!placements.is_object()) throw BadValue(path + "/placements", "an object of placements by name");
  // The library's default object type is sorted by key, so placements end up in name order, not in
  // the order of the file.
  for (const auto& [name, value] : placements.items()) {
    const std::string at = path + "/placements/" + name;
    PlacementSettings p;
    p.name = name;
    // The kind sits in the same object as the numbers and, unlike them, is required.
    p.kind = ReadKindName(value, at);
    p.ad = ReadKind(value, at);
    s.placements.push_back(std::move(p));
  }
  return s;
}

void NeverFill(AdKindSettings& s) { s.fill = 0; }

void NeverFillFirst(AdsConfig& c) {
  NeverFill(c.admob.banner);
  NeverFill(c.admob.interstitial);
  NeverFill(c.admob.rewarded);
}

void NeverFillSecond(AdsConfig& c) {
  for (auto& p : c.second.placements) NeverFill(p.ad);
}

}  // namespace

const char* KindName(AdKind kind) {
  switch (kind) {
    case AdKind::Interstitial: return "interstitial";
    case AdKind::Rewarded: return "rewarded";
    case AdKind::Banner: return "banner";
  }
  return "";
}

// Returns a pointer into the placements vector, or null for an unknown name. It is valid only
// until that vector changes.
const PlacementSettings* SecondNetworkSettings::Find(const std::string& name) const {
  for (const auto& p : placements) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

const AdsConfig& Config() { return Current(); }
// Overwrites the settings in place: a reference from Config() sees the new values, but a placement
// pointer found in the old ones dangles.
void SetConfig(AdsConfig config) { Current() = std::move(config); }

const std::vector<std::string>& ProfileNames() {
  // A name added here passes IsProfile, but changes the settings only if ApplyProfile has a branch
  // for it; "normal" has none.
  static const std::vector<std::string> names = {"normal", "none", "first-only", "second-only", "slow-banner",
                                                 "test-mode"};
  return names;
}

bool IsProfile(const std::string& name) {
  for (const auto& n : ProfileNames()) {
    if (n == name) return true;
  }
  return false;
}

std::string ProfileList() {
  std::string out;
  for (const auto& n : ProfileNames()) out += (out.empty() ? "" : ", ") + n;
  return out;
}

bool ParseConfig(const std::string& text, AdsConfig& out, std::string& error) {
  // Reset first, so that every failure below leaves networks that never fill.
  out = AdsConfig{};
  // With exceptions switched off, bad syntax comes back as a discarded value instead of a throw.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    error = "/: expected JSON (the text does not parse)";
    return false;
  }
  try {
    // Read into a local, so an error halfway through never leaves half of the file in the caller's
    // settings.
    AdsConfig read;
    read.admob = ReadAdMob(Member(doc, "admob", ""), "/admob");
    read.second = ReadSecond(Member(doc, "second", ""), "/second");
    out = std::move(read);
    return true;
  } catch (const BadValue& bad) {
    error = bad.what();
    return false;
  }
}

bool LoadConfigFile(const std::filesystem::path& file, AdsConfig& out, std::string& error) {
  auto text = Assets::ReadText(file);
  if (!text) {
    out = AdsConfig{};
    error = file.string() + ": cannot be read";
    return false;
  }
  if (ParseConfig(*text, out, error)) return true;
  error = file.string() + ": " + error;
  return false;
}

// Edits what is already there and cannot restore it, so switching profiles means starting again
// from loaded settings. The name is not checked: an unknown one is recorded and changes nothing
// else.
void ApplyProfile(const std::string& profile, AdsConfig& config) {
  config.profile = profile;
  if (profile == "none" || profile == "test-mode") {
    NeverFillFirst(config);
    NeverFillSecond(config);
    config.testMode = profile == "test-mode";
  } else if (profile == "first-only") {
    NeverFillSecond(config);
  } else if (profile == "second-only") {
    NeverFillFirst(config);
  } else if (profile == "slow-banner") {
    // Touches only the first network's banner. By these chances its load always succeeds, but
    // after 25 seconds instead of the default 2.
    config.admob.banner.fill = 1;
    config.admob.banner.failureChance = 0;
    config.admob.banner.loadSeconds = 25;
  }
}

}  // namespace adsdk
