// The CPU workload runner. The runner reads the cancel flag once per iteration,
// before barrier 1, and publishes that one decision; workers read it only after
// barrier 1. Were each thread to read the flag itself, a flag set in between would
// send some threads to barrier 2 and the rest home, and the barrier would never
// open. Worker exceptions are caught on their thread: the failing worker keeps
// meeting the barriers (doing no more work) until the runner's next decision
// stops everyone, so a failure can never leave a thread waiting.
#include "quillmark/workload/cpu_workload.h"

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <fstream>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/barrier.h"
#include "base/gadget/linux_system.h"
#include "base/logging.h"
#include "base/thread_affinity.h"
#include "base/timer.h"
#include "quillmark/metadata.h"

namespace quillmark {
namespace {

std::thread default_thread_starter(std::function<void()> body, int /*tid*/) {
  return std::thread(std::move(body));
}

std::atomic<detail::ThreadStarter> thread_starter{&default_thread_starter};

// The value of `key` (in kB) in a /proc file of "Key: value kB" lines, in
// bytes; 0 when it is not there.
uint64_t proc_kilobytes(const char* path, const std::string& key) {
  std::ifstream file(path);
  std::string name;
  std::string rest;
  while (file >> name) {
    uint64_t kib = 0;
    const bool number = static_cast<bool>(file >> kib);
    if (number && name == key) return kib * 1024;
    if (!number) file.clear();
    std::getline(file, rest);
  }
  return 0;
}

uint64_t memory_available() {
  uint64_t available = proc_kilobytes("/proc/meminfo", "MemAvailable:");
  struct rlimit limit = {};
  if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
    const uint64_t mapped = proc_kilobytes("/proc/self/status", "VmSize:");
    const uint64_t room = limit.rlim_cur > mapped ? limit.rlim_cur - mapped : 1;
    if (available == 0 || room < available) available = room;
  }
  return available;
}

std::atomic<detail::MemorySource> memory_source{&memory_available};

std::string gibibytes(uint64_t bytes) {
  char text[32];
  snprintf(text, sizeof text, "%.1f GiB", static_cast<double>(bytes) / (1024.0 * 1024 * 1024));
  return text;
}

// Holds the started workers back until every thread exists, so that a failed
// start can send the others home before any of them reaches barrier 1.
class StartGate {
 public:
  // Blocks until open(); true to go on, false to return at once.
  bool wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    opened_.wait(lock, [this] { return state_ != kClosed; });
    return state_ == kGo;
  }
  void open(bool go) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      state_ = go ? kGo : kAbort;
    }
    opened_.notify_all();
  }

 private:
  enum State { kClosed, kGo, kAbort };
  std::mutex mutex_;
  std::condition_variable opened_;
  State state_ = kClosed;
};

// What the runner shares with its workers for one run.
struct RunState {
  Barrier barrier1, barrier2, barrier3, barrier4;
  StartGate gate;
  std::atomic<bool> go{false};      // the decision for the iteration behind barrier 1
  std::atomic<bool> failed{false};  // some worker has thrown
  std::mutex error_mutex;
  std::exception_ptr first_error;

  explicit RunState(int n) : barrier1(n), barrier2(n), barrier3(n), barrier4(n) {}
};

// The per-thread record of one run.
class WorkloadWorker {
 public:
  WorkloadWorker(Workload* workload, RunState* state, int tid)
      : workload_(workload), state_(state), tid_(tid) {}

  void run() {
    if (!state_->gate.wait()) return;
    base::set_worker_affinity(static_cast<unsigned long>(tid_));
    bool healthy = guarded([this] { workload_->initialize(tid_); });
    for (;;) {
      state_->barrier1.wait();
      if (!state_->go.load()) return;
      if (healthy) healthy = guarded([this] { workload_->reset(tid_); });
      state_->barrier2.wait();
      state_->barrier3.wait();
      timer_.reset();
      timer_.start();
      if (healthy) healthy = guarded([this] { workload_->worker(tid_); });
      timer_.stop();
      state_->barrier4.wait();
    }
  }

  // Read by the runner only between barrier 4 and the next barrier 2.
  double elapsed() const { return timer_.elapsed(); }

 private:
  // Runs one call of the workload; false when it threw.
  template <typename Call>
  bool guarded(Call call) {
    try {
      call();
      return true;
    } catch (const std::exception& e) {
      // One line for the run, not one per worker: they all fail alike.
      if (record(std::current_exception())) {
        QM_LOG(kError) << "workload " << workload_->workload_id() << " tid " << tid_
                       << " failed: " << e.what();
      }
    } catch (...) {
      if (record(std::current_exception())) {
        QM_LOG(kError) << "workload " << workload_->workload_id() << " tid " << tid_
                       << " failed with an unknown exception";
      }
    }
    return false;
  }

  // Keeps the first error; true when this one was it.
  bool record(std::exception_ptr error) {
    std::lock_guard<std::mutex> lock(state_->error_mutex);
    const bool first = !state_->first_error;
    if (first) state_->first_error = error;
    state_->failed.store(true);
    return first;
  }

  Workload* workload_;
  RunState* state_;
  Timer timer_;
  int tid_;
};

detail::ProcessorCounts thread_counts() {
  return {static_cast<int>(gadget::threads_available()), 0, 0};
}

}  // namespace

