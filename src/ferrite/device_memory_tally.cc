// The per-thread stack of device-memory tallies.
#include "ferrite/device_memory_tally.h"

namespace ferrite {

namespace {

// The innermost live tally of this thread; null when none is.
thread_local DeviceMemoryTally* innermost = nullptr;

}  // namespace

DeviceMemoryTally::DeviceMemoryTally() : outer_(innermost) { innermost = this; }

DeviceMemoryTally::~DeviceMemoryTally() {
  innermost = outer_;
  if (outer_ != nullptr) {
    outer_->filled_ += filled_;
    outer_->deferred_ += deferred_;
    outer_->objects_ += objects_;
  }
}

void DeviceMemoryTally::count(uint64_t bytes, bool filled) {
  DeviceMemoryTally* tally = innermost;
  if (tally == nullptr) return;
  (filled ? tally->filled_ : tally->deferred_) += bytes;
  ++tally->objects_;
}

}  // namespace ferrite
