// The CPU workload runner. The runner reads the cancel flag once per iteration,
// before barrier 1, and publishes that one decision; workers read it only after
// barrier 1. Were each thread to read the flag itself, a flag set in between would
// send some threads to barrier 2 and the rest home, and the barrier would never
// open. Worker exceptions are caught on their thread: the failing worker keeps
// meeting the barriers (doing no more work) until the runner's next decision
// stops everyone, so a failure can never leave a thread waiting. A worker only
// keeps its exception and logs nothing: the failure may be the heap running out,
// and anything that asked for memory then could throw where nothing catches and
// end the whole program. The runner logs it once every thread is joined.
#include "quillmark/workload/cpu_workload.h"

#include <malloc.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/address_space.h"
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

uint64_t memory_available() { return proc_kilobytes("/proc/meminfo", "MemAvailable:"); }

std::atomic<detail::MemorySource> memory_source{&memory_available};

// glibc reserves this much address space for every allocator arena beyond the
// main one (twice its largest mmap threshold on a 64-bit system).
constexpr uint64_t kArenaReservation = uint64_t{64} << 20;

// The allocator's arenas, the main one included, as malloc_info lists them; 1
// when they cannot be counted.
int allocator_arenas() {
  char* text = nullptr;
  size_t size = 0;
  FILE* report = open_memstream(&text, &size);
  if (report == nullptr) return 1;
  const bool listed = malloc_info(0, report) == 0;
  fclose(report);
  int arenas = 0;
  if (listed && text != nullptr) {
    for (const char* at = text; (at = std::strstr(at, "<heap nr=")) != nullptr; ++at) ++arenas;
  }
  free(text);
  return std::max(arenas, 1);
}

// How many arenas the allocator makes at most: MALLOC_ARENA_MAX when set, else
// eight per processor the process may run on (glibc's rule on 64-bit systems).
int arena_limit() {
  const char* setting = std::getenv("MALLOC_ARENA_MAX");
  if (setting != nullptr && std::atoi(setting) > 0) return std::atoi(setting);
  return 8 * static_cast<int>(base::usable_processors());
}

int process_threads() {
  int threads = 0;
  std::error_code error;
  for (std::filesystem::directory_iterator it("/proc/self/task", error), end; !error && it != end;
       it.increment(error)) {
    ++threads;
  }
  return std::max(threads, 1);
}

detail::AddressSpace address_space() {
  detail::AddressSpace space;
  space.limit = base::address_space_limit();
  if (space.limit == 0) return space;
  space.used = base::mapped_bytes();
  size_t stack = size_t{8} << 20;
  size_t guard = 4096;
  pthread_attr_t attributes;
  if (pthread_getattr_default_np(&attributes) == 0) {
    pthread_attr_getstacksize(&attributes, &stack);
    pthread_attr_getguardsize(&attributes, &guard);
    pthread_attr_destroy(&attributes);
  }
  space.stack = stack + guard;
  space.arena = kArenaReservation;
  // Every live thread but the main one (which has the main arena) is taken to
  // hold an arena of its own; the others were left by finished threads.
  const int arenas = allocator_arenas();
  space.free_arenas = std::max(0, arenas - process_threads());
  space.arenas_left = std::max(0, arena_limit() - arenas);
  return space;
}

std::atomic<detail::AddressSpaceSource> address_space_source{&address_space};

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
  std::exception_ptr first_error;  // the first worker failure
  int failed_tid = -1;             // the worker it came from

  explicit RunState(int n) : barrier1(n), barrier2(n), barrier3(n), barrier4(n) {}
};

// The per-thread record of one run.
class WorkloadWorker {
 public:
  WorkloadWorker(Workload* workload, RunState* state, int tid)
      : workload_(workload), state_(state), tid_(tid) {}

