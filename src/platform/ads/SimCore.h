#pragma once
// What a simulated network shares with the ad objects it made: its worker thread and its
// random generators. Ad objects may outlive their network (the game keeps them); once the
// network is gone its worker is stopped and their requests go nowhere.
#include <cstdint>
#include <random>
#include <string>

#include "platform/ads/AdWorker.h"
#include "platform/ads/AdsConfig.h"

namespace adsdk {

// How one load will end, drawn when it starts.
struct LoadPlan {
  double seconds = 0;
  bool filled = false;  // the network had an advertisement
  bool failed = false;  // ... but the load failed all the same
  bool ok() const { return filled && !failed; }
  std::string Outcome() const { return ok() ? "loaded" : filled ? "failed (network error)" : "failed (no fill)"; }
};

struct SimCore {
  SimCore(std::string networkName, std::uint32_t seed, AdWorker::Clock clock)
      : network(std::move(networkName)), worker(clock), mainRandom(seed), workerRandom(seed ^ 0x5bd1e995u) {}

  // A number in [0, 1).
  static double Roll(std::mt19937& g) { return static_cast<double>(g()) / (static_cast<double>(std::mt19937::max()) + 1); }
  static LoadPlan Plan(const AdKindSettings& s, std::mt19937& g) {
    LoadPlan plan;
    plan.seconds = s.loadSeconds;
    plan.filled = s.fill > 0 && Roll(g) < s.fill;
    plan.failed = plan.filled && s.failureChance > 0 && Roll(g) < s.failureChance;
    return plan;
  }

  const std::string network;
  AdWorker worker;
  std::mt19937 mainRandom;    // drawn on the main thread only
  std::mt19937 workerRandom;  // drawn on the worker thread only
};

}  // namespace adsdk
