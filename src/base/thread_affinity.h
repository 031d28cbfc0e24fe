// Thread-affinity hooks of the CPU workload runner. The runner calls
// set_worker_affinity on every worker thread. Pinning is off until a program
// turns it on with initialize_affinity(): the backend does, so that a run's
// workers stay on fixed logical processors instead of landing on whichever the
// scheduler picks (on a shared or virtual machine the processors differ in
// speed, and a run's score followed the processor it happened to get).
// Everything else that runs workloads (the unit tests, the bench harnesses)
// leaves its threads to the scheduler. Work that spreads itself over the
// processors (the archive check) asks usable_processors() how far to spread.
#ifndef BASE_THREAD_AFFINITY_H_
#define BASE_THREAD_AFFINITY_H_

#include <vector>

namespace base {

// Reads the processors this process may use and turns pinning on. The order in
// which workers get them: first one hardware thread of every core, then the
// second threads, each group by number, so that fewer workers than processors
// get cores of their own. With no processor list readable pinning stays off.
void initialize_affinity();
// Reads a QUILLMARK_PIN_WORKERS value into *pin by the settings' rule
// (base/environment_setting.h): no value, "1", "yes", "true" and "on" pin; "0",
// "no", "false" and "off" do not. False for anything else, *pin left alone.
bool parse_pin_workers(const char* setting, bool* pin);
// Nothing; the runner's timer is not pinned.
void set_timer_affinity();
// Called first thing on every worker thread with the worker's index: pins the
// calling thread to processor worker modulo the processor count, in the order
// above. Nothing when pinning is off; a refused request leaves the thread free.
void set_worker_affinity(unsigned long worker);
// Gives the calling thread every processor of the process back (when pinning is on).
void set_default_affinity();
// How many processors the calling thread may run on (its affinity mask, which
// a pinned caller or `taskset` narrows), else the machine's count; at least 1.
unsigned usable_processors();

namespace detail {

// The order above for the processors `allowed`, with `first_sibling(cpu)` the
// lowest-numbered hardware thread of cpu's core (cpu itself when unknown).
std::vector<int> pinning_order(const std::vector<int>& allowed, int (*first_sibling)(int cpu));
// The processors workers are pinned to, in order; empty while pinning is off.
std::vector<int> pinned_processors();

}  // namespace detail
}  // namespace base

#endif  // BASE_THREAD_AFFINITY_H_
