// The timing rule of the side-by-side harnesses: run a body several times and
// keep the fastest, so one slow run (a page fault storm, another process on the
// processor) does not decide the comparison.
#ifndef BENCH_BEST_SECONDS_H_
#define BENCH_BEST_SECONDS_H_

#include <algorithm>
#include <chrono>

namespace bench {

// The fastest of `runs` runs of body, in seconds (1e30 when runs < 1).
template <typename Body>
double best_seconds(int runs, Body&& body) {
  double best = 1e30;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    body();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    best = std::min(best, elapsed.count());
  }
  return best;
}

}  // namespace bench

#endif  // BENCH_BEST_SECONDS_H_
