// The compute workload runner with a recording fake: the call order per
// iteration, validation after zero iterations but never after a cancel, the
// failed-validation line, exceptions passed on, and the work-group candidates.
#include "quillmark/workload/compute_workload.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "ferrite/log_capture.h"

namespace quillmark {
namespace {

// A fake compute workload that logs the name of each overridden call in `calls`, in order, with
// the tid appended for reset and worker. Its fields set what upload and download return, whether
// validation and tuning succeed, and whether the worker throws or cancels the run.
class RecordingWorkload : public ComputeWorkload {
 public:
  explicit RecordingWorkload(const WorkloadOptions* options) : ComputeWorkload(options) {}

  int workload_id() const override { return 307; }
  WorkloadUnit units() const override { return kUnitPixelsSec; }
  uint64_t compute_work() const override { return 1000000; }
  // The expected call lists below never contain "initialize", so these runs of the compute runner
  // never call it.
  void initialize(int) override { calls.push_back("initialize"); }
  void reset(int tid) override { calls.push_back("reset" + std::to_string(tid)); }
  void worker(int tid) override {
    calls.push_back("worker" + std::to_string(tid));
    // The flag is set on the second worker call only. The runner then finishes that iteration,
    // download included, and starts no further one.
    if (cancel_after_worker != nullptr && ++workers_run == 2) cancel_after_worker->store(1);
    if (throw_in_worker) throw std::runtime_error("kernel launch failed");
  }
  uint64_t upload() override {
    calls.push_back("upload");
    return upload_bytes;
  }
  uint64_t download() override {
    calls.push_back("download");
    return download_bytes;
  }
  bool validate() override {
    calls.push_back("validate");
    return valid_output;
  }
  bool optimize_local_sizes() override {
    calls.push_back("optimize");
    return tunes;
  }

