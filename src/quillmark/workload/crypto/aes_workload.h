// The AES workload (101, bytes per second): AES-256 in counter mode over a large
// buffer. Every worker encrypts the same shared input into its own output several
// times per iteration, continuing the counter from pass to pass, so each pass
// streams through memory with fresh key-stream blocks.
#ifndef QUILLMARK_WORKLOAD_CRYPTO_AES_WORKLOAD_H_
#define QUILLMARK_WORKLOAD_CRYPTO_AES_WORKLOAD_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/alloc.h"
#include "quillmark/workload/cpu_workload.h"

namespace quillmark {

class AESWorkload : public CPUWorkload {
 public:
  static constexpr size_t kBytes = size_t{1} << 25;  // 32 MiB per pass
  static constexpr int kPasses = 4;

  // The workload with kBytes and kPasses.
  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);

  // Allocates the shared input (bytes long, byte i holding i mod 256). Outputs are
  // allocated by each worker's initialize. bytes must be positive and passes at
  // least 1 (programming errors otherwise).
  AESWorkload(SectionType section, const WorkloadOptions* options, size_t bytes, int passes);

  int workload_id() const override { return kWorkloadAES; }
  WorkloadUnit units() const override { return kUnitBytesSecond; }
  void initialize(int tid) override;
  void reset(int /*tid*/) override {}
  void worker(int tid) override;
  // passes x bytes x workers.
  uint64_t compute_work() const override;

  // The fixed key and the counter block every worker call starts from (bytes
  // 8-15, the block counter, are zero).
  static std::array<unsigned char, 32> key();
  static std::array<unsigned char, 16> initial_counter();

  size_t bytes() const { return bytes_; }
  // Each worker's own buffers.
  uint64_t memory_per_worker() const override { return bytes_; }
  int passes() const { return passes_; }
  const unsigned char* input() const { return input_.get(); }
  // Worker tid's output (null before its initialize).
  const unsigned char* output(int tid) const { return outputs_.at(tid).get(); }

 private:
  size_t bytes_;
  int passes_;
  base::AlignedArray<unsigned char> input_;                 // shared, read-only
  std::vector<base::AlignedArray<unsigned char>> outputs_;  // slot tid: worker tid only
};

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_CRYPTO_AES_WORKLOAD_H_
