// The SGEMM workload.
#include "quillmark/workload/math/gemm_workload.h"

namespace quillmark {

GEMMWorkload<float>::GEMMWorkload(SectionType section, const WorkloadOptions* options, size_t n,
                                  int runs)
    : CPUWorkload(section, options, CPUWorkload::processor_core_governor),
      n_(n),
      runs_(runs),
      data_(workers()) {}

GEMMWorkload<float>::~GEMMWorkload() = default;

std::unique_ptr<Workload> GEMMWorkload<float>::factory(SectionType section,
                                                       const WorkloadOptions* options) {
  // Uses the defaults kSize and kRuns.
  return std::unique_ptr<Workload>(new GEMMWorkload<float>(section, options));
}

int GEMMWorkload<float>::workload_id() const { return kWorkloadSGEMM; }

WorkloadUnit GEMMWorkload<float>::units() const { return kUnitFlops; }

void GEMMWorkload<float>::initialize(int tid) {
  auto data = std::make_unique<GEMMData<float>>(static_cast<int>(n_));
  data->randomize(0);
  data_[tid] = std::move(data);
}

void GEMMWorkload<float>::reset(int tid) {
  GEMMData<float>& m = *data_[tid];
  const uint64_t n = n_;
  for (uint64_t i = 0; i < n; ++i) {
    for (uint64_t j = 0; j < n; ++j) {
      // Each entry is an integer 0..9, for example n = 768, i = 1, j = 2 gives 1537 mod 10 = 7. At
      // full size a C entry stays at most 10 x 768 x 81 = 622080, below 2^24, so every float sum
      // is exact.
      const float value = static_cast<float>((n * j + i) % 10);
      m.A[i * n + j] = value;
      m.B[i * n + j] = value;
      // C must start at zero because each run adds A B into it.
      m.C[i * n + j] = 0.0f;
    }
  }
}

void GEMMWorkload<float>::worker(int tid) {
  GEMMData<float>& m = *data_[tid];
  for (int run = 0; run < runs_; ++run) {
    // The kernel is looked up again for every multiply.
    sgemm_kernel()(kGEMMRowMajor, kGEMMNoTranspose, kGEMMNoTranspose, n_, m.A.get(), m.B.get(),
                   m.C.get());
  }
}

uint64_t GEMMWorkload<float>::compute_work() const {
  const uint64_t n = n_;
  // Each multiply costs n^3 multiplies plus n^3 adds; n = 768, 10 runs and 4 workers give
  // 452984832 x 2 x 10 x 4 = 36238786560.
  return n * n * n * static_cast<uint64_t>(workers()) * static_cast<uint64_t>(runs_) * 2;
}

}  // namespace quillmark
