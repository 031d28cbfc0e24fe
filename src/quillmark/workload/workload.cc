// The workload base and the result statistics.
#include "quillmark/workload/workload.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <type_traits>

#include "base/logging.h"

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

}  // namespace

Workload::Workload(const WorkloadOptions* options) : options_(options) {}

Workload::~Workload() = default;

int Workload::workload_id() const { return 0; }

void Workload::initialize(int /*tid*/) {}

WorkloadResult Workload::compute_result(std::vector<double> times) {
  result_.units = units();
  if (times.size() >= 2) {
    result_.runtime_warmup = times.front();
    times.erase(times.begin());
  }
  if (!times.empty()) {
    const auto range = std::minmax_element(times.begin(), times.end());
    result_.runtime_min = *range.first;
    result_.runtime_max = *range.second;
    result_.runtime_mean =
        std::accumulate(times.begin(), times.end(), 0.0) / static_cast<double>(times.size());
    result_.runtime_median = median(times);
    if (times.size() >= 2) result_.runtime_stddev = standard_deviation(times);
    result_.runtime = result_.runtime_min;
    const uint64_t work = compute_work();
    // A fastest time of zero (a clock too coarse for the work) would make the
    // rate infinite, which no result document can hold: report no rate instead.
    if (result_.runtime_min > 0.0 && std::isfinite(result_.runtime_min)) {
      result_.rate = static_cast<double>(work) / result_.runtime_min;
    } else {
      QM_LOG(kWarning) << "workload " << workload_id() << " fastest iteration took "
                       << result_.runtime_min << "s; no rate";
      result_.rate = 0.0;
    }
    result_.work = work;
  }
  result_.runtimes = times;
  result_.workload_id = workload_id();
  result_.workers = workers();
  return result_;
}

double Workload::compute_rate(double seconds) const {
  return static_cast<double>(compute_work()) / seconds;
}

double median(const std::vector<double>& values) { return median_of(values); }
int median(const std::vector<int>& values) { return median_of(values); }

double standard_deviation(const std::vector<double>& values) {
  return standard_deviation_of(values);
}
double standard_deviation(const std::vector<int>& values) { return standard_deviation_of(values); }

}  // namespace quillmark
