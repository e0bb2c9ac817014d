#pragma once
// Puts the simulated networks in place of the empty ones and drives them from the engine:
// at the start of every frame their workers get the frame's unscaled time (headless: the
// fixed-step clock, so a scripted run repeats exactly) and the banner strips are brought in
// step. Main thread.
#include <cstdint>

#include "platform/ads/AdWorker.h"
#include "platform/ads/AdsConfig.h"

namespace adsdk {
class SimAdMob;
class SimSecondNetwork;
}  // namespace adsdk

namespace adsdk::sim {

// Installs both simulated networks for `config`, their random draws seeded by `seed`.
void Install(const AdsConfig& config, std::uint32_t seed, AdWorker::Clock clock = AdWorker::Clock::Stepped);
// Back to the empty networks; the workers are joined.
void Uninstall();
bool Installed();
// Both workers go on with the real clock (a window).
void UseRealClock();
// What the frame hook does; tests may call it between frames.
void Frame(double now);

SimAdMob* FirstNetwork();
SimSecondNetwork* SecondNetwork();

}  // namespace adsdk::sim
