// The workload base: the reduction of iteration times to a result.
#include "quillmark/workload/workload.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <type_traits>

#include "base/logging.h"

namespace quillmark {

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

}  // namespace quillmark
