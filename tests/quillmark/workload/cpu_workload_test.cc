// The CPU workload runner with a fake workload that counts its calls per thread:
// worker counts per section and governor, the lock-step of runner and workers,
// the single cancel decision per iteration (a cancel from inside an iteration,
// before the run, and at random moments from another thread), and worker
// failures and thread-start failures that must never leave a thread waiting,
// out-of-memory failures on a worker (with allocation failures injected through
// this program's own operator new), and the memory and address-space checks.
#include "quillmark/workload/cpu_workload.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <new>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "base/gadget/linux_system.h"
#include "base/thread_affinity.h"
#include "failing_allocator.h"

namespace quillmark {
namespace {

// Per-thread call counts; each tid writes only its own slot.
class CountingWorkload : public CPUWorkload {
 public:
  CountingWorkload(SectionType section, const WorkloadOptions* options,
                   Governor governor = &CPUWorkload::processor_thread_governor)
      : CPUWorkload(section, options, governor),
        initialized_(workers(), 0),
        resets_(workers(), 0),
        works_(workers(), 0) {}

  int workload_id() const override { return 205; }
  WorkloadUnit units() const override { return kUnitBytesSecond; }
  uint64_t compute_work() const override { return 4096; }

  void initialize(int tid) override {
    ++initialized_.at(tid);
    if (tid == throw_in_initialize) throw std::runtime_error("initialize failed");
  }
  void reset(int tid) override {
    ++resets_.at(tid);
    if (reset_sleep.count() > 0) std::this_thread::sleep_for(reset_sleep);
  }
  void worker(int tid) override {
    const int iteration = works_.at(tid)++;
    if (tid == 0 && iteration == cancel_at_iteration && cancel_flag != nullptr)
      cancel_flag->store(1);
    if (tid == throw_in_worker_tid && iteration == throw_at_iteration) {
      throw std::runtime_error("worker failed");
    }
    if (spin) {
      volatile int sink = 0;
      for (int i = 0; i < 2000; ++i) sink = sink + i;
    }
  }

  uint64_t memory_per_worker() const override { return per_worker; }

  const std::vector<int>& initialized() const { return initialized_; }
  const std::vector<int>& resets() const { return resets_; }
  const std::vector<int>& works() const { return works_; }

  CancelFlag* cancel_flag = nullptr;
  int cancel_at_iteration = -1;
  int throw_in_initialize = -1;
  int throw_in_worker_tid = -1;
  int throw_at_iteration = -1;
  bool spin = false;
  std::chrono::milliseconds reset_sleep{0};
  uint64_t per_worker = 0;