  // Calls in the order the runner made them, such as "reset0" and "worker0".
  std::vector<std::string> calls;
  uint64_t upload_bytes = 0;
  uint64_t download_bytes = 0;
  bool valid_output = true;
  bool tunes = false;
  bool throw_in_worker = false;
  // Null leaves the run uncancelled. Otherwise it points at the same flag as options.cancel.
  CancelFlag* cancel_after_worker = nullptr;
  int workers_run = 0;
};

using Calls = std::vector<std::string>;

// Bare overrides only what the base leaves undefined. What is checked here is the base's
// behaviour: one worker, validation passes, no bytes moved, no tuning.
TEST(ComputeWorkloadTest, DefaultsOfTheBase) {
  class Bare : public ComputeWorkload {
   public:
    using ComputeWorkload::ComputeWorkload;
    WorkloadUnit units() const override { return kUnitFlops; }
    void reset(int) override {}
    void worker(int) override {}
    uint64_t compute_work() const override { return 1; }
  };
  WorkloadOptions options;
  Bare bare(&options);
  EXPECT_EQ(bare.workers(), 1);
  EXPECT_TRUE(bare.validate());
  EXPECT_EQ(bare.upload(), 0u);
  EXPECT_EQ(bare.download(), 0u);
  EXPECT_FALSE(bare.optimize_local_sizes());
}

// Tuning runs once before all iterations and validation once after them. Each iteration runs
// reset, upload, worker and download in that order. Three iterations leave only two entries in
// runtimes.
TEST(ComputeWorkloadTest, IterationOrderAndValidationOnce) {
  WorkloadOptions options;
  options.iterations = 3;
  RecordingWorkload w(&options);
  w.run();
  const Calls once = {"reset0", "upload", "worker0", "download"};
  Calls expected = {"optimize"};
  for (int i = 0; i < 3; ++i) expected.insert(expected.end(), once.begin(), once.end());
  expected.push_back("validate");
  EXPECT_EQ(w.calls, expected);
  EXPECT_TRUE(w.result().valid);
  EXPECT_EQ(w.result().runtimes.size(), 2u);
  EXPECT_EQ(w.result().workers, 1);
  EXPECT_EQ(w.result().work, 1000000u);
}

TEST(ComputeWorkloadTest, ZeroIterationsStillTuneAndValidate) {
  WorkloadOptions options;
  options.iterations = 0;
  RecordingWorkload w(&options);
  w.run();
  EXPECT_EQ(w.calls, (Calls{"optimize", "validate"}));
  EXPECT_TRUE(w.result().valid);
}

// A flag already set stops the run before its first iteration. Only tuning has run, so the result
// is invalid but still carries the workload's id.
TEST(ComputeWorkloadTest, CancelBeforeTheRunSkipsValidation) {
  CancelFlag flag{1};
  WorkloadOptions options;
  options.iterations = 4;
  options.cancel = &flag;
  RecordingWorkload w(&options);
  w.run();
  EXPECT_EQ(w.calls, (Calls{"optimize"}));
  EXPECT_FALSE(w.result().valid);
  EXPECT_EQ(w.result().workload_id, 307);
}

// The flag lands during iteration 2 of 5. Two iterations complete, which leaves one runtime, and
// validation is skipped.
TEST(ComputeWorkloadTest, CancelDuringTheRunKeepsCompletedIterations) {
  CancelFlag flag{0};
  WorkloadOptions options;
  options.iterations = 5;
  options.cancel = &flag;
  RecordingWorkload w(&options);
  w.cancel_after_worker = &flag;
  w.run();
  EXPECT_EQ(w.workers_run, 2);
  EXPECT_EQ(w.calls.back(), "download");  // no validate after a cancel
  EXPECT_EQ(w.result().runtimes.size(), 1u);
  EXPECT_FALSE(w.result().valid);
}

// A failed validation still reports a positive rate, so callers must check valid and not rate.
TEST(ComputeWorkloadTest, FailedValidationIsLoggedAndInvalid) {
  LogCapture log;
  WorkloadOptions options;
  options.iterations = 2;
  RecordingWorkload w(&options);
  w.valid_output = false;
  w.run();
  EXPECT_FALSE(w.result().valid);
  EXPECT_GT(w.result().rate, 0.0);
  EXPECT_EQ(log.count("ERROR", "workload 307 failed validation"), 1);
}

// The log level is raised to INFO here and restored at the end, as the counted lines are INFO
// lines.
TEST(ComputeWorkloadTest, LogLinesFollowWhatMoved) {
  const int level = logging::GetMinLogLevel();
  logging::SetMinLogLevel(logging::kInfo);
  LogCapture log;
  WorkloadOptions options;
  options.iterations = 2;
  RecordingWorkload quiet(&options);
  // No tuning and zero bytes moved give no optimizing, uploading or downloading lines, only one
  // running line per iteration.
  quiet.run();
  EXPECT_EQ(log.count("INFO", "s optimizing"), 0);
  EXPECT_EQ(log.count("INFO", "s running"), 2);
  EXPECT_EQ(log.count("INFO", "uploading"), 0);
  EXPECT_EQ(log.count("INFO", "downloading"), 0);

  RecordingWorkload busy(&options);
  busy.tunes = true;
  busy.upload_bytes = 1 << 20;
  busy.download_bytes = 1 << 10;
  busy.run();
  EXPECT_EQ(log.count("INFO", "s optimizing"), 1);
  // One "running" line of the quiet run, then upload, running and download.
  EXPECT_EQ(log.count("INFO", "workload 307 tid 0 iteration 1 "), 1 + 3);
  // The capture still holds the quiet run's lines. It added no upload or download lines, so both
  // counts come from busy's two iterations.
  EXPECT_EQ(log.count("INFO", ") uploading"), 2);
  EXPECT_EQ(log.count("INFO", ") downloading"), 2);
  logging::SetMinLogLevel(level);
}

// The first worker call throws. The error is logged once and rethrown, and no runtime is recorded.
TEST(ComputeWorkloadTest, ExceptionsAreLoggedAndPassedOn) {
  LogCapture log;
  WorkloadOptions options;
  options.iterations = 2;
  RecordingWorkload w(&options);
  w.throw_in_worker = true;
  EXPECT_THROW(w.run(), std::runtime_error);
  EXPECT_EQ(log.count("ERROR", "kernel launch failed"), 1);
  EXPECT_FALSE(w.result().valid);
  EXPECT_TRUE(w.result().runtimes.empty());
}

template <typename T>
using Sizes = std::vector<std::array<T, 3>>;

// Sizes double from the fifth argument up to the fourth, placed on the axis given by the third.
// Here 16, 32 and 64 fit under 100, but 128 does not.
TEST(LocalSizesTest, OneDimension) {
  EXPECT_EQ(ComputeWorkload::generate_local_sizes<uint64_t>("k", 1, 0, 256, 32),
            (Sizes<uint64_t>{{32, 1, 1}, {64, 1, 1}, {128, 1, 1}, {256, 1, 1}}));
  EXPECT_EQ(ComputeWorkload::generate_local_sizes<int>("k", 1, 1, 100, 16),
            (Sizes<int>{{1, 16, 1}, {1, 32, 1}, {1, 64, 1}}));
  EXPECT_EQ(ComputeWorkload::generate_local_sizes<uint64_t>("k", 1, 2, 8, 8),
            (Sizes<uint64_t>{{1, 1, 8}}));
}

// For each doubling total, x halves while y doubles, stopping while x is still at least 2: a total
// of 32 gives 32x1 through 2x16. With a total of 1, no pair has x of 2 or more, so the third case
// starts at 2x1.
TEST(LocalSizesTest, TwoDimensions) {
  EXPECT_EQ(ComputeWorkload::generate_local_sizes<uint64_t>("k", 2, 0, 64, 32),
            (Sizes<uint64_t>{{32, 1, 1},
                             {16, 2, 1},
                             {8, 4, 1},
                             {4, 8, 1},
                             {2, 16, 1},
                             {64, 1, 1},
                             {32, 2, 1},
                             {16, 4, 1},
                             {8, 8, 1},
                             {4, 16, 1},
                             {2, 32, 1}}));
  EXPECT_EQ(ComputeWorkload::generate_local_sizes<uint64_t>("k", 2, 0, 96, 48),
            (Sizes<uint64_t>{{48, 1, 1},
                             {24, 2, 1},
                             {12, 4, 1},
                             {6, 8, 1},
                             {3, 16, 1},
                             {96, 1, 1},
                             {48, 2, 1},
                             {24, 4, 1},
                             {12, 8, 1},
                             {6, 16, 1},
                             {3, 32, 1}}));
  EXPECT_EQ(ComputeWorkload::generate_local_sizes<int>("k", 2, 2, 4, 1),
            (Sizes<int>{{2, 1, 1}, {4, 1, 1}, {2, 2, 1}}));
}

// A start above the limit, or a start of zero or below, gives no sizes.
TEST(LocalSizesTest, DegenerateRangesEndAtOnce) {
  EXPECT_TRUE(ComputeWorkload::generate_local_sizes<uint64_t>("k", 1, 0, 16, 32).empty());
  EXPECT_TRUE(ComputeWorkload::generate_local_sizes<uint64_t>("k", 2, 0, 64, 0).empty());
  EXPECT_TRUE(ComputeWorkload::generate_local_sizes<int>("k", 1, 0, 64, 0).empty());
  EXPECT_TRUE(ComputeWorkload::generate_local_sizes<int>("k", 2, 0, 64, -4).empty());
  // Doubling toward the type's limit must not wrap around into an endless loop.
  EXPECT_EQ(
      ComputeWorkload::generate_local_sizes<uint64_t>("k", 1, 0, UINT64_MAX, 1ull << 62).size(),
      2u);
  // For int, the starting value 2^29 gives 2^29 and 2^30. The next doubling would pass INT32_MAX,
  // so the list has 2 sizes.
  EXPECT_EQ(ComputeWorkload::generate_local_sizes<int>("k", 1, 0, INT32_MAX, 1 << 29).size(), 2u);
  // The only total is 2^30, split with y from 2^0 to 2^29 so that x stays at least 2. That gives
  // 30 pairs.
  EXPECT_EQ(ComputeWorkload::generate_local_sizes<int>("k", 2, 0, INT32_MAX, 1 << 30).size(), 30u);
}

// The message matches the assertion text in generate_local_sizes, with its pipes escaped for the
// regex.
TEST(LocalSizesDeathTest, OnlyOneOrTwoDimensions) {
  EXPECT_DEATH(ComputeWorkload::generate_local_sizes<uint64_t>("k", 3, 0, 64, 8),
               "dimensions == 1 \\|\\| dimensions == 2");
}

}  // namespace
}  // namespace quillmark
