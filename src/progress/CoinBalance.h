#pragma once
// Arithmetic on the coin balance. The balance is kept as the preference store's 32-bit
// integer, so a change that would leave that range stops at its edge instead of wrapping
// round (a full purse plus a reward would otherwise turn into a large debt).
#include <cstdint>
#include <limits>

struct CoinChange {
  int balance = 0;         // the balance after the change, within the store's range
  bool saturated = false;  // the exact result did not fit and was held at the edge
};

constexpr CoinChange AddCoins(int balance, int delta) {
  constexpr std::int64_t kMost = std::numeric_limits<int>::max();
  constexpr std::int64_t kLeast = std::numeric_limits<int>::min();
  const std::int64_t exact = static_cast<std::int64_t>(balance) + delta;
  if (exact > kMost) return {static_cast<int>(kMost), true};
  if (exact < kLeast) return {static_cast<int>(kLeast), true};
  return {static_cast<int>(exact), false};
}
