// Thread-affinity hooks: deliberately empty (see base/thread_affinity.h).
#include "base/thread_affinity.h"

namespace base {

void initialize_affinity() {}
void set_timer_affinity() {}
void set_worker_affinity(unsigned long /*worker*/) {}
void set_default_affinity() {}

}  // namespace base
