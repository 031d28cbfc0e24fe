// GEMMMetalWorkload: SGEMM (301) on Metal. Multiplies two random single-precision
// square matrices of order n with one dispatch of its own per iteration, in
// fixed 16 x 16 threadgroups; nothing is tuned and nothing is checked (validate
// is true). The four buffers use shared storage: the matrices are written once,
// at construction.
#ifndef QUILLMARK_WORKLOAD_METAL_GEMM_METAL_WORKLOAD_H_
#define QUILLMARK_WORKLOAD_METAL_GEMM_METAL_WORKLOAD_H_

#include <memory>

#include "quillmark/catalogue.h"
#include "quillmark/workload/math/gemm.h"
#include "quillmark/workload/metal/metal_workload.h"

namespace quillmark {

class GEMMMetalWorkload : public MetalWorkload {
 public:
  // Matrix order 1024.
  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);
  // The library must hold "sgemm": a missing function throws std::runtime_error.
  GEMMMetalWorkload(const WorkloadOptions* options, int n);

  int workload_id() const override { return kWorkloadSGEMM; }
  WorkloadUnit units() const override { return kUnitFlops; }
  // 2 n^3.
  uint64_t compute_work() const override;
  bool validate() override { return true; }
  void reset(int tid) override;
  // One command buffer: a new pipeline of "sgemm", buffers A, B, C, n at 0 to 3,
  // threadgroups(n) threadgroups of 16 x 16 threads; commit and wait.
  void worker(int tid) override;
  // Nothing to copy; the four buffers' lengths.
  uint64_t upload() override;
  // C synchronised and copied out; its length.
  uint64_t download() override;

  // The grid of one dispatch: ((n + 15) / 16, (n + 15) / 16, 1).
  static MTLSize threadgroups(int n);
  const GEMMData<float>& data() const { return data_; }

 private:
  GEMMData<float> data_;
  std::shared_ptr<metal_layer::MTLFunction> function_;
  std::shared_ptr<metal_layer::MTLBuffer> a_buffer_;
  std::shared_ptr<metal_layer::MTLBuffer> b_buffer_;
  std::shared_ptr<metal_layer::MTLBuffer> c_buffer_;
  std::shared_ptr<metal_layer::MTLBuffer> n_buffer_;
};

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_METAL_GEMM_METAL_WORKLOAD_H_
