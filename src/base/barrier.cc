// Barrier on a mutex and a condition variable. Waiters watch the generation
// number rather than the arrival count, so a released thread that arrives again
// at once cannot be mistaken for a late arrival of the group it just left.
#include "base/barrier.h"

Barrier::Barrier(int count) : count_(count) {}

bool Barrier::wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  const int generation = generation_;
  const int old = arrived_++;
  if (old < count_) {
    opened_.wait(lock, [this, generation] { return generation_ != generation; });
    return false;
  }
  generation_ = generation + 1;
  arrived_ = 0;
  opened_.notify_all();
  return true;
}
