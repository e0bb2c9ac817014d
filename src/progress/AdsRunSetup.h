#pragma once
// The game's side of a run's ad settings (see AdsRunSetup.cpp).
namespace AdsRunSetup {
// With the run in test mode, the catalogue of every Stats says so. Runs once the first
// scene has loaded.
void ApplyTestMode();
}  // namespace AdsRunSetup
