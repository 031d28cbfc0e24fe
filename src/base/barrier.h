// Barrier: the reusable meeting point of the CPU workload runner and its worker
// threads. It opens when count + 1 threads have arrived; the arrival that opens
// it is told so, and the next arrivals form the next generation at once.
#ifndef BASE_BARRIER_H_
#define BASE_BARRIER_H_

#include <condition_variable>
#include <mutex>

class Barrier {
 public:
  // Opens for count + 1 threads (the runner passes its number of workers and
  // waits as well). Barrier(0) never blocks.
  explicit Barrier(int count);

  Barrier(const Barrier&) = delete;
  Barrier& operator=(const Barrier&) = delete;

  // Blocks until count + 1 threads, the caller included, have called wait() in
  // this generation. The arrival that completes the group returns true and
  // releases the others, which return false.
  bool wait();

 private:
  const int count_;
  int arrived_ = 0;     // arrivals in the current generation
  int generation_ = 0;  // raised each time the barrier opens
  std::mutex mutex_;
  std::condition_variable opened_;
};

#endif  // BASE_BARRIER_H_
