// The compute workload runner and the work-group size candidates.
#include "quillmark/workload/compute_workload.h"

#include <exception>

#include "base/logging.h"
#include "base/timer.h"

namespace quillmark {

ComputeWorkload::ComputeWorkload(const WorkloadOptions* options) : Workload(options) {}

ComputeWorkload::~ComputeWorkload() = default;

// Defaults for a workload with nothing to check, move or tune: upload and download report 0 bytes,
// so their rate lines are never logged.
bool ComputeWorkload::validate() { return true; }
uint64_t ComputeWorkload::upload() { return 0; }
uint64_t ComputeWorkload::download() { return 0; }
bool ComputeWorkload::optimize_local_sizes() { return false; }

// Returns the exception rather than throwing it, so each tuner throws it at its own point.
std::out_of_range ComputeWorkload::no_local_size_error(const std::string& kernel_name) {
  return std::out_of_range("kernel " + kernel_name + " has no work-group size to try");
}

void ComputeWorkload::run() {
  try {
    Timer tuning;
    tuning.start();
    // The tuning is always timed, but logged only when a tuner reports it ran.
    const bool tuned = optimize_local_sizes();
    tuning.stop();
    if (tuned)
      QM_LOG(kInfo) << "workload " << workload_id() << " " << tuning.elapsed() << "s optimizing";

    // Negative counts run nothing, as 0 does.
    const uint32_t count =
        options()->iterations > 0 ? static_cast<uint32_t>(options()->iterations) : 0;
    std::vector<double> times;
    bool cancelled = false;
    Timer loop;
    loop.start();
    for (uint32_t i = 0; i < count; ++i) {
      // Checked before the iteration's reset, so a cancel stops between iterations, never inside
      // one.
      if (options()->cancelled()) {
        cancelled = true;
        break;
      }
      // Restores the start state outside every clock, so each iteration runs on the same input.
      reset(0);
      Timer clock;
      clock.start();
      const uint64_t up_bytes = upload();
      clock.stop();
      const double up_seconds = clock.elapsed();
      clock.reset();
      clock.start();
      // Only this span goes into times and thus into the result; upload and download are only
      // logged.
      worker(0);
      clock.stop();
      const double seconds = clock.elapsed();
      times.push_back(seconds);
      clock.reset();
      clock.start();
      const uint64_t down_bytes = download();
      clock.stop();
      const double down_seconds = clock.elapsed();

      // A zero-byte transfer logs nothing, so workloads that move no data stay quiet.
      if (up_bytes != 0) {
        QM_LOG(kInfo) << "workload " << workload_id() << " tid " << 0 << " iteration " << i << " "
                      << up_seconds << "s ("
                      << format_workload_rate(static_cast<float>(up_bytes / up_seconds),
                                              kUnitBytesSecond)
                      << ") uploading";
      }
      QM_LOG(kInfo) << "workload " << workload_id() << " tid " << 0 << " iteration " << i << " "
                    << seconds << "s running";
      if (down_bytes != 0) {
        QM_LOG(kInfo) << "workload " << workload_id() << " tid " << 0 << " iteration " << i << " "
                      << down_seconds << "s ("
                      << format_workload_rate(static_cast<float>(down_bytes / down_seconds),
                                              kUnitBytesSecond)
                      << ") downloading";
      }
    }
    loop.stop();
    QM_LOG(kInfo) << "workload " << workload_id() << " tid " << 0 << " " << loop.elapsed() << "s";

    // Built from the iterations that finished, even after a cancel.
    result_ = compute_result(times);
    // A cancelled run's output is incomplete: nothing to check, valid unchanged.
    if (cancelled) return;
    if (validate()) {
      result_.valid = true;
    } else {
      QM_LOG(kError) << "workload " << workload_id() << " failed validation";
      result_.valid = false;
    }
  } catch (const std::exception& e) {
    QM_LOG(kError) << e.what();
    // The exception is rethrown unchanged after logging, so callers still see its type.
    throw;
  }
}

template <typename T>
std::vector<std::array<T, 3>> ComputeWorkload::generate_local_sizes(const char* /*name*/,
                                                                    int dimensions, int axis, T max,
                                                                    T start) {
  QM_CHECK(dimensions == 1 || dimensions == 2);
  std::vector<std::array<T, 3>> sizes;
  // A start of 0 (or below) would never grow.
  if (start <= T(0) || start > max) return sizes;
  // Doubling stops before it could pass max, so a max near the type's limit
  // cannot overflow into an endless loop.
  if (dimensions == 1) {
    QM_CHECK(axis >= 0 && axis < 3);
    for (T v = start;;) {
      std::array<T, 3> size = {T(1), T(1), T(1)};
      size[axis] = v;
      sizes.push_back(size);
      // With start 3 and max 1000, v runs 3, 6, … 384, 768. At 768, which is above 500, the loop
      // stops without computing 1536.
      if (v > max / 2) break;
      v *= 2;
    }
    return sizes;
  }
  for (T t = start;;) {
    // Only d below t is tried, so {1, t} never appears. For t = 8 the splits are {8,1}, {4,2} and
    // {2,4}. For t = 6 they are {6,1} and {3,2}, because 4 does not divide 6.
    for (T d = 1; d < t;) {
      if (t % d == 0) sizes.push_back({t / d, d, T(1)});
      // Once 2d reaches t, the next d would not be below t, so the loop breaks before doubling d.
      if (d > (t - 1) / 2) break;
      d *= 2;
    }
    if (t > max / 2) break;
    t *= 2;
  }
  return sizes;
}

// Explicit instantiations matching the header's extern declarations; other element types will not
// link.
template std::vector<std::array<uint64_t, 3>> ComputeWorkload::generate_local_sizes<uint64_t>(
    const char*, int, int, uint64_t, uint64_t);
template std::vector<std::array<int, 3>> ComputeWorkload::generate_local_sizes<int>(const char*,
                                                                                    int, int, int,
                                                                                    int);

}  // namespace quillmark
