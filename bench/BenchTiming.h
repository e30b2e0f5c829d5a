// How the benchmarks time what they measure: wall-clock seconds of one run, and the best of three runs after one
// that warms the caches (the figure every benchmark prints beside its bare baseline, measured the same way).
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>

namespace bench {

inline double seconds(const std::function<void()>& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Best of three runs, after one run that warms the caches.
inline double bestOfThree(const std::function<void()>& f) {
  f();
  double best = 1e300;
  for (int i = 0; i < 3; ++i) best = std::min(best, seconds(f));
  return best;
}

}  // namespace bench
