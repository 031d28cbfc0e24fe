// Thread-affinity hooks of the CPU workload runner. Workers are left to the
// kernel's scheduler, as on the platform the runner was first written for, so
// every hook does nothing; a build that pins threads fills them in here.
#ifndef BASE_THREAD_AFFINITY_H_
#define BASE_THREAD_AFFINITY_H_

namespace base {

void initialize_affinity();
void set_timer_affinity();
// Called first thing on every worker thread with the worker's index.
void set_worker_affinity(unsigned long worker);
void set_default_affinity();

}  // namespace base

#endif  // BASE_THREAD_AFFINITY_H_