  void run() {
    if (!state_->gate.wait()) return;
    bool healthy = guarded([this] { base::set_worker_affinity(static_cast<unsigned long>(tid_)); });
    if (healthy) healthy = guarded([this] { workload_->initialize(tid_); });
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
  // Runs one call of the workload; false when it threw. Keeping the exception
  // asks for no memory (the exception object exists already).
  template <typename Call>
  bool guarded(Call call) {
    try {
      call();
      return true;
    } catch (...) {
      std::lock_guard<std::mutex> lock(state_->error_mutex);
      if (!state_->first_error) {
        state_->first_error = std::current_exception();
        state_->failed_tid = tid_;
      }
      state_->failed.store(true);
    }
    return false;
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
  throw WorkerMemoryError(
      std::to_string(workers) + " workers of workload " +
      Metadata::workload_name(static_cast<WorkloadType>(workload_id)) + " would need " +
      size_text(static_cast<long double>(per_worker) * workers) + " of memory, but " +
      size_text(available) + " is available. Choose fewer workers (--workers, or " +
      "--memory-workers for the memory workloads).");
}

long double worker_address_space(int workers, uint64_t per_worker, const AddressSpace& space) {
  if (workers <= 0) return 0;
  const int new_arenas = std::min(std::max(0, workers - space.free_arenas), space.arenas_left);
  return static_cast<long double>(workers) * (static_cast<long double>(per_worker) + space.stack) +
         static_cast<long double>(new_arenas) * space.arena;
}

void check_worker_address_space(int workload_id, int workers, uint64_t per_worker,
                                const AddressSpace& space) {
  if (space.limit == 0 || workers <= 0) return;
  const long double room = space.limit > space.used ? space.limit - space.used : 0;
  const long double need = worker_address_space(workers, per_worker, space);
  if (need <= room) return;
  int fitting = 0;
  while (fitting + 1 < workers && worker_address_space(fitting + 1, per_worker, space) <= room) {
    ++fitting;
  }
  const std::string advice =
      fitting > 0 ? "Choose fewer workers (--workers, or --memory-workers for the memory "
                    "workloads; at most " +
                        std::to_string(fitting) + " fit) or raise the limit."
                  : "Raise the limit: not even one worker fits.";
  throw WorkerMemoryError(
      std::to_string(workers) + " workers of workload " +
      Metadata::workload_name(static_cast<WorkloadType>(workload_id)) + " would need " +
      size_text(need) +
      " of address space (their buffers, thread stacks and memory allocator arenas), but the "
      "address-space limit (ulimit -v) of " +
      size_text(space.limit) + " leaves " + size_text(room) + ". " + advice);
}

AddressSpace current_address_space() { return address_space_source.load()(); }

std::string size_text(long double bytes) {
  char text[32];
  if (bytes >= 1024.0L * 1024 * 1024) {
    snprintf(text, sizeof text, "%.1Lf GiB", bytes / (1024.0L * 1024 * 1024));
  } else {
    snprintf(text, sizeof text, "%.0Lf MiB", bytes / (1024.0L * 1024));
  }
  return text;
}

AddressSpaceSource set_address_space_for_testing(AddressSpaceSource source) {
  return address_space_source.exchange(source != nullptr ? source : &address_space);
}

}  // namespace detail

std::string out_of_memory_reason() {
  const uint64_t limit = base::address_space_limit();
  if (limit == 0) return "out of memory";
  return "out of memory under the address-space limit (ulimit -v) of " + detail::size_text(limit);
}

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
  detail::check_worker_address_space(workload_id(), n, memory_per_worker(),
                                     address_space_source.load()());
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

  if (state.first_error) {
    // One line for the run, not one per worker: they usually all fail alike.
    try {
      std::rethrow_exception(state.first_error);
    } catch (const std::exception& e) {
      QM_LOG(kError) << "workload " << workload_id() << " tid " << state.failed_tid
                     << " failed: " << e.what();
    } catch (...) {
      QM_LOG(kError) << "workload " << workload_id() << " tid " << state.failed_tid
                     << " failed with an unknown exception";
    }
    std::rethrow_exception(state.first_error);
  }

  result_ = compute_result(times);
  result_.valid = true;
}

}  // namespace quillmark
