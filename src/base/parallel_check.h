// A check over numbered items (the entries of an archive, say) spread over
// several threads that answers exactly as the plain loop would: checking items
// 0, 1, 2, ... and stopping at the first that fails or throws. Which items run
// when, and on which thread, never changes the answer, so a damaged item is
// named the same way on every machine. The threads are made for one call and
// joined before it returns; nothing outlives it.
#ifndef BASE_PARALLEL_CHECK_H_
#define BASE_PARALLEL_CHECK_H_

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace base {

// The most threads one check starts, the caller's included: past that the
// costliest item, not the thread count, decides how long a check takes.
constexpr unsigned kMaxCheckThreads = 16;

// What a check over every item found.
struct CheckOutcome {
  bool passed = true;  // every item passed
  size_t item = 0;     // the lowest failing item, when !passed
  std::string why;     // what its check answered, when !passed
};

// Runs check(item) for the items 0 .. count - 1; check answers "" for a sound
// item, else why it is not, and must be safe to call from several threads at
// once. Answers what the plain loop answers: the lowest item whose check fails
// and its text, with every item below it checked; items above it may or may
// not have been.
//
// threads: how many threads check at once, the caller's among them; 0 means
// one per processor the caller may use (base::usable_processors()), or the
// caller's alone under an address-space limit (ulimit -v), where each thread
// would keep an allocator arena's 64 MiB of the room after it ends. Always at
// most count and kMaxCheckThreads; 1 is the plain loop on the calling thread.
// Threads the system refuses to start are done without.
//
// start_order: the order in which items are started, a permutation of 0 ..
// count - 1 (empty: ascending). Starting the costliest first keeps every
// thread busy to the end; the answer does not depend on it.
//
// A check that throws is believed only alone: once every thread has ended, the
// items that threw (below the lowest failure) are checked again on the calling
// thread, in ascending order, because a shortage (std::bad_alloc) may come from
// the checks that ran beside it. The first that throws again throws out of this
// function, as it would from the plain loop.
CheckOutcome first_failure(size_t count, const std::function<std::string(size_t)>& check,
                           unsigned threads = 0, const std::vector<size_t>& start_order = {});

}  // namespace base

#endif  // BASE_PARALLEL_CHECK_H_
