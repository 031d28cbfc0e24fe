// CPUWorkload: the base of every CPU workload. It fixes the worker-thread count at
// construction (1 in the single-core section, a governor's choice in the
// multi-core one) and its run() drives that many threads through the timed
// iterations in lock-step. Runner and workers meet at four barriers per
// iteration: 1 where the runner's go/stop decision for the iteration reaches
// every worker, 2 after the workers' untimed reset, 3 the start signal, 4 after
// every worker's worker() call. The iteration time is the runner's clock from
// barrier 2 to barrier 4.
#ifndef QUILLMARK_WORKLOAD_CPU_WORKLOAD_H_
#define QUILLMARK_WORKLOAD_CPU_WORKLOAD_H_

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include "quillmark/catalogue.h"
#include "quillmark/workload/workload.h"

namespace quillmark {

// The workers a run asks for cannot fit in the memory available. Thrown by
// run() before any worker starts, so nothing has been allocated for them.
class WorkerMemoryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Why a workload that ran out of memory failed, for its failure line: "out of
// memory", naming the address-space limit (ulimit -v) when one is set.
std::string out_of_memory_reason();

class CPUWorkload : public Workload {
 public:
  // Chooses the worker count from (requested workers, requested memory workers).
  using Governor = int (*)(int workers, int memory_workers);

  // `section` must be 1 or 2 (anything else stops the process: a programming
  // error) and `options` not null. Section 1 runs one worker whatever the options
  // ask; section 2 asks the governor. A count below 1 is raised to 1.
  CPUWorkload(SectionType section, const WorkloadOptions* options, Governor governor);
  ~CPUWorkload() override;

  // Starts the workers, runs the iterations until the count is reached or the
  // cancel flag is seen (checked once per iteration, before it starts, and the
  // one decision applies to every thread), joins every thread and stores the
  // result, valid also after a cancel. An exception thrown by initialize, reset
  // or worker on a worker thread stops the run after the iteration in progress
  // and is rethrown here once all threads are joined; a thread that cannot be
  // started releases the ones already started and its error is thrown here. In
  // both cases the result is left as it was. A worker that throws logs nothing
  // and asks for no memory (the heap may be what ran out); the first failure is
  // logged once all threads are joined. Before any thread starts, the memory
  // the workers will hold (workers() x memory_per_worker()) is compared with
  // the memory available, and under an address-space limit (ulimit -v) what the
  // new threads will map (their buffers, stacks and allocator arenas) with the
  // room the limit leaves: a run that could not fit throws WorkerMemoryError
  // saying so, instead of being ended by the kernel or running out midway.
  void run() final;
  // The bytes each worker holds for itself (its buffers, decoder, parser or
  // interpreter state), measured with a margin: the check above counts on it,
  // so every workload states it.
  virtual uint64_t memory_per_worker() const = 0;
  int workers() const final { return workers_; }
  SectionType section() const { return section_; }

  // The requested workers, else the logical processor count.
  static int processor_thread_governor(int workers, int memory_workers);
  // The requested workers, else the core count.
  static int processor_core_governor(int workers, int memory_workers);
  // The requested memory workers, else twice the processor package count.
  static int memory_governor(int workers, int memory_workers);

 private:
  SectionType section_;
  int workers_;
};

namespace detail {

// The machine counts the governors fall back on.
struct ProcessorCounts {
  int threads;
  int cores;
  int packages;
};
int govern_threads(int workers, int memory_workers, const ProcessorCounts& counts);
int govern_cores(int workers, int memory_workers, const ProcessorCounts& counts);
int govern_memory(int workers, int memory_workers, const ProcessorCounts& counts);

// Starts one worker thread running `body`. Tests install their own starter to
// make a start fail; null restores the default. Returns the previous starter.
// Not for use while a run is in progress.
using ThreadStarter = std::thread (*)(std::function<void()> body, int tid);
ThreadStarter set_thread_starter_for_testing(ThreadStarter starter);

// The memory the workers may take, in bytes: MemAvailable of /proc/meminfo;
// 0 when unknown, which skips the check. Tests install their own source; null
// restores the default. Returns the previous one.
using MemorySource = uint64_t (*)();
MemorySource set_available_memory_for_testing(MemorySource source);

// The check run() makes: throws WorkerMemoryError when `workers` workers of
// `per_worker` bytes each need more than `available` (0: unknown, no check).
void check_worker_memory(int workload_id, int workers, uint64_t per_worker, uint64_t available);

// What new worker threads take of an address-space limit besides their
// buffers, and what the process holds already. With glibc every thread that
// allocates gets an arena of its own, reserved whole (64 MiB) whether used or
// not, until the arena limit is reached; a finished thread's arena goes to the
// next new thread. Stacks that glibc keeps for reuse (40 MiB at most) are not
// seen, so the need may be overstated by that much, never understated.
struct AddressSpace {
  uint64_t limit = 0;   // the soft RLIMIT_AS in bytes; 0 when there is none
  uint64_t used = 0;    // what the process maps now (VmSize)
  uint64_t stack = 0;   // one new thread's stack and guard page
  uint64_t arena = 0;   // what one new allocator arena reserves
  int free_arenas = 0;  // arenas of finished threads, which new threads take first
  int arenas_left = 0;  // how many more arenas the allocator may make
};
// The process's figures now; tests install their own. Null restores the
// default; returns the previous source.
using AddressSpaceSource = AddressSpace (*)();
AddressSpaceSource set_address_space_for_testing(AddressSpaceSource source);

// The process's figures now, from the source above.
AddressSpace current_address_space();

// A size as people read it: whole MiB below a GiB, GiB with one decimal above.
std::string size_text(long double bytes);

// The address space `workers` new workers of `per_worker` bytes each map under
// `space`: buffers and stacks per worker, and the arenas they must make.
long double worker_address_space(int workers, uint64_t per_worker, const AddressSpace& space);

// The check run() makes under a limit (space.limit 0: none, no check): throws
// WorkerMemoryError naming the limit, what the workers need, the room left and
// how many workers would fit, when they need more than limit - used.
void check_worker_address_space(int workload_id, int workers, uint64_t per_worker,
                                const AddressSpace& space);

}  // namespace detail
}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_CPU_WORKLOAD_H_
