// The Memory Bandwidth workload (id 403): every worker runs the STREAM scale kernel
// c = 3 a over its own two large arrays, several passes per iteration, with the
// widest kernel flavour the processor runs.
#ifndef QUILLMARK_WORKLOAD_MEMORY_MEMORY_BANDWIDTH_WORKLOAD_H_
#define QUILLMARK_WORKLOAD_MEMORY_MEMORY_BANDWIDTH_WORKLOAD_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/alloc.h"
#include "quillmark/workload/cpu_workload.h"

namespace quillmark {

class MemoryBandwidthWorkload : public CPUWorkload {
 public:
  // floats must be a multiple of 32 (the SIMD kernels' step).
  MemoryBandwidthWorkload(SectionType section, const WorkloadOptions* options, size_t floats,
                          size_t passes);
  ~MemoryBandwidthWorkload() override;

  // Sizes from memory_bandwidth_sizing(memory_size()).
  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);

  int workload_id() const override;
  WorkloadUnit units() const override;
  // Allocates a (all 1.0) and c (32-byte aligned) for the worker.
  void initialize(int tid) override;
  void reset(int tid) override;
  void worker(int tid) override;
  // 4 bytes read and 4 written per float: 8 x floats x passes, times the workers.
  uint64_t compute_work() const override;

  size_t floats() const { return floats_; }
  // Each worker's own buffers.
  uint64_t memory_per_worker() const override { return 2 * floats_ * sizeof(float); }
  size_t passes() const { return passes_; }
  const float* destination(int tid) const { return destinations_[tid].get(); }

 private:
  size_t floats_;
  size_t passes_;
  float scalar_;
  std::vector<base::AlignedArray<float>> sources_;
  std::vector<base::AlignedArray<float>> destinations_;
};

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_MEMORY_MEMORY_BANDWIDTH_WORKLOAD_H_
