// The Memory Latency workload.
#include "quillmark/workload/memory/memory_latency_workload.h"

#include "base/gadget/linux_system.h"
#include "quillmark/workload/memory/memory_latency_chain.h"
#include "quillmark/workload/memory/memory_sizing.h"

namespace quillmark {

// slots_ is bytes / 1024, so 200 MiB gives 204800 slots. build_latency_chain stops the process
// unless that count is a multiple of 1024.
MemoryLatencyWorkload::MemoryLatencyWorkload(SectionType section, const WorkloadOptions* options,
                                             size_t bytes, int steps)
    : CPUWorkload(section, options, CPUWorkload::memory_governor),
      bytes_(bytes),
      slots_(bytes >> 10),
      steps_(steps),
      buffers_(workers()) {}

MemoryLatencyWorkload::~MemoryLatencyWorkload() = default;

std::unique_ptr<Workload> MemoryLatencyWorkload::factory(SectionType section,
                                                         const WorkloadOptions* options) {
  const MemoryLatencySizing sizing = memory_latency_sizing(gadget::memory_size());
  return std::unique_ptr<Workload>(
      new MemoryLatencyWorkload(section, options, sizing.bytes, sizing.steps));
}

int MemoryLatencyWorkload::workload_id() const { return kWorkloadMemoryLatency; }

WorkloadUnit MemoryLatencyWorkload::units() const { return kUnitNanoseconds; }

void MemoryLatencyWorkload::initialize(int tid) {
  buffers_[tid].reset(new unsigned char[bytes_]);
  // The buffer comes uninitialized from new[]; the chain build writes a node into every slot.
  build_latency_chain(buffers_[tid].get(), slots_);
}

void MemoryLatencyWorkload::reset(int tid) {
  // Only worker 0 clears the sink, so it is cleared once rather than by every worker.
  if (tid == 0) sink_.exchange(0);
}

void MemoryLatencyWorkload::worker(int tid) {
  const LatencyNode* p = latency_node(buffers_[tid].get(), 0);
  for (int step = 0; step < steps_; ++step) p = p->next;
  // Every worker adds to the same atomic, and the 32-bit sum wraps on overflow.
  sink_.fetch_add(static_cast<uint32_t>(p->index));
}

// Unlike the copy workload, this is not multiplied by workers().
uint64_t MemoryLatencyWorkload::compute_work() const { return static_cast<uint64_t>(steps_); }

}  // namespace quillmark
