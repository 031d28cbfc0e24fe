// The floating-point CUDA workloads: SGEMM (301), one n x n single-precision
// matrix product per iteration on a fixed 8 x 8 block, and SFFT (302), forward
// complex transforms of fft_size points over the whole input, from a
// bit-reversing copy, three butterfly levels in shared memory and one launch per
// later level. Both report floating-point operations per second.
#ifndef QUILLMARK_WORKLOAD_CUDA_MATH_CUDA_WORKLOADS_H_
#define QUILLMARK_WORKLOAD_CUDA_MATH_CUDA_WORKLOADS_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ferrite/cuda/device_memory.h"
#include "quillmark/catalogue.h"
#include "quillmark/workload/cuda/cuda_workload.h"
#include "quillmark/workload/math/gemm.h"

namespace quillmark {

class GEMMCUDAWorkload : public CUDAWorkload {
 public:
  // n = 1024.
  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);
  // A non-positive n throws std::invalid_argument.
  GEMMCUDAWorkload(const WorkloadOptions* options, int n);
  ~GEMMCUDAWorkload() override;

  int workload_id() const override { return kWorkloadSGEMM; }
  WorkloadUnit units() const override { return kUnitFlops; }
  // One launch of "sgemm" (grid ceil(n / 8) x ceil(n / 8), block 8 x 8), then
  // a synchronisation. The kernel is not registered, so it is never tuned.
  void worker(int tid) override;
  void reset(int tid) override;
  // A, B and C to the device; reports the bytes of two matrices.
  uint64_t upload() override;
  uint64_t download() override;
  // Nothing compares the product: always true.
  bool validate() override;
  // 2 n^3.
  uint64_t compute_work() const override;

  const GEMMData<float>& data() const { return data_; }

 private:
  GEMMData<float> data_;
  CUfunction function_ = nullptr;
  CUDADeviceMemory device_A_{"cuMemFree(device_A_)"};
  CUDADeviceMemory device_B_{"cuMemFree(device_B_)"};
  CUDADeviceMemory device_C_{"cuMemFree(device_C_)"};
};

class FFTCUDAWorkload : public CUDAWorkload {
 public:
  // 8,388,608 values in 4096-point transforms.
  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);
  // fft_size must be a power of two of at least 16 and total a positive multiple
  // of it (and fit the kernels' 32-bit grid); anything else throws
  // std::invalid_argument before the driver is asked for anything but the
  // context.
  FFTCUDAWorkload(const WorkloadOptions* options, size_t total, size_t fft_size);
  ~FFTCUDAWorkload() override;

  int workload_id() const override { return kWorkloadSFFT; }
  WorkloadUnit units() const override { return kUnitFlops; }
  // "reorder" over every value, "fft8" over a quarter of them with 32 bytes of
  // shared memory per thread, "fft" over half of them.
  void setup_kernel(const std::string& name) override;
  // The base filter, and no odd block for "fft8" (its pairs of threads).
  bool skip_local_size(const std::string& name, BlockSize block) override;
  // "reorder", "fft8", then "fft" once per span from 16 up to fft_size, then a
  // synchronisation.
  void worker(int tid) override;
  void reset(int tid) override;
  // The input and the twiddles to the device; reports the input's bytes.
  uint64_t upload() override;
  uint64_t download() override;
  // Every transform against the CPU transform of the same block, within 0.005
  // in both parts of every value.
  bool validate() override;
  // 5 n log2(n) per transform, total / n transforms.
  uint64_t compute_work() const override;

  int chunk_size() const { return chunk_size_; }
  // The input (read by upload and validate) and the downloaded result.
  std::vector<float>& host_src() { return host_src_; }
  std::vector<float>& host_dst() { return host_dst_; }

 private:
  uint64_t total_ = 0;
  uint64_t fft_size_ = 0;
  uint64_t quarter_size_ = 0;
  int chunk_size_ = 16;
  std::vector<float> host_w_factors_;
  std::vector<float> host_src_;
  std::vector<float> host_dst_;
  CUDADeviceMemory device_w_factors_{"cuMemFree(device_w_factors_)"};
  CUDADeviceMemory device_src_{"cuMemFree(device_src_)"};
  CUDADeviceMemory device_dst_{"cuMemFree(device_dst_)"};
};

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_CUDA_MATH_CUDA_WORKLOADS_H_
