#pragma once
// The engine's global random generator. Seedable (`--seed N`), so scripted runs repeat.
#include <cstdint>

namespace Random {
void InitState(std::uint32_t seed);
int Range(int minInclusive, int maxExclusive);  // min when max <= min
float Range(float minInclusive, float maxInclusive);
float value();  // uniform in [0, 1], both ends included
}  // namespace Random