 private:
  std::vector<int> initialized_, resets_, works_;
};

// Runs the workload, failing the whole program if a barrier hangs: a hung
// thread cannot be recovered, and waiting for the CTest timeout hides the cause.
void run_with_deadline(Workload* workload) {
  std::promise<std::exception_ptr> done;
  std::future<std::exception_ptr> finished = done.get_future();
  std::thread runner([&] {
    try {
      workload->run();
      done.set_value(nullptr);
    } catch (...) {
      done.set_value(std::current_exception());
    }
  });
  if (finished.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    std::fprintf(stderr, "CPUWorkload::run() hung\n");
    std::abort();
  }
  runner.join();
  if (std::exception_ptr error = finished.get()) std::rethrow_exception(error);
}

WorkloadOptions options_with(int iterations, int workers, int memory_workers = 0) {
  WorkloadOptions options;
  options.iterations = iterations;
  options.workers = workers;
  options.memory_workers = memory_workers;
  return options;
}

TEST(CPUWorkloadTest, SingleCoreAlwaysRunsOneWorker) {
  const WorkloadOptions options = options_with(2, 8, 8);
  CountingWorkload w(kSectionSingleCore, &options);
  EXPECT_EQ(w.workers(), 1);
  EXPECT_EQ(w.section(), kSectionSingleCore);
  run_with_deadline(&w);
  EXPECT_EQ(w.works(), (std::vector<int>{2}));
  EXPECT_EQ(w.result().workers, 1);
}

TEST(CPUWorkloadTest, MultiCoreAsksTheGovernor) {
  const WorkloadOptions three = options_with(1, 3, 5);
  EXPECT_EQ(CountingWorkload(kSectionMultiCore, &three).workers(), 3);
  EXPECT_EQ(CountingWorkload(kSectionMultiCore, &three, &CPUWorkload::memory_governor).workers(),
            5);
  const WorkloadOptions any = options_with(1, 0, 0);
  EXPECT_EQ(CountingWorkload(kSectionMultiCore, &any).workers(),
            static_cast<int>(gadget::threads_available()));
  // A governor that finds no count still leaves one worker to measure with.
  EXPECT_EQ(CountingWorkload(kSectionMultiCore, &any, [](int, int) { return 0; }).workers(), 1);
}

TEST(CPUWorkloadTest, GovernorsPickTheirCount) {
  const detail::ProcessorCounts machine = {16, 8, 2};
  struct Case {
    int (*governor)(int, int, const detail::ProcessorCounts&);
    int workers, memory_workers, expected;
  };
  const Case cases[] = {
      {&detail::govern_threads, 0, 5, 16},  {&detail::govern_threads, 3, 5, 3},
      {&detail::govern_threads, -2, 0, 16}, {&detail::govern_cores, 0, 5, 8},
      {&detail::govern_cores, 6, 0, 6},     {&detail::govern_memory, 0, 0, 4},
      {&detail::govern_memory, 7, 0, 4},    {&detail::govern_memory, 7, 5, 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.governor(c.workers, c.memory_workers, machine), c.expected)
        << c.workers << "/" << c.memory_workers;
  }
  EXPECT_EQ(detail::govern_memory(0, 0, {4, 2, 1}), 2);  // one package: two workers
}

TEST(CPUWorkloadTest, MachineGovernorsReadTheSystemObject) {
  gadget::LinuxSystem* system = gadget::system_instance();
  EXPECT_EQ(CPUWorkload::processor_thread_governor(0, 9),
            static_cast<int>(gadget::threads_available()));
  EXPECT_EQ(CPUWorkload::processor_core_governor(0, 9), static_cast<int>(system->core_count()));
  EXPECT_EQ(CPUWorkload::memory_governor(9, 0), 2 * static_cast<int>(system->processor_count()));
  EXPECT_EQ(CPUWorkload::processor_core_governor(5, 9), 5);
  EXPECT_EQ(CPUWorkload::memory_governor(9, 5), 5);
}

TEST(CPUWorkloadTest, ZeroIterationsStillInitialiseAndValidate) {
  const WorkloadOptions options = options_with(0, 3);
  CountingWorkload w(kSectionMultiCore, &options);
  run_with_deadline(&w);
  EXPECT_EQ(w.initialized(), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(w.resets(), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(w.works(), (std::vector<int>{0, 0, 0}));
  EXPECT_TRUE(w.result().valid);
  EXPECT_TRUE(w.result().runtimes.empty());
  EXPECT_EQ(w.result().rate, 0.0);
  EXPECT_EQ(w.result().workers, 3);
}

TEST(CPUWorkloadTest, NegativeIterationCountRunsNone) {
  const WorkloadOptions options = options_with(-1, 2);
  CountingWorkload w(kSectionMultiCore, &options);
  run_with_deadline(&w);
  EXPECT_EQ(w.works(), (std::vector<int>{0, 0}));
  EXPECT_TRUE(w.result().valid);
}

TEST(CPUWorkloadTest, AllIterationsInLockStep) {
  const WorkloadOptions options = options_with(5, 4);  // null cancel: never cancelled
  CountingWorkload w(kSectionMultiCore, &options);
  run_with_deadline(&w);
  EXPECT_EQ(w.initialized(), (std::vector<int>(4, 1)));
  EXPECT_EQ(w.resets(), (std::vector<int>(4, 5)));
  EXPECT_EQ(w.works(), (std::vector<int>(4, 5)));
  const WorkloadResult& r = w.result();
  EXPECT_TRUE(r.valid);
  EXPECT_EQ(r.runtimes.size(), 4u);  // five times, the first set apart
  EXPECT_GT(r.runtime_warmup, 0.0);
  EXPECT_EQ(r.work, 4096u);
  EXPECT_EQ(r.workload_id, 205);
}

// Every worker's reset runs between barriers outside the timed region: a reset
// that sleeps leaves the measured iterations (all far shorter) untouched.
TEST(CPUWorkloadTest, ResetLiesOutsideTheTimedRegion) {
  const WorkloadOptions options = options_with(3, 2);
  CountingWorkload w(kSectionMultiCore, &options);
  w.reset_sleep = std::chrono::milliseconds(400);
  run_with_deadline(&w);
  EXPECT_EQ(w.resets(), (std::vector<int>{3, 3}));
  const WorkloadResult& result = w.result();
  ASSERT_EQ(result.runtimes.size(), 2u);
  EXPECT_LT(result.runtime_warmup, 0.4);
  for (double seconds : result.runtimes) EXPECT_LT(seconds, 0.4);
  EXPECT_LT(result.runtime_max, 0.4);
}

TEST(CPUWorkloadTest, CancelDuringAnIterationFinishesItAndStops) {
  CancelFlag flag{0};
  WorkloadOptions options = options_with(5, 4);
  options.cancel = &flag;
  CountingWorkload w(kSectionMultiCore, &options);
  w.cancel_flag = &flag;
  w.cancel_at_iteration = 2;
  run_with_deadline(&w);
  EXPECT_EQ(w.resets(), (std::vector<int>(4, 3)));
  EXPECT_EQ(w.works(), (std::vector<int>(4, 3)));
  EXPECT_TRUE(w.result().valid);
  EXPECT_EQ(w.result().runtimes.size(), 2u);  // three times, one of them the warm-up
}

TEST(CPUWorkloadTest, CancelBeforeTheRunRunsNoIteration) {
  CancelFlag flag{1};
  WorkloadOptions options = options_with(5, 3);
  options.cancel = &flag;
  CountingWorkload w(kSectionMultiCore, &options);
  run_with_deadline(&w);
  EXPECT_EQ(w.initialized(), (std::vector<int>(3, 1)));
  EXPECT_EQ(w.resets(), (std::vector<int>(3, 0)));
  EXPECT_EQ(w.works(), (std::vector<int>(3, 0)));
  EXPECT_TRUE(w.result().valid);
  EXPECT_TRUE(w.result().runtimes.empty());
}

// The flag lands at arbitrary moments from another thread, as the backend's
// cancel reader sets it: every thread must still agree on every iteration.
TEST(CPUWorkloadTest, CancelAtRandomMomentsNeverSplitsTheThreads) {
  std::mt19937 random(20240601);
  for (int round = 0; round < 40; ++round) {
    CancelFlag flag{0};
    WorkloadOptions options = options_with(200, 4);
    options.cancel = &flag;
    CountingWorkload w(kSectionMultiCore, &options);
    w.spin = true;
    const int delay_us = static_cast<int>(random() % 400);
    std::thread canceller([&] {
      std::this_thread::sleep_for(std::chrono::microseconds(delay_us));
      flag.store(1);
    });
    run_with_deadline(&w);
    canceller.join();
    const int done = w.works()[0];
    EXPECT_EQ(w.works(), std::vector<int>(4, done)) << "round " << round;
    EXPECT_EQ(w.resets(), std::vector<int>(4, done)) << "round " << round;
    const size_t measured = done >= 2 ? done - 1 : done;
    EXPECT_EQ(w.result().runtimes.size(), measured) << "round " << round;
  }
}

TEST(CPUWorkloadTest, WorkerExceptionStopsTheRunAndReachesTheCaller) {
  const WorkloadOptions options = options_with(5, 3);
  CountingWorkload w(kSectionMultiCore, &options);
  w.throw_in_worker_tid = 1;
  w.throw_at_iteration = 1;
  EXPECT_THROW(run_with_deadline(&w), std::runtime_error);
  // The iteration in progress ends on every thread, no further one starts.
  EXPECT_EQ(w.works(), (std::vector<int>{2, 2, 2}));
  EXPECT_EQ(w.resets(), (std::vector<int>{2, 2, 2}));
  EXPECT_FALSE(w.result().valid);
}

TEST(CPUWorkloadTest, InitializeExceptionNeverHangs) {
  const WorkloadOptions options = options_with(5, 3);
  CountingWorkload w(kSectionMultiCore, &options);
  w.throw_in_initialize = 2;
  try {
    run_with_deadline(&w);
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "initialize failed");
  }
  EXPECT_EQ(w.works()[2], 0);  // the failed thread does no work
  EXPECT_LE(w.works()[0], 1);
  EXPECT_EQ(w.works()[0], w.works()[1]);
}

std::atomic<int> threads_started{0};

std::thread count_starts(std::function<void()> body, int) {
  ++threads_started;
  return std::thread(std::move(body));
}

std::thread fail_third_start(std::function<void()> body, int tid) {
  if (tid == 2)
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
  ++threads_started;
  return std::thread(std::move(body));
}

TEST(CPUWorkloadTest, FailedThreadStartReleasesTheStartedOnes) {
  const WorkloadOptions options = options_with(3, 4);
  CountingWorkload w(kSectionMultiCore, &options);
  threads_started = 0;
  const detail::ThreadStarter previous = detail::set_thread_starter_for_testing(&fail_third_start);
  EXPECT_THROW(run_with_deadline(&w), std::system_error);
  detail::set_thread_starter_for_testing(previous);
  EXPECT_EQ(threads_started.load(), 2);
  // The started threads went home before doing anything.
  EXPECT_EQ(w.initialized(), (std::vector<int>(4, 0)));
  EXPECT_FALSE(w.result().valid);
  // The runner works again afterwards.
  run_with_deadline(&w);
  EXPECT_EQ(w.works(), (std::vector<int>(4, 3)));
}

// Every worker failing alike gives one log line, not one per worker.
TEST(CPUWorkloadTest, AFailureOfEveryWorkerIsLoggedOnce) {
  const WorkloadOptions options = options_with(2, 16);
  struct AllFail : CountingWorkload {
    using CountingWorkload::CountingWorkload;
    void initialize(int) override { throw std::bad_alloc(); }
  } failing(kSectionMultiCore, &options);
  testing::internal::CaptureStderr();
  EXPECT_THROW(run_with_deadline(&failing), std::bad_alloc);
  const std::string log = testing::internal::GetCapturedStderr();
  size_t lines = 0;
  for (size_t at = log.find("failed: "); at != std::string::npos;
       at = log.find("failed: ", at + 1)) {
    ++lines;
  }
  EXPECT_EQ(1u, lines) << log;
}

uint64_t four_gibibytes() { return uint64_t{4} << 30; }

// Workers that would not fit in memory are refused before any thread starts.
TEST(CPUWorkloadTest, WorkersThatWouldNotFitInMemoryAreRefusedUpFront) {
  const detail::MemorySource previous = detail::set_available_memory_for_testing(&four_gibibytes);
  const struct {
    int workers;
    uint64_t per_worker;
    bool refused;
  } cases[] = {
      {16, 256ull << 20, false},  // exactly 4 GiB
      {17, 256ull << 20, true},
      {4096, 32ull << 20, true},        // the AES case of the field report
      {4096, 0, false},                 // nothing per worker: no check
      {1 << 20, UINT64_MAX / 2, true},  // no overflow in the product
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.workers);
    const WorkloadOptions options = options_with(1, c.workers);
    if (c.workers > 64) {
      // Only the check itself: so many threads are not started in a test.
      if (c.refused) {
        EXPECT_THROW(detail::check_worker_memory(205, c.workers, c.per_worker, four_gibibytes()),
                     std::runtime_error);
      } else {
        EXPECT_NO_THROW(
            detail::check_worker_memory(205, c.workers, c.per_worker, four_gibibytes()));
      }
      continue;
    }
    CountingWorkload w(kSectionMultiCore, &options);
    w.per_worker = c.per_worker;
    threads_started = 0;
    const detail::ThreadStarter starter = detail::set_thread_starter_for_testing(&count_starts);
    if (c.refused) {
      try {
        run_with_deadline(&w);
        ADD_FAILURE() << "not refused";
      } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("17 workers"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("4.0 GiB is available"), std::string::npos)
            << e.what();
      }
      EXPECT_EQ(threads_started.load(), 0);
    } else {
      run_with_deadline(&w);
      EXPECT_TRUE(w.result().valid);
    }
    detail::set_thread_starter_for_testing(starter);
  }
  detail::set_available_memory_for_testing(previous);
}

// Where on a worker thread the heap runs out.
enum class OutOfMemoryAt { kThreadStart, kInitialize, kReset, kWorker };

// Worker 1 of three runs out of memory at the given point: its allocations fail
// from then on, as an exhausted heap's do.
class StarvedWorkload : public CountingWorkload {
 public:
  StarvedWorkload(const WorkloadOptions* options, OutOfMemoryAt at)
      : CountingWorkload(kSectionMultiCore, options), at_(at) {}
  void initialize(int tid) override { maybe_starve(tid, OutOfMemoryAt::kInitialize); }
  void reset(int tid) override { maybe_starve(tid, OutOfMemoryAt::kReset); }
  void worker(int tid) override { maybe_starve(tid, OutOfMemoryAt::kWorker); }

