// The floating-point OpenCL workloads: SFFT (302), a single-precision complex
// FFT of independent fixed-size blocks from three kernels of our own; SGEMM
// (301), one square single-precision matrix product; and clFFT (12304), one
// forward transform of the whole signal through the clFFT library. All three
// count floating-point operations. SFFT and SGEMM check their output against
// the CPU transform (fft1d.h) and the portable matrix kernel (gemm.h); clFFT is
// valid unless one of its library calls failed.
#ifndef QUILLMARK_WORKLOAD_CL_MATH_CL_WORKLOADS_H_
#define QUILLMARK_WORKLOAD_CL_MATH_CL_WORKLOADS_H_

#include <clFFT.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ferrite/cl/device_memory.h"
#include "quillmark/catalogue.h"
#include "quillmark/workload/cl/cl_workload.h"
#include "quillmark/workload/math/fft1d.h"
#include "quillmark/workload/math/gemm.h"
#include "quillmark/workload/math/sfft_reference.h"

namespace quillmark {

class FFTCLWorkload : public CLWorkload {
 public:
  static constexpr size_t kSize = 8388608;
  static constexpr size_t kChunkSize = 4096;
  static constexpr int kValuesPerWorkItem = 4;

  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);
  // chunk_size must be a power of two of at least 16 and size a positive
  // multiple of it (a programming error otherwise, which stops the process).
  FFTCLWorkload(const WorkloadOptions* options, size_t size, size_t chunk_size);

  int workload_id() const override { return kWorkloadSFFT; }
  WorkloadUnit units() const override { return kUnitFlops; }
  uint64_t compute_work() const override { return fft_work(size_, chunk_size_); }

  // "reorder", "fft8" and "fft": global sizes and the fixed arguments; "fft"
  // also rebuilds the pass spans 16, 32 ... chunk size.
  void setup_kernel(ferrite::Kernel& kernel) override;
  // Pads the global size to `local` (none when all zero) and enqueues; "fft8"
  // gets local[0] x 4 complex values of local memory, "fft" one dispatch per
  // pass span (the last event is returned).
  ferrite::Event run_kernel(ferrite::Kernel& kernel, LocalSize& local) override;
  // "fft8" pairs neighbouring work-items, so its odd widths are left out.
  bool skip_local_size(const std::string& name, LocalSize local) override;
  // Twiddles and input; returns 8 x (chunk / 2 + size).
  uint64_t upload() override;
  // The work buffer into the output; returns 8 x size.
  uint64_t download() override;
  // Every block against the portable CPU transform of its bit-reversed copy.
  bool validate() override;

  const std::vector<int>& pass_sizes() const { return pass_sizes_; }
  const std::vector<Complex<float>>& input() const { return input_; }
  const std::vector<Complex<float>>& output() const { return output_; }
  const std::vector<Complex<float>>& twiddles() const { return twiddles_; }

 private:
  int32_t size_;
  int32_t chunk_size_;
  int values_per_work_item_ = kValuesPerWorkItem;
  int32_t quarter_size_;
  std::vector<int> pass_sizes_;
  std::vector<Complex<float>> twiddles_;
  std::vector<Complex<float>> input_;
  std::vector<Complex<float>> output_;
  ferrite::DeviceBuffer<Complex<float>> twiddle_buffer_;
  ferrite::DeviceBuffer<Complex<float>> input_buffer_;
  ferrite::DeviceBuffer<Complex<float>> work_buffer_;
};

class GEMMCLWorkload : public CLWorkload {
 public:
  static constexpr int kSize = 1024;
  // The largest n whose 2 n^3 fits the 32-bit work count.
  static constexpr int kMaxSize = 1290;

  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);
  // Throws std::invalid_argument for n outside 1 .. kMaxSize.
  GEMMCLWorkload(const WorkloadOptions* options, int n);

  int workload_id() const override { return kWorkloadSGEMM; }
  WorkloadUnit units() const override { return kUnitFlops; }
  // 2 n^3.
  uint64_t compute_work() const override;
  // Finishes the queue and clears the host C.
  void reset(int tid) override;
  // One "sgemm" dispatch, 16 x 16 work-groups over n x n (padded), then finish.
  void worker(int tid) override;
  uint64_t upload() override;
  uint64_t download() override;
  // C against A x B transposed from the portable CPU kernel, within 500 units in
  // the last place for every element.
  bool validate() override;

  const GEMMData<float>& data() const { return data_; }

 private:
  GEMMData<float> data_;
  ferrite::Kernel kernel_;
  ferrite::DeviceBuffer<float> a_buffer_;
  ferrite::DeviceBuffer<float> b_buffer_;
  ferrite::DeviceBuffer<float> c_buffer_;
};

class CLFFT_CLWorkload : public CLWorkload {
 public:
  static constexpr size_t kTransformSize = 4096;

  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);
  // Sets the library up and bakes a plan of one single-precision transform of
  // `size` interleaved complex values, out of place. A failing library call
  // logs "<call> failed!" at FATAL level and marks the workload failed.
  CLFFT_CLWorkload(const WorkloadOptions* options, size_t size, size_t transform_size);
  ~CLFFT_CLWorkload() override;

  int workload_id() const override { return kWorkloadCLFFT; }
  WorkloadUnit units() const override { return kUnitFlops; }
  // 5 n log2(n) (size / n) with n the transform size.
  uint64_t compute_work() const override { return fft_work(size_, transform_size_); }
  void reset(int tid) override;
  // One forward transform, then finish.
  void worker(int tid) override;
  uint64_t upload() override;
  uint64_t download() override;
  // False once any library call failed; true otherwise.
  bool validate() override { return !failed_; }

  bool failed() const { return failed_; }
  const std::vector<Complex<float>>& input() const { return input_; }
  const std::vector<Complex<float>>& output() const { return output_; }

 private:
  // Logs "<call> failed!" and marks the workload failed when status is not
  // CLFFT_SUCCESS; returns whether it succeeded.
  bool check(clfftStatus status, const char* call);

  size_t size_;
  size_t transform_size_;
  clfftSetupData setup_data_;
  clfftPlanHandle plan_ = 0;
  bool plan_created_ = false;
  bool failed_ = false;
  std::vector<Complex<float>> input_;
  std::vector<Complex<float>> output_;
  ferrite::DeviceBuffer<Complex<float>> input_buffer_;
  ferrite::DeviceBuffer<Complex<float>> output_buffer_;
};

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_CL_MATH_CL_WORKLOADS_H_
