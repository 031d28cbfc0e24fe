// The Memory Latency workload (id 402): every worker chases its own pointer chain
// (memory_latency_chain.h) for a fixed number of dependent loads per iteration.
// The unit is nanoseconds: the work is the step count, the same for any number
// of workers, so the result reads as the time of one load.
#ifndef QUILLMARK_WORKLOAD_MEMORY_MEMORY_LATENCY_WORKLOAD_H_
#define QUILLMARK_WORKLOAD_MEMORY_MEMORY_LATENCY_WORKLOAD_H_

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "quillmark/workload/cpu_workload.h"

namespace quillmark {

class MemoryLatencyWorkload : public CPUWorkload {
 public:
  // bytes / 1024 slots per worker; must be a multiple of 1 MiB.
  MemoryLatencyWorkload(SectionType section, const WorkloadOptions* options, size_t bytes,
                        int steps);
  ~MemoryLatencyWorkload() override;

  // Sizes from memory_latency_sizing(memory_size()).
  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);

  int workload_id() const override;
  WorkloadUnit units() const override;
  // Allocates the worker's buffer and links its chain.
  void initialize(int tid) override;
  // Worker 0 clears the sink.
  void reset(int tid) override;
  // steps dependent loads from the node of slot 0; the index reached is added to
  // the sink so no load can be dropped.
  void worker(int tid) override;
  // The step count.
  uint64_t compute_work() const override;

  size_t bytes() const { return bytes_; }
  // Each worker's own buffers.
  uint64_t memory_per_worker() const override { return bytes_; }
  int steps() const { return steps_; }
  uint32_t sink() const { return sink_.load(); }

 private:
  size_t bytes_;
  size_t slots_;
  int steps_;
  std::vector<std::unique_ptr<unsigned char[]>> buffers_;
  std::atomic<uint32_t> sink_{0};
};

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_MEMORY_MEMORY_LATENCY_WORKLOAD_H_
