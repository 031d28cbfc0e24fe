// The spread-out check with a plain loop's answer (see base/parallel_check.h).
#include "base/parallel_check.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <numeric>
#include <thread>

#include "base/address_space.h"
#include "base/logging.h"
#include "base/thread_affinity.h"

namespace base {
namespace {

// Joins every started thread on every way out, so none outlives the call.
class ThreadGroup {
 public:
  ThreadGroup() = default;
  ThreadGroup(const ThreadGroup&) = delete;
  ThreadGroup& operator=(const ThreadGroup&) = delete;
  ~ThreadGroup() { join(); }

  // Starts body on a new thread; false when the system refuses one.
  bool start(const std::function<void()>& body) {
    try {
      threads_.emplace_back(body);
      return true;
    } catch (const std::exception&) {  // std::system_error, or no memory for its state
      return false;
    }
  }
  void join() {
    for (std::thread& thread : threads_) {
      if (thread.joinable()) thread.join();
    }
  }

 private:
  std::vector<std::thread> threads_;
};

// The shared state of one spread-out pass. Each item's slot is written by the
// one thread that checked it and read after every thread is joined.
struct Pass {
  Pass(size_t count, const std::function<std::string(size_t)>& check,
       const std::vector<size_t>& order)
      : check(check), order(order), why(count), thrown(count) {}

  // Takes items in start order until none is left. An item above the lowest
  // failure so far cannot change the answer and is passed over.
  void work() {
    for (size_t at; (at = next.fetch_add(1)) < order.size();) {
      const size_t item = order[at];
      if (item > lowest_failure.load()) continue;
      try {
        why[item] = check(item);
      } catch (...) {
        thrown[item] = std::current_exception();
        continue;
      }
      if (why[item].empty()) continue;
      size_t lowest = lowest_failure.load();
      while (item < lowest && !lowest_failure.compare_exchange_weak(lowest, item)) {
      }
    }
  }

  const std::function<std::string(size_t)>& check;
  const std::vector<size_t>& order;
  std::atomic<size_t> next{0};
  std::atomic<size_t> lowest_failure{SIZE_MAX};
  std::vector<std::string> why;
  std::vector<std::exception_ptr> thrown;
};

// Whether order holds each of 0 .. count - 1 once: an item left out would
// count as sound.
bool is_permutation_of_items(const std::vector<size_t>& order, size_t count) {
  if (order.size() != count) return false;
  std::vector<bool> seen(count);
  for (size_t item : order) {
    if (item >= count || seen[item]) return false;
    seen[item] = true;
  }
  return true;
}

// The default thread count. Under an address-space limit (ulimit -v) every
// thread costs its stack and an allocator arena, whose 64 MiB reservation glibc
// keeps for good: spread there, a check would take room for the rest of the
// process's life that the limit meant for the work after it.
unsigned default_threads() { return address_space_limit() != 0 ? 1 : usable_processors(); }

CheckOutcome plain_loop(size_t count, const std::function<std::string(size_t)>& check) {
  for (size_t item = 0; item < count; ++item) {
    std::string why = check(item);
    if (!why.empty()) return {false, item, std::move(why)};
  }
  return {};
}

}  // namespace

CheckOutcome first_failure(size_t count, const std::function<std::string(size_t)>& check,
                           unsigned threads, const std::vector<size_t>& start_order) {
  QM_CHECK(start_order.empty() || is_permutation_of_items(start_order, count));
  if (threads == 0) threads = default_threads();
  threads = static_cast<unsigned>(std::min<size_t>({threads, kMaxCheckThreads, count}));
  if (threads <= 1) return plain_loop(count, check);

  std::vector<size_t> ascending;
  if (start_order.empty()) {
    ascending.resize(count);
    std::iota(ascending.begin(), ascending.end(), size_t{0});
  }
  Pass pass(count, check, start_order.empty() ? ascending : start_order);
  {
    ThreadGroup helpers;
    for (unsigned i = 1; i < threads; ++i) {
      if (!helpers.start([&pass] { pass.work(); })) break;
    }
    pass.work();
  }

  // Every item below the lowest failure was checked: it passed or threw. The
  // ones that threw decide, in order, checked again alone.
  const size_t lowest = pass.lowest_failure.load();
  for (size_t item = 0; item < count && item < lowest; ++item) {
    if (!pass.thrown[item]) continue;
    std::string why = check(item);
    if (!why.empty()) return {false, item, std::move(why)};
  }
  if (lowest == SIZE_MAX) return {};
  return {false, lowest, std::move(pass.why[lowest])};
}

}  // namespace base
