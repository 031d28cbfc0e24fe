// Timer on CLOCK_MONOTONIC. The clock counts nanoseconds directly, so there is
// no timebase to read and no process-wide state.
#include "base/timer.h"

#include <time.h>

#include <climits>
#include <cmath>

#include "base/logging.h"
#include "base/string_util.h"

void Timer::start() {
  start_ = now();
  running_ = true;
}

void Timer::stop() {
  stop_ = now();
  running_ = false;
}

void Timer::reset() {
  start_ = 0.0;
  stop_ = 0.0;
  running_ = false;
}

double Timer::now() const {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  const unsigned long long ticks = static_cast<unsigned long long>(ts.tv_sec) * 1000000000ull +
                                   static_cast<unsigned long long>(ts.tv_nsec);
  return static_cast<double>(ticks) * 1e-9;
}

double Timer::elapsed() const {
  const double result = (running_ ? now() : stop_) - start_;
  QM_CHECK(result >= 0.0);
  return result;
}

std::string Timer::elapsed_string() const { return elapsed_string(elapsed()); }

std::string Timer::elapsed_string(double seconds) {
  // Converting a double outside int's range is undefined, so clamp first.
  const double whole = std::floor(seconds);
  int s = 0;
  if (whole >= static_cast<double>(INT_MAX)) {
    s = INT_MAX;
  } else if (whole > 0.0) {
    s = static_cast<int>(whole);
  }
  return string_format("%02d:%02d:%02d", s / 3600, (s / 60) % 60, s % 60);
}
