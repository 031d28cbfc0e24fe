// Worker pinning with the scheduler's affinity calls, and the count of processors
// a thread may use (see base/thread_affinity.h).
#include "base/thread_affinity.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "base/environment_setting.h"

namespace base {
namespace {

std::mutex& state_mutex() {
  static std::mutex mutex;
  return mutex;
}

// The pinning order, and every allowed processor for set_default_affinity.
std::vector<int>& order() {
  static std::vector<int> processors;
  return processors;
}

// The lowest-numbered hardware thread of cpu's core, from the kernel's topology
// files ("0,4" or "0-1"); cpu itself when they cannot be read.
int first_sibling_from_sysfs(int cpu) {
  std::ifstream file("/sys/devices/system/cpu/cpu" + std::to_string(cpu) +
                     "/topology/thread_siblings_list");
  int first = -1;
  if (file >> first && first >= 0) return first;
  return cpu;
}

void pin_to(const std::vector<int>& processors) {
  cpu_set_t set;
  CPU_ZERO(&set);
  for (int cpu : processors) CPU_SET(cpu, &set);
  // A refusal (a processor taken away meanwhile) leaves the thread where it was.
  pthread_setaffinity_np(pthread_self(), sizeof(set), &set);
}

}  // namespace

bool parse_pin_workers(const char* setting, bool* pin) {
  int meaning = 1;
  if (!read_setting_word(setting, 1,
                         {{"1", 1},
                          {"yes", 1},
                          {"true", 1},
                          {"on", 1},
                          {"0", 0},
                          {"no", 0},
                          {"false", 0},
                          {"off", 0}},
                         &meaning)) {
    return false;
  }
  *pin = meaning != 0;
  return true;
}

namespace detail {

std::vector<int> pinning_order(const std::vector<int>& allowed, int (*first_sibling)(int cpu)) {
  // A processor's rank within its core: 0 for the first allowed thread of the
  // core, 1 for the next... Sorting by (rank, number) puts one thread of every
  // core first.
  std::vector<std::pair<int, int>> ranked;
  std::vector<int> sorted = allowed;
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  std::vector<std::pair<int, int>> seen;  // core (first sibling), threads counted
  for (int cpu : sorted) {
    const int core = first_sibling(cpu);
    auto it = std::find_if(seen.begin(), seen.end(),
                           [core](const std::pair<int, int>& s) { return s.first == core; });
    if (it == seen.end()) {
      seen.emplace_back(core, 0);
      it = seen.end() - 1;
    }
    ranked.emplace_back(it->second++, cpu);
  }
  std::sort(ranked.begin(), ranked.end());
  std::vector<int> result;
  result.reserve(ranked.size());
  for (const auto& r : ranked) result.push_back(r.second);
  return result;
}

std::vector<int> pinned_processors() {
  std::lock_guard<std::mutex> lock(state_mutex());
  return order();
}

}  // namespace detail

void initialize_affinity() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) != 0) return;
  std::vector<int> allowed;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &set)) allowed.push_back(cpu);
  }
  std::vector<int> processors = detail::pinning_order(allowed, &first_sibling_from_sysfs);
  std::lock_guard<std::mutex> lock(state_mutex());
  order() = std::move(processors);
}

void set_timer_affinity() {}

unsigned usable_processors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  // A machine with more processors than a cpu_set_t holds refuses the call.
  if (sched_getaffinity(0, sizeof(set), &set) == 0 && CPU_COUNT(&set) > 0) {
    return static_cast<unsigned>(CPU_COUNT(&set));
  }
  return std::max(1u, std::thread::hardware_concurrency());
}

void set_worker_affinity(unsigned long worker) {
  int cpu = -1;
  {
    std::lock_guard<std::mutex> lock(state_mutex());
    if (order().empty()) return;
    cpu = order()[worker % order().size()];
  }
  pin_to({cpu});
}

void set_default_affinity() {
  std::vector<int> all = detail::pinned_processors();
  if (!all.empty()) pin_to(all);
}

}  // namespace base
