// Workload: the interface every benchmark workload implements, CPU or GPU, and
// WorkloadResult, the reduction of one run's iteration times. A factory of the
// catalogue creates the workload with the run's WorkloadOptions; the backend
// calls run() once (CPUWorkload and ComputeWorkload implement it) and reads
// result(). The statistics the reduction uses (median, standard deviation) live
// in quillmark/statistics.h, included here for the workloads' callers.
#ifndef QUILLMARK_WORKLOAD_WORKLOAD_H_
#define QUILLMARK_WORKLOAD_WORKLOAD_H_

#include <cstdint>
#include <vector>

#include "quillmark/options.h"
#include "quillmark/statistics.h"
#include "quillmark/units.h"

namespace quillmark {

struct WorkloadResult {
  int workload_id = 0;                                // WorkloadType number
  WorkloadUnit units = static_cast<WorkloadUnit>(0);  // unit of rate and work
  int workers = 0;                                    // worker threads used
  double rate = 0.0;             // work / runtime_min; 0 when no time was measurable
  double runtime = 0.0;          // = runtime_min, seconds
  double runtime_max = 0.0;      // longest measured iteration
  double runtime_mean = 0.0;     // mean of the measured iterations
  double runtime_median = 0.0;   // median of the measured iterations
  double runtime_min = 0.0;      // shortest measured iteration
  double runtime_stddev = 0.0;   // sample deviation, with two or more measured iterations
  double runtime_warmup = 0.0;   // first iteration, set apart when two or more ran
  std::vector<double> runtimes;  // measured iterations in run order, warm-up excluded
  bool valid = false;            // whether the run counts; decided by the runner
  uint64_t work = 0;             // compute_work() of one iteration
};

class Workload {
 public:
  // `options` is not owned and must outlive the workload.
  explicit Workload(const WorkloadOptions* options);
  virtual ~Workload();

  Workload(const Workload&) = delete;
  Workload& operator=(const Workload&) = delete;

  // Runs every iteration and fills result().
  virtual void run() = 0;
  // The WorkloadType number; 0 in this base.
  virtual int workload_id() const;
  // The unit of the rate.
  virtual WorkloadUnit units() const = 0;
  // One-time set-up of a worker thread (CPU runner only); nothing by default.
  virtual void initialize(int tid);
  // Untimed preparation of one iteration for one thread.
  virtual void reset(int tid) = 0;
  // The timed body of one iteration for one thread.
  virtual void worker(int tid) = 0;
  // Worker threads the workload runs on; tid ranges over 0 to workers() - 1.
  virtual int workers() const = 0;
  // Work of one iteration on all threads together, in units().
  virtual uint64_t compute_work() const = 0;

  // Reduces one run's iteration times (run order) into the result and returns a
  // copy of it: the first time is the warm-up when two or more are given, the
  // rate rests on the fastest remaining one. Fields it has nothing to compute
  // from keep their values.
  WorkloadResult compute_result(std::vector<double> times);
  // compute_work() / seconds.
  double compute_rate(double seconds) const;

  const WorkloadResult& result() const { return result_; }
  const WorkloadOptions* options() const { return options_; }

 protected:
  // Overwritten by the runners after compute_result; they then decide `valid`.
  WorkloadResult result_;

 private:
  const WorkloadOptions* options_;
};

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_WORKLOAD_H_
