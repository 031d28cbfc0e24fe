// The statistics of statistics.h. The median and standard deviation are one
// template each with a double and an int instance.
#include "quillmark/statistics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>

namespace quillmark {
namespace {

// The sum and the integer mean are taken in 64 bits so that large values cannot
// overflow; within 32 bits the answers are those of 32-bit arithmetic.
template <typename T>
struct Wide {
  using type = double;
};
template <>
struct Wide<int> {
  using type = int64_t;
};

template <typename T>
T median_of(std::vector<T> values) {
  if (values.empty()) return T();
  std::sort(values.begin(), values.end());
  const size_t m = values.size() / 2;
  if (values.size() % 2 != 0) return values[m];
  using W = typename Wide<T>::type;
  if constexpr (std::is_same<T, double>::value) {
    return static_cast<T>((static_cast<W>(values[m - 1]) + static_cast<W>(values[m])) * 0.5);
  }
  return static_cast<T>((static_cast<W>(values[m - 1]) + static_cast<W>(values[m])) / 2);
}

template <typename T>
double standard_deviation_of(const std::vector<T>& values) {
  // One value has no spread to estimate (the n - 1 divisor would give 0 / 0).
  if (values.size() < 2) return 0.0;
  using W = typename Wide<T>::type;
  const W n = static_cast<W>(values.size());
  W sum = 0;
  for (T v : values) sum += static_cast<W>(v);
  const W mean = sum / n;
  W squares = 0;
  for (T v : values) {
    const W d = static_cast<W>(v) - mean;
    squares += d * d;
  }
  return std::sqrt(static_cast<double>(squares) / static_cast<double>(values.size() - 1));
}

// Scores are integers, so a geometric mean that is a whole number in exact
// arithmetic comes out of exp/log a few units in the last place away from it;
// truncation would then turn 600 into 599. Closer than this (relative) counts
// as the whole number. Genuine non-integer means of integer scores below a
// million differ from the nearest whole number by far more.
constexpr long double kWholeNumberTolerance = 1e-13L;

}  // namespace

double median(const std::vector<double>& values) { return median_of(values); }
int median(const std::vector<int>& values) { return median_of(values); }

double standard_deviation(const std::vector<double>& values) {
  return standard_deviation_of(values);
}
double standard_deviation(const std::vector<int>& values) { return standard_deviation_of(values); }

double geometric_mean(const std::vector<double>& values) {
  if (values.empty()) return 0.0;
  long double log_sum = 0.0L;
  for (double value : values) {
    // A zero value makes the product 0; a negative one has no real logarithm
    // and never comes from a run, so it counts as 0 rather than poisoning the
    // mean with NaN.
    if (!(value > 0.0)) return 0.0;
    log_sum += std::log(static_cast<long double>(value));
  }
  const long double mean = std::exp(log_sum / static_cast<long double>(values.size()));
  const long double whole = std::round(mean);
  if (whole > 0.0L && std::fabs(mean - whole) <= whole * kWholeNumberTolerance) {
    return static_cast<double>(whole);
  }
  return static_cast<double>(mean);
}

}  // namespace quillmark