namespace detail {

int govern_threads(int workers, int /*memory_workers*/, const ProcessorCounts& counts) {
  return workers > 0 ? workers : counts.threads;
}

int govern_cores(int workers, int /*memory_workers*/, const ProcessorCounts& counts) {
  return workers > 0 ? workers : counts.cores;
}

int govern_memory(int /*workers*/, int memory_workers, const ProcessorCounts& counts) {
  return memory_workers > 0 ? memory_workers : 2 * counts.packages;
}

ThreadStarter set_thread_starter_for_testing(ThreadStarter starter) {
  return thread_starter.exchange(starter != nullptr ? starter : &default_thread_starter);
}

MemorySource set_available_memory_for_testing(MemorySource source) {
  return memory_source.exchange(source != nullptr ? source : &memory_available);
}

void check_worker_memory(int workload_id, int workers, uint64_t per_worker, uint64_t available) {
  if (per_worker == 0 || available == 0 || workers <= 0) return;
  const bool fits = per_worker <= available / static_cast<uint64_t>(workers);
  if (fits) return;
  const long double need = static_cast<long double>(per_worker) * workers;
  throw WorkerMemoryError(
      std::to_string(workers) + " workers of workload " +
      Metadata::workload_name(static_cast<WorkloadType>(workload_id)) + " would need " +
      gibibytes(need > 1e19L ? UINT64_MAX : static_cast<uint64_t>(need)) + " of memory, but " +
      gibibytes(available) + " is available. Choose fewer workers (--workers, or " +
      "--memory-workers for the memory workloads).");
}

}  // namespace detail

int CPUWorkload::processor_thread_governor(int workers, int memory_workers) {
  if (workers > 0) return workers;
  return detail::govern_threads(workers, memory_workers, thread_counts());
}

int CPUWorkload::processor_core_governor(int workers, int memory_workers) {
  if (workers > 0) return workers;
  const int cores = static_cast<int>(gadget::system_instance()->core_count());
  return detail::govern_cores(workers, memory_workers, {0, cores, 0});
}

int CPUWorkload::memory_governor(int workers, int memory_workers) {
  if (memory_workers > 0) return memory_workers;
  const int packages = static_cast<int>(gadget::system_instance()->processor_count());
  return detail::govern_memory(workers, memory_workers, {0, 0, packages});
}

CPUWorkload::CPUWorkload(SectionType section, const WorkloadOptions* options, Governor governor)
    : Workload(options), section_(section), workers_(1) {
  QM_CHECK(section == kSectionSingleCore || section == kSectionMultiCore);
  QM_CHECK(options != nullptr);
  if (section == kSectionMultiCore) {
    QM_CHECK(governor != nullptr);
    const int chosen = governor(options->workers, options->memory_workers);
    if (chosen < 1) {
      // A machine count that could not be read; one worker still measures.
      QM_LOG(kWarning) << "worker count " << chosen << " raised to 1";
    }
    workers_ = std::max(1, chosen);
  }
}

CPUWorkload::~CPUWorkload() = default;

void CPUWorkload::run() {
  const int n = workers_;
  detail::check_worker_memory(workload_id(), n, memory_per_worker(), memory_source.load()());
  RunState state(n);
  QM_LOG(kInfo) << "workload " << Metadata::workload_name(static_cast<WorkloadType>(workload_id()))
                << " spawning " << n << " worker(s)";

  std::vector<std::unique_ptr<WorkloadWorker>> records;
  std::vector<std::thread> threads;
  records.reserve(n);
  threads.reserve(n);  // no reallocation once threads exist
  try {
    const detail::ThreadStarter starter = thread_starter.load();
    for (int tid = 0; tid < n; ++tid) {
      records.push_back(std::make_unique<WorkloadWorker>(this, &state, tid));
      WorkloadWorker* record = records.back().get();
      threads.push_back(starter([record] { record->run(); }, tid));
    }
  } catch (...) {
    QM_LOG(kError) << "workload " << workload_id() << " could not start worker " << threads.size();
    state.gate.open(false);
    for (std::thread& thread : threads) thread.join();
    throw;
  }
  state.gate.open(true);

  // Negative counts run nothing, as 0 does.
  const uint32_t count =
      options()->iterations > 0 ? static_cast<uint32_t>(options()->iterations) : 0;
  std::vector<double> times;
  times.reserve(std::min<uint32_t>(count, 4096));
  Timer clock;
  for (uint32_t k = 0;; ++k) {
    const bool go = k < count && !options()->cancelled() && !state.failed.load();
    state.go.store(go);
    state.barrier1.wait();
    // The workers now run their reset; the last iteration is logged meanwhile.
    if (k > 0) {
      const double seconds = times.back();
      for (int i = 0; i < n; ++i) {
        QM_LOG(kInfo) << "workload " << workload_id() << " tid " << i << " iteration " << k - 1
                      << " " << records[i]->elapsed() << "s";
      }
      // The workers wait at the next barrier: nothing may leave this loop by an
      // exception (a rate text needs the language table, which may be missing).
      try {
        QM_LOG(kInfo) << "workload " << workload_id() << " "
                      << format_workload_rate(static_cast<float>(compute_rate(seconds)), units())
                      << " " << seconds << "s";
      } catch (const std::exception& e) {
        QM_LOG(kInfo) << "workload " << workload_id() << " " << seconds << "s (" << e.what() << ")";
      }
    }
    if (!go) break;
    state.barrier2.wait();
    clock.reset();
    clock.start();
    state.barrier3.wait();
    state.barrier4.wait();
    clock.stop();
    times.push_back(clock.elapsed());
  }

  for (std::thread& thread : threads) thread.join();
  threads.clear();

  if (state.first_error) std::rethrow_exception(state.first_error);

  result_ = compute_result(times);
  result_.valid = true;
}

}  // namespace quillmark
