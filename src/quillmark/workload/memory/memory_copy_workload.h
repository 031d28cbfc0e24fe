// The Memory Copy workload (id 401): every worker replays the block-copy trace
// (memory_copy_trace.h) over each span-sized block of its own source and
// destination buffers, several passes per iteration. Buffers are sized from the
// installed memory by the factory.
#ifndef QUILLMARK_WORKLOAD_MEMORY_MEMORY_COPY_WORKLOAD_H_
#define QUILLMARK_WORKLOAD_MEMORY_MEMORY_COPY_WORKLOAD_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "quillmark/workload/cpu_workload.h"

namespace quillmark {

class MemoryCopyWorkload : public CPUWorkload {
 public:
  // Each buffer holds `blocks` trace spans.
  MemoryCopyWorkload(SectionType section, const WorkloadOptions* options, size_t blocks,
                     int passes);
  ~MemoryCopyWorkload() override;

  // Sizes from memory_copy_sizing(memory_size()).
  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);

  int workload_id() const override;
  WorkloadUnit units() const override;
  // Allocates the worker's buffers: the source filled with 0xAA, the destination
  // with 0x55.
  void initialize(int tid) override;
  // Refills the destination with 0x55.
  void reset(int tid) override;
  void worker(int tid) override;
  // Bytes read plus bytes written: 2 x bytes x passes, times the workers.
  uint64_t compute_work() const override;

  size_t blocks() const { return blocks_; }
  size_t bytes() const { return bytes_; }
  // Each worker's own buffers.
  uint64_t memory_per_worker() const override { return 2 * bytes_; }
  int passes() const { return passes_; }
  const unsigned char* destination(int tid) const { return destinations_[tid].get(); }

 private:
  size_t blocks_;
  size_t span_;
  size_t bytes_;
  int passes_;
  std::vector<std::unique_ptr<unsigned char[]>> sources_;
  std::vector<std::unique_ptr<unsigned char[]>> destinations_;
};

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_MEMORY_MEMORY_COPY_WORKLOAD_H_
