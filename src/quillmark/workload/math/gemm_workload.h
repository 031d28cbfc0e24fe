// The SGEMM workload (id 301): every worker multiplies its own pair of 768 x 768
// matrices ten times per iteration with the widest kernel the processor runs. The
// inputs are reset before every iteration to small integers, so every kernel
// gives exactly C = 10 A B whatever its order of additions.
#ifndef QUILLMARK_WORKLOAD_MATH_GEMM_WORKLOAD_H_
#define QUILLMARK_WORKLOAD_MATH_GEMM_WORKLOAD_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "quillmark/workload/cpu_workload.h"
#include "quillmark/workload/math/gemm.h"

namespace quillmark {

template <typename T>
class GEMMWorkload;

template <>
class GEMMWorkload<float> : public CPUWorkload {
 public:
  static constexpr size_t kSize = 768;
  static constexpr int kRuns = 10;

  // n and runs other than the factory's are for tests.
  GEMMWorkload(SectionType section, const WorkloadOptions* options, size_t n = kSize,
               int runs = kRuns);
  ~GEMMWorkload() override;

  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);

  int workload_id() const override;
  // 6.8 MiB measured per extra worker at full size; stated with a margin.
  uint64_t memory_per_worker() const override { return uint64_t{9} << 20; }
  WorkloadUnit units() const override;
  // Allocates the worker's matrices and fills them with randomize(0).
  void initialize(int tid) override;
  // A[i][j] = B[i][j] = (n j + i) mod 10, C = 0.
  void reset(int tid) override;
  // runs times C += A B, the kernel chosen before every multiply.
  void worker(int tid) override;
  // 2 n^3 runs, times the workers.
  uint64_t compute_work() const override;

  size_t n() const { return n_; }
  // The worker's matrices (null before initialize).
  const GEMMData<float>* data(int tid) const { return data_[tid].get(); }

 private:
  size_t n_;
  int runs_;
  std::vector<std::unique_ptr<GEMMData<float>>> data_;
};

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_MATH_GEMM_WORKLOAD_H_