  static constexpr int kStarvedTid = 1;

 private:
  void maybe_starve(int tid, OutOfMemoryAt at) {
    if (tid != kStarvedTid || at != at_) return;
    test_support::set_allocations_left(0);
    std::vector<char> buffer(4096);  // throws std::bad_alloc
    buffer[0] = 1;
  }
  OutOfMemoryAt at_;
};

std::thread starve_worker_one(std::function<void()> body, int tid) {
  return std::thread([body = std::move(body), tid] {
    if (tid == StarvedWorkload::kStarvedTid) test_support::set_allocations_left(0);
    body();
  });
}

// A worker whose heap runs out asks it for nothing more: not to log, not to
// record its failure. Its bad_alloc reaches the caller of run() once every
// thread is joined, and the program goes on. Each case runs in a child process,
// as running out where nothing catches ends the whole program. The thread-start
// case pins the workers, whose first allocation is then the pinning's own.
TEST(CPUWorkloadTest, AWorkerOutOfMemoryAsksForNothingMoreAndFailsTheRunAlone) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator stands in for operator new here";
#endif
  const struct {
    OutOfMemoryAt at;
    const char* name;
  } cases[] = {{OutOfMemoryAt::kThreadStart, "thread start"},
               {OutOfMemoryAt::kInitialize, "initialize"},
               {OutOfMemoryAt::kReset, "reset"},
               {OutOfMemoryAt::kWorker, "worker"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      int code = 0;
      if (c.at == OutOfMemoryAt::kThreadStart) {
        base::initialize_affinity();
        detail::set_thread_starter_for_testing(&starve_worker_one);
      }
      const WorkloadOptions options = options_with(3, 3);
      StarvedWorkload w(&options, c.at);
      try {
        run_with_deadline(&w);
        code = 10;  // the failure went unnoticed
      } catch (const std::bad_alloc&) {
      } catch (...) {
        code = 11;  // the wrong exception
      }
      // The one failed attempt is the one that ran out; anything after it on
      // that thread would have been a second.
      if (code == 0 && test_support::failed_allocations() != 1) code = 12;
      _exit(code);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    if (WIFEXITED(status)) {
      EXPECT_EQ(WEXITSTATUS(status), 0) << "10: not reported, 11: other exception, 12: the "
                                           "worker asked for memory again";
    }
  }
}

// What workers take of an address-space limit: buffers and stacks for each, an
// arena for each that cannot take over one left by a finished thread, while the
// allocator may still make arenas. The refusal names the limit, the true need,
// the room left and how many workers fit.
TEST(CPUWorkloadTest, AddressSpaceCheckCountsStacksAndArenas) {
  constexpr uint64_t kMiB = uint64_t{1} << 20;
  detail::AddressSpace space;
  space.limit = 781 * kMiB;
  space.used = 395 * kMiB;
  space.stack = 8 * kMiB;
  space.arena = 64 * kMiB;
  space.free_arenas = 2;
  space.arenas_left = 62;
  const struct {
    const char* name;
    int workers;
    int free_arenas;
    int arenas_left;
    uint64_t need_mib;
  } cases[] = {
      {"arenas of finished threads are taken over", 2, 2, 62, 2 * 17},
      {"the rest make their own", 8, 2, 62, 8 * 17 + 6 * 64},
      {"no more arenas than the allocator makes", 8, 0, 3, 8 * 17 + 3 * 64},
      {"no free arena and none left: threads share", 4, 0, 0, 4 * 17},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    detail::AddressSpace s = space;
    s.free_arenas = c.free_arenas;
    s.arenas_left = c.arenas_left;
    EXPECT_EQ(detail::worker_address_space(c.workers, 9 * kMiB, s),
              static_cast<long double>(c.need_mib * kMiB));
  }

  // 8 workers need 520 MiB, 386 MiB are left; 6 need 6 x 17 + 4 x 64 = 358.
  try {
    detail::check_worker_address_space(301, 8, 9 * kMiB, space);
    ADD_FAILURE() << "not refused";
  } catch (const WorkerMemoryError& e) {
    const std::string text = e.what();
    for (const char* said :
         {"8 workers of workload SGEMM would need 520 MiB of address space",
          "address-space limit (ulimit -v) of 781 MiB leaves 386 MiB", "at most 6 fit"}) {
      EXPECT_NE(text.find(said), std::string::npos) << said << "\n" << text;
    }
  }
  EXPECT_NO_THROW(detail::check_worker_address_space(301, 6, 9 * kMiB, space));
  // Without a limit there is nothing to check.
  detail::AddressSpace unlimited = space;
  unlimited.limit = 0;
  EXPECT_NO_THROW(detail::check_worker_address_space(301, 4096, 9 * kMiB, unlimited));
  // Not even one worker fits in what is left.
  detail::AddressSpace full = space;
  full.used = space.limit - 10 * kMiB;
  try {
    detail::check_worker_address_space(301, 2, 9 * kMiB, full);
    ADD_FAILURE() << "not refused";
  } catch (const WorkerMemoryError& e) {
    EXPECT_NE(std::string(e.what()).find("not even one worker fits"), std::string::npos)
        << e.what();
  }
}

TEST(CPUWorkloadDeathTest, SectionOtherThanOneOrTwoStops) {
  const WorkloadOptions options = options_with(1, 1);
  EXPECT_DEATH(CountingWorkload(kSectionOpenCL, &options), "section == kSectionSingleCore");
}

}  // namespace
}  // namespace quillmark
