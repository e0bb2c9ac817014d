#pragma once
// The two networks the game talks to. The run installs the simulated networks (or tests
// install their own); until then both are networks where nothing ever loads, so game code
// can always call them.
#include <memory>

#include "platform/ads/AdMobSdk.h"
#include "platform/ads/SecondNetworkSdk.h"

namespace adsdk {

AdMobSdk& AdMob();
SecondNetworkSdk& SecondNetwork();

// Replaces the networks (null: the empty network). Main thread, between frames.
void InstallAdMob(std::shared_ptr<AdMobSdk> sdk);
void InstallSecondNetwork(std::shared_ptr<SecondNetworkSdk> sdk);
// Back to the empty networks (tests).
void ResetNetworks();

}  // namespace adsdk
