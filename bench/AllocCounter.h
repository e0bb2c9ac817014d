#pragma once
// Counts heap allocations made anywhere in the benchmark program (the global operator new
// is replaced in AllocCounter.cpp), so a benchmark can report allocations per iteration.
#include <cstddef>

std::size_t AllocCount();

// Allocations made between construction and `PerIteration` divided by the iterations.
class AllocMeter {
 public:
  AllocMeter() : start_(AllocCount()) {}
  double PerIteration(long long iterations) const {
    return iterations > 0 ? static_cast<double>(AllocCount() - start_) / static_cast<double>(iterations) : 0.0;
  }

 private:
  std::size_t start_;
};
