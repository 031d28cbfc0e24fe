// The result reduction (warm-up rule, statistics, guarded rate); the median and
// standard deviation themselves are tested in statistics_test.cc.
#include "quillmark/workload/workload.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace quillmark {
namespace {

// A workload whose only job is to be reduced.
class StaticWorkload : public Workload {
 public:
  // compute_result builds the result from the overrides below: 303, four workers, kUnitPairsSec
  // and the fixed work.
  explicit StaticWorkload(uint64_t work) : Workload(&options()), work_(work) {}
  void run() override {}
  int workload_id() const override { return 303; }
  WorkloadUnit units() const override { return kUnitPairsSec; }
  void reset(int) override {}
  void worker(int) override {}
  int workers() const override { return 4; }
  uint64_t compute_work() const override { return work_; }

 private:
  // Outlives every workload: the base keeps the pointer.
  static const WorkloadOptions& options() {
    // A function-local static is built on first use, so it exists before the base constructor
    // stores its address.
    static const WorkloadOptions kOptions;
    return kOptions;
  }
  uint64_t work_;
};

// Until compute_result runs, the result keeps its defaults, including workload_id 0.
TEST(WorkloadResultTest, FreshWorkloadHasAnEmptyInvalidResult) {
  StaticWorkload w(10);
  EXPECT_FALSE(w.result().valid);
  EXPECT_TRUE(w.result().runtimes.empty());
  EXPECT_EQ(w.result().rate, 0.0);
  EXPECT_EQ(w.result().workload_id, 0);
}

// The first of several times is set aside as the warm-up. For 0.40, 0.41 and 0.43, the mean is
// 1.24 / 3 and the squared deviations sum to 0.000467; divided by n − 1 = 2 and square-rooted,
// that gives 0.01528. runtime is the minimum, so rate = 1000 / 0.40 = 2500.
TEST(WorkloadResultTest, FirstOfSeveralTimesIsTheWarmUp) {
  StaticWorkload w(1000);
  const WorkloadResult r = w.compute_result({0.52, 0.40, 0.41, 0.43});
  EXPECT_DOUBLE_EQ(r.runtime_warmup, 0.52);
  EXPECT_EQ(r.runtimes, (std::vector<double>{0.40, 0.41, 0.43}));
  EXPECT_DOUBLE_EQ(r.runtime_min, 0.40);
  EXPECT_DOUBLE_EQ(r.runtime, 0.40);
  EXPECT_DOUBLE_EQ(r.runtime_max, 0.43);
  EXPECT_NEAR(r.runtime_mean, 0.413333333, 1e-8);
  EXPECT_DOUBLE_EQ(r.runtime_median, 0.41);
  EXPECT_NEAR(r.runtime_stddev, 0.0152752523, 1e-9);
  EXPECT_DOUBLE_EQ(r.rate, 1000 / 0.40);
  EXPECT_EQ(r.work, 1000u);
  EXPECT_EQ(r.workload_id, 303);
  EXPECT_EQ(r.workers, 4);
  EXPECT_EQ(r.units, kUnitPairsSec);
  // The workload keeps what it returned.
  EXPECT_EQ(w.result().runtimes, r.runtimes);
}

// A single time is kept as the measured one with no warm-up, so rate = 10 / 0.5 = 20.
TEST(WorkloadResultTest, OneTimeIsMeasuredNotWarmUp) {
  StaticWorkload w(10);
  const WorkloadResult r = w.compute_result({0.5});
  EXPECT_EQ(r.runtime_warmup, 0.0);
  EXPECT_EQ(r.runtimes, (std::vector<double>{0.5}));
  EXPECT_EQ(r.runtime_min, 0.5);
  EXPECT_EQ(r.runtime_max, 0.5);
  EXPECT_EQ(r.runtime_mean, 0.5);
  EXPECT_EQ(r.runtime_median, 0.5);
  EXPECT_EQ(r.runtime_stddev, 0.0);
  EXPECT_EQ(r.rate, 20.0);
}

// With one measured value left, the deviation is 0.
TEST(WorkloadResultTest, TwoTimesLeaveOneMeasuredAndNoDeviation) {
  StaticWorkload w(10);
  const WorkloadResult r = w.compute_result({0.5, 0.3});
  EXPECT_EQ(r.runtime_warmup, 0.5);
  EXPECT_EQ(r.runtimes, (std::vector<double>{0.3}));
  EXPECT_EQ(r.runtime_stddev, 0.0);
  EXPECT_EQ(r.runtime, 0.3);
}

// Empty input sets only the identity fields; work, rate and runtime stay 0.
TEST(WorkloadResultTest, NoTimesSetOnlyTheIdentity) {
  StaticWorkload w(10);
  const WorkloadResult r = w.compute_result({});
  EXPECT_EQ(r.workload_id, 303);
  EXPECT_EQ(r.workers, 4);
  EXPECT_EQ(r.units, kUnitPairsSec);
  EXPECT_TRUE(r.runtimes.empty());
  EXPECT_EQ(r.rate, 0.0);
  EXPECT_EQ(r.work, 0u);
  EXPECT_EQ(r.runtime, 0.0);
}

TEST(WorkloadResultTest, EqualTimes) {
  StaticWorkload w(10);
  const WorkloadResult r = w.compute_result({0.2, 0.2, 0.2});
  EXPECT_EQ(r.runtime_min, r.runtime_max);
  EXPECT_EQ(r.runtime_stddev, 0.0);
}

// After 0.1 is dropped as the warm-up, the minimum is 0.0. rate stays 0 instead of 10 / 0, while
// work is still recorded.
TEST(WorkloadResultTest, ZeroFastestTimeGivesAFiniteRate) {
  StaticWorkload w(10);
  const WorkloadResult r = w.compute_result({0.1, 0.0, 0.2});
  EXPECT_EQ(r.runtime_min, 0.0);
  EXPECT_TRUE(std::isfinite(r.rate));
  EXPECT_EQ(r.rate, 0.0);
  EXPECT_EQ(r.work, 10u);
}

// A one-time call writes neither the warm-up nor the deviation, so the first call's 0.9 and its
// deviation carry over, while runtimes is replaced.
TEST(WorkloadResultTest, SkippedFieldsKeepEarlierValues) {
  StaticWorkload w(10);
  w.compute_result({0.9, 0.1, 0.3});
  const double stddev = w.result().runtime_stddev;
  const WorkloadResult r = w.compute_result({0.2});
  EXPECT_EQ(r.runtime_warmup, 0.9);
  EXPECT_EQ(r.runtime_stddev, stddev);
  EXPECT_EQ(r.runtimes, (std::vector<double>{0.2}));
}

}  // namespace
}  // namespace quillmark
